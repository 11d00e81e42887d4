kiv_fuzz(asset_version_table SOURCES ${CMAKE_CURRENT_LIST_DIR}/asset_version_table.cpp DEPS game_protocol)
