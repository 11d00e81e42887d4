kiv_bench(bench_home_deckedit SOURCES ${CMAKE_CURRENT_LIST_DIR}/HomeDeckEditBench.cpp ${CMAKE_CURRENT_LIST_DIR}/HomePickerSortBench.cpp DEPS game_home)
