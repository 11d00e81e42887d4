kiv_bench(bench_home SOURCES ${CMAKE_CURRENT_LIST_DIR}/HomeFrameBench.cpp DEPS game_home)
# The home-info load's client side: seven replies decoded and bound into the home view model,
# against the decoding alone, in one run.
kiv_bench(bench_home_load SOURCES ${CMAKE_CURRENT_LIST_DIR}/HomeLoadBench.cpp DEPS game_home)
