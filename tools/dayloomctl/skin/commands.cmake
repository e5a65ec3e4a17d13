target_sources(dayloom_dayloomctl PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SkinCommands.cpp ${CMAKE_CURRENT_LIST_DIR}/SkinsCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderCommand.cpp)
target_link_libraries(dayloom_dayloomctl PUBLIC dayloom_desktop dayloom_skin dayloom_plugin_host)
