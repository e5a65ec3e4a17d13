# Tests of the plugins' common frame and of stratell. Network tests talk to a cpp-httplib server on
# loopback; Debian ships cpp-httplib as a library, found through pkg-config.
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::HTTPLIB)
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
# dayloom_test(plugins ...) links dayloom_plugins: the plugins' tests share this one.
if(NOT TARGET dayloom_plugins)
    add_library(dayloom_plugins INTERFACE)
    target_link_libraries(dayloom_plugins INTERFACE dayloom_plugin_common)
endif()

dayloom_test(plugins TestPluginCommon LINK PkgConfig::HTTPLIB)
dayloom_test(plugins TestStratell LINK dayloom_stratell dayloom_plugin_host PkgConfig::HTTPLIB)
# The boundary tests load the built stratell.so from the program folder.
add_dependencies(TestStratell stratell)
