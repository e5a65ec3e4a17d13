target_sources(dayloom_dayloomctl PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LunarCommands.cpp ${CMAKE_CURRENT_LIST_DIR}/LunarCommand.cpp)
target_link_libraries(dayloom_dayloomctl PUBLIC dayloom_plugin_host)
# The command loads the shipped library from the program folder: build it with the tool.
if(TARGET moonpage)
    add_dependencies(dayloom_dayloomctl moonpage)
endif()
