dayloom_test(core TestDateTime)
dayloom_test(core TestDateFormat)
dayloom_test(core TestCoreValues)
