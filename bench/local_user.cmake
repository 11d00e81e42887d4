find_package(OpenSSL REQUIRED)
kiv_bench(bench_local_user SOURCES ${CMAKE_CURRENT_LIST_DIR}/LocalUserBench.cpp DEPS game_app OpenSSL::Crypto)
