kiv_bench(bench_ingame_fishing SOURCES ${CMAKE_CURRENT_LIST_DIR}/InGameFishingBench.cpp DEPS game_ingame)
