kiv_fuzz(protocol_records SOURCES ${CMAKE_CURRENT_LIST_DIR}/protocol_records.cpp DEPS game_protocol)
