kiv_bench(bench_ui SOURCES ${CMAKE_CURRENT_LIST_DIR}/ViewUpdaterBench.cpp DEPS framework_ui)
