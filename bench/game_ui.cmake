kiv_bench(bench_game_ui SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameUIBench.cpp DEPS game_ui)
