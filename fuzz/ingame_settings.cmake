# The fishing game's readers of outside bytes: the in-game settings asset, the state
# settings of its machines (built into a machine), and a start or poll result read into
# the hit store. The program builds those files, not the in-game library and the UI above it.
kiv_fuzz(ingame_settings SOURCES ${CMAKE_CURRENT_LIST_DIR}/ingame_settings.cpp DEPS game_ingame
         PARTS game/app/settings/InGameSettings.cpp game/ingame/command/InGameResultIngest.cpp
               game/ingame/state/InGameLatestPollingResult.cpp game/ingame/state/InGameRuntimeState.cpp
         PARTS_DEPS game_protocol framework_logic)
