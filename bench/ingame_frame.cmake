kiv_bench(bench_ingame_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/InGameFrameBench.cpp DEPS game_ingame)
