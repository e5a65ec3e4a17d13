dayloom_test(events TestEventFile)
dayloom_test(events TestEventStore)
