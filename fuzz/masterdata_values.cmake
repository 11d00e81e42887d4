kiv_fuzz(masterdata_values SOURCES ${CMAKE_CURRENT_LIST_DIR}/masterdata_values.cpp DEPS framework_data)
