kiv_bench(bench_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/CoreBench.cpp DEPS framework_core)
