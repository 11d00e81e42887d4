# One frame of a game-system world (14 systems in three groups) against plain calls.
kiv_bench(bench_logic SOURCES ${CMAKE_CURRENT_LIST_DIR}/LogicBench.cpp DEPS framework_logic)
