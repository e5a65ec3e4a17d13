target_sources(dayloom_dayloomctl PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ExchangeCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExportCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImportCommand.cpp)
target_link_libraries(dayloom_dayloomctl PUBLIC dayloom_exchange)
