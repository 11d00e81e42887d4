# The receive dialog's QR code against libqrencode on the same text.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QRENCODE_BENCH IMPORTED_TARGET libqrencode)
if(QRENCODE_BENCH_FOUND)
  kiv_bench(bench_receive_qr SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReceiveQrBench.cpp DEPS framework_device PkgConfig::QRENCODE_BENCH)
endif()
