kiv_fuzz(config_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_reader.cpp DEPS framework_data)
