# The whole scripted fishing game against the local game server in process CPU time,
# against the game's length. Its source lives beside the game it plays, under tests/
# (it needs the server peer and the test support, which nothing outside tests/ includes).
kiv_bench(bench_ingame_whole_game SOURCES ${PROJECT_SOURCE_DIR}/tests/game/ingame/wholegame/InGameWholeGameBench.cpp
          DEPS game_ingame framework_boot peer_gameserver)
if(NOT KIV_RECORD_ONLY)
  target_compile_definitions(bench_ingame_whole_game PRIVATE NEROLU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
