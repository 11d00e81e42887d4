kiv_fuzz(video_cache_names SOURCES ${CMAKE_CURRENT_LIST_DIR}/video_cache_names.cpp DEPS framework_presentation)
