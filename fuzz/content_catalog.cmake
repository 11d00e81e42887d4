kiv_fuzz(content_catalog SOURCES ${CMAKE_CURRENT_LIST_DIR}/content_catalog.cpp DEPS platform_assets)
