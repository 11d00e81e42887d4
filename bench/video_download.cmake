# A 50 MB video through the video cache over loopback against libcurl writing the same file.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(CURL REQUIRED)
kiv_bench(bench_video_download SOURCES ${CMAKE_CURRENT_LIST_DIR}/VideoDownloadBench.cpp
          DEPS framework_presentation PkgConfig::BENCH_HTTPLIB CURL::libcurl)
