# The regional weather plugin: its HTML reader, the scraper and data against a loopback server,
# the preference dialog, and the built module itself.
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::HTTPLIB)
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
# dayloom_test(plugins ...) links dayloom_plugins, which the plugins' tests share.
if(NOT TARGET dayloom_plugins)
    add_library(dayloom_plugins INTERFACE)
    target_link_libraries(dayloom_plugins INTERFACE dayloom_plugin_common)
endif()

dayloom_test(plugins TestHtmlReader LINK dayloom_nimbrel)
dayloom_test(plugins TestNimbrel LINK dayloom_nimbrel PkgConfig::HTTPLIB)
dayloom_test(plugins TestNimbrelDialog LINK dayloom_nimbrel)
# Loads the built module with the data and icons it ships.
dayloom_test(plugins TestNimbrelPlugin LINK dayloom_nimbrel PkgConfig::HTTPLIB)
add_dependencies(TestNimbrelPlugin nimbrel dayloom_data dayloom_weathericons)
