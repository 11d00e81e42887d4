# The domain layer's hot paths, each against a plain loop over the same records: a cached
# read's hit (no allocation; one load from a loopback server first), patch and lookup by id
# over 5,000 tackles, and the tackle list built from a 500-tackle reply.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
kiv_bench(bench_domain SOURCES ${CMAKE_CURRENT_LIST_DIR}/DomainBench.cpp DEPS game_domain PkgConfig::CPPHTTPLIB)
