find_package(OpenSSL REQUIRED)
kiv_bench(bench_save_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/SaveFileBench.cpp DEPS framework_data OpenSSL::Crypto)
