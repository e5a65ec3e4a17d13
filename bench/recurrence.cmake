# The range query and the recurrence walk, beside libical expanding the same series.
find_package(PkgConfig REQUIRED)
pkg_check_modules(DAYLOOM_BENCH_ICAL REQUIRED IMPORTED_TARGET libical)

add_executable(bench_recurrence bench_recurrence.cpp)
target_link_libraries(bench_recurrence PRIVATE dayloom_events benchmark::benchmark PkgConfig::DAYLOOM_BENCH_ICAL)
set_target_properties(bench_recurrence PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
