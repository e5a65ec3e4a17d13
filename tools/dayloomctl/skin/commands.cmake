target_sources(dayloom_dayloomctl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SkinCommands.cpp)
