# dayloomctl's plugin commands against the real stratell plugin and a loopback feed server;
# also the plugin options program's command line.
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::HTTPLIB)
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
dayloom_test(dayloomctl TestPluginCommands LINK PkgConfig::HTTPLIB)
add_dependencies(TestPluginCommands stratell zembrit dayloom_data)
