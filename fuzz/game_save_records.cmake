kiv_fuzz(game_save_records SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_save_records.cpp DEPS game_protocol)
