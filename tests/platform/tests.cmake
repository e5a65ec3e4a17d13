dayloom_test(platform TestIniFile)
dayloom_test(platform TestPlatform)
