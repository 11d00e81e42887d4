kiv_bench(bench_qr SOURCES ${CMAKE_CURRENT_LIST_DIR}/QRCodeBench.cpp DEPS framework_device)
