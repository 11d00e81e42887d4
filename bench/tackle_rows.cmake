# UIProjectMainViewModelBase.GetTacklesApiAsync over 500 cached tackles (loaded once from a
# loopback server) against a plain loop building the same rows, in the same run.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
kiv_bench(bench_tackle_rows SOURCES ${CMAKE_CURRENT_LIST_DIR}/TackleRowsBench.cpp DEPS game_ui PkgConfig::CPPHTTPLIB)
