kiv_bench(bench_ranking_list SOURCES ${CMAKE_CURRENT_LIST_DIR}/RankingListBench.cpp DEPS game_ui)
