# The game's boot to the title page against the fixed waits on that path, with a local
# content server on loopback.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
kiv_bench(bench_boot_to_title SOURCES ${CMAKE_CURRENT_LIST_DIR}/BootToTitleBench.cpp
          DEPS framework_boot game_app game_pages PkgConfig::CPPHTTPLIB)
if(NOT KIV_RECORD_ONLY)
  target_compile_definitions(bench_boot_to_title PRIVATE NEROLU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
