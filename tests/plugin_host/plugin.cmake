# The content-plugin host against the real stratell plugin and a loopback feed server.
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::HTTPLIB)
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
dayloom_test(plugin_host TestDayloomPlugin LINK PkgConfig::HTTPLIB)
add_dependencies(TestDayloomPlugin stratell dayloom_data)
