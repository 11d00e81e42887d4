kiv_bench(bench_cards SOURCES ${CMAKE_CURRENT_LIST_DIR}/CardsBench.cpp DEPS game_ui)
