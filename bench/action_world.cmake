# One frame of an action world with 200 live action slots against plain calls.
kiv_bench(bench_action_world SOURCES ${CMAKE_CURRENT_LIST_DIR}/ActionWorldBench.cpp DEPS framework_logic)
