# 100 cached web textures through the loader against libspng decoding the same files.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_SPNG REQUIRED IMPORTED_TARGET spng)
kiv_bench(bench_web_texture SOURCES ${CMAKE_CURRENT_LIST_DIR}/WebTextureBench.cpp DEPS framework_data PkgConfig::BENCH_SPNG)
