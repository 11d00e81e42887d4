kiv_bench(bench_crypto SOURCES ${CMAKE_CURRENT_LIST_DIR}/CryptoBench.cpp DEPS platform_crypto)
