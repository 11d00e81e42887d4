# Decimal arithmetic and text against int64 and double doing the same work.
kiv_bench(bench_numeric SOURCES ${CMAKE_CURRENT_LIST_DIR}/DecimalBench.cpp DEPS platform_numeric)
