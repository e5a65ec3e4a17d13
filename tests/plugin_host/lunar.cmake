# The lunar host against the shipped library and against small stand-ins that lack exports or
# answer differently, so reloading can be told apart.
if(TARGET dayloom_plugin_host AND TARGET moonpage)
    foreach(fake full other partial)
        add_library(lunar_fake_${fake} MODULE plugin_host/TestLunarFakeLibrary.cpp)
        target_link_libraries(lunar_fake_${fake} PRIVATE dayloom_common dayloom_plugin_api)
        string(TOUPPER ${fake} variant)
        target_compile_definitions(lunar_fake_${fake} PRIVATE FAKE_${variant})
        set_target_properties(lunar_fake_${fake} PROPERTIES PREFIX "" OUTPUT_NAME ${fake} AUTOMOC OFF
            LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/lunar_fakes)
    endforeach()
    dayloom_test(plugin_host TestLunarHost)
    target_compile_definitions(TestLunarHost PRIVATE LUNAR_FAKE_DIR="${CMAKE_BINARY_DIR}/tests/lunar_fakes")
    add_dependencies(TestLunarHost moonpage lunar_fake_full lunar_fake_other lunar_fake_partial)
endif()
