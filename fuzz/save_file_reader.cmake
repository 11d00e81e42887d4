kiv_fuzz(save_file_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/save_file_reader.cpp DEPS framework_data)
