kiv_bench(bench_game_deck SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameDeckBench.cpp DEPS game_deck)
