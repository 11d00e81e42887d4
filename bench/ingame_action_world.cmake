# One frame of the in-game action world with a counting kind at its slot limit over 16
# cell players, against the same rules as a plain loop over a fixed array.
kiv_bench(bench_ingame_action_world SOURCES ${CMAKE_CURRENT_LIST_DIR}/InGameActionWorldBench.cpp DEPS game_ingame)
