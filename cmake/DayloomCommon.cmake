# One interface target carries the language level, warnings, Qt definitions
# and the sanitizer switch for every target of the project.
add_library(dayloom_common INTERFACE)
target_compile_features(dayloom_common INTERFACE cxx_std_20)
target_compile_options(dayloom_common INTERFACE -Wall -Wextra -Werror)
target_compile_definitions(dayloom_common INTERFACE
    QT_NO_FOREACH QT_NO_KEYWORDS
    DAYLOOM_VERSION="${PROJECT_VERSION}")
target_include_directories(dayloom_common INTERFACE ${PROJECT_SOURCE_DIR}/src)

if(DAYLOOM_SANITIZE)
    target_compile_options(dayloom_common INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(dayloom_common INTERFACE -fsanitize=address,undefined)
endif()

# A static module library of src/<name>.
function(dayloom_module name)
    cmake_parse_arguments(M "" "" "SOURCES;LINK" ${ARGN})
    add_library(dayloom_${name} STATIC ${M_SOURCES})
    target_link_libraries(dayloom_${name} PUBLIC dayloom_common ${M_LINK})
endfunction()
