# The in-game action data: action-state assets played with their entries' setups, state
# settings built into a machine, and the hit-sign and seagull rules fed the input as
# draws. The program builds the rules file, not the in-game library and the UI above it.
kiv_fuzz(ingame_actions SOURCES ${CMAKE_CURRENT_LIST_DIR}/ingame_actions.cpp DEPS game_ingame
         PARTS game/ingame/random/InGameSignRules.cpp game/ingame/presentation/InGameActionSetupReader.cpp
         game/ingame/presentation/skillanim/PresentationSetupData.cpp
         PARTS_DEPS framework_logic game_protocol)
