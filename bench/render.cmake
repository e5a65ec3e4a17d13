add_executable(bench_render bench_render.cpp)
target_link_libraries(bench_render PRIVATE dayloom_desktop benchmark::benchmark)
target_compile_definitions(bench_render PRIVATE DAYLOOM_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
set_target_properties(bench_render PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
