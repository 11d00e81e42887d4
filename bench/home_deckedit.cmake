kiv_bench(bench_home_deckedit SOURCES ${CMAKE_CURRENT_LIST_DIR}/HomeDeckEditBench.cpp DEPS game_home)
