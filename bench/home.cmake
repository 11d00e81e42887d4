kiv_bench(bench_home SOURCES ${CMAKE_CURRENT_LIST_DIR}/HomeFrameBench.cpp DEPS game_home)
