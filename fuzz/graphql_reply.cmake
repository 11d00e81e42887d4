kiv_fuzz(graphql_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/graphql_reply.cpp DEPS framework_data)
