# The check and its classification are three files of game_app's env/ folder over the
# framework's data layer and the protocol: the program builds those, not the whole
# application layer with the UI and page layers beneath it (the crash reporter the
# support id goes to is the device layer's, the reboot that the save wipe's hook runs the
# page layer's).
kiv_fuzz(server_error_check SOURCES ${CMAKE_CURRENT_LIST_DIR}/server_error_check.cpp DEPS game_app
         PARTS game/app/env/EnvUtil.cpp game/app/env/ServerErrorCheck.cpp game/app/env/BuildData.cpp
         PARTS_DEPS game_protocol framework_device framework_page)
