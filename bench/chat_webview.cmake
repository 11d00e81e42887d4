# An idle frame with the chat's web view open on a loopback site, against an empty frame, in
# one run, with the heap allocations per frame.
if(NOT TARGET PkgConfig::CPPHTTPLIB)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
kiv_bench(bench_chat_webview SOURCES ${CMAKE_CURRENT_LIST_DIR}/ChatWebViewFrameBench.cpp DEPS game_pages PkgConfig::CPPHTTPLIB)
