kiv_bench(bench_core_events SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventBench.cpp DEPS framework_core)
