# The set-up texts of the camera and post-effect actions: each reads or fails with the JSON
# reader's exception. The program builds the reader's file, not the in-game library.
kiv_fuzz(action_setup SOURCES ${CMAKE_CURRENT_LIST_DIR}/action_setup.cpp DEPS game_ingame
         PARTS game/ingame/frame/action/CameraActionSetup.cpp
         PARTS_DEPS framework_core)
