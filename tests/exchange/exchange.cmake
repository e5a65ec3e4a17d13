dayloom_test(exchange TestICalendarWriter)

# The reference reader of another calendar project checks what the writer produces.
find_package(PkgConfig REQUIRED)
pkg_check_modules(exch_libical REQUIRED IMPORTED_TARGET libical)
dayloom_test(exchange TestICalendarInterop LINK PkgConfig::exch_libical dayloom_events)
dayloom_test(exchange TestEventListWriters)
dayloom_test(exchange TestExchangeRuns)
dayloom_test(exchange TestOutlookEventProvider)
