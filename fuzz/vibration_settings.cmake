kiv_fuzz(vibration_settings SOURCES ${CMAKE_CURRENT_LIST_DIR}/vibration_settings.cpp DEPS framework_presentation)
