# A fully loaded frame of the in-game presentation kinds on the action world (every kind
# that holds its requests at its slot limit over 16 cells, 512 hits), its mean and p99,
# no allocation once warm, against the same slots as a plain array loop.
kiv_bench(bench_ingame_presentation SOURCES ${CMAKE_CURRENT_LIST_DIR}/InGamePresentationFrameBench.cpp DEPS game_ingame)
