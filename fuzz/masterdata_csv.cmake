kiv_fuzz(masterdata_csv SOURCES ${CMAKE_CURRENT_LIST_DIR}/masterdata_csv.cpp DEPS framework_data)
