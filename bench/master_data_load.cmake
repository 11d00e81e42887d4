find_package(OpenSSL REQUIRED)
kiv_bench(bench_master_data_load SOURCES ${CMAKE_CURRENT_LIST_DIR}/MasterDataLoadBench.cpp DEPS game_protocol OpenSSL::Crypto)
