kiv_fuzz(masterdata_script SOURCES ${CMAKE_CURRENT_LIST_DIR}/masterdata_script.cpp DEPS framework_data)
