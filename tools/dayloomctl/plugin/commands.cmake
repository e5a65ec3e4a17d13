target_sources(dayloom_dayloomctl PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PluginCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginContentCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginImageCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginTagCommand.cpp)
target_include_directories(dayloom_dayloomctl PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(dayloom_dayloomctl PUBLIC dayloom_plugin_host)
