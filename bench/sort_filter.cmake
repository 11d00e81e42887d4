kiv_bench(bench_sort_filter SOURCES ${CMAKE_CURRENT_LIST_DIR}/SortFilterBench.cpp DEPS game_ui)
