kiv_fuzz(master_data_readers SOURCES ${CMAKE_CURRENT_LIST_DIR}/master_data_readers.cpp DEPS game_protocol)
