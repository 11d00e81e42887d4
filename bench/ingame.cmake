kiv_bench(bench_ingame SOURCES ${CMAKE_CURRENT_LIST_DIR}/InGameBench.cpp DEPS game_ingame)
