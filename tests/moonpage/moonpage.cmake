# The lunar library's calendar code, linked statically, and the library itself loaded by path.
if(TARGET dayloom_moonpage)
    dayloom_test(moonpage TestMoonPage LINK Qt6::Core)
    dayloom_test(moonpage TestMoonPageExports LINK dayloom_plugin_api ${CMAKE_DL_LIBS} Qt6::Core)
    add_dependencies(TestMoonPageExports moonpage)
endif()
