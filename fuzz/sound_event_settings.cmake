kiv_fuzz(sound_event_settings SOURCES ${CMAKE_CURRENT_LIST_DIR}/sound_event_settings.cpp DEPS framework_presentation)
