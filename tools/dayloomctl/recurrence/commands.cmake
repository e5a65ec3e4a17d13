target_sources(dayloom_dayloomctl PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RecurrenceCommands.cpp ${CMAKE_CURRENT_LIST_DIR}/OccurrencesCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NextCommand.cpp ${CMAKE_CURRENT_LIST_DIR}/DayOption.cpp)
