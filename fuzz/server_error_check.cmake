kiv_fuzz(server_error_check SOURCES ${CMAKE_CURRENT_LIST_DIR}/server_error_check.cpp DEPS game_app)
