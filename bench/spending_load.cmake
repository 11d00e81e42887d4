# The spending tab's load (1,000 history rows, 500 NFTs) against decoding the same replies
# alone, in one run, with the local game server in process. Its source lives beside the
# wallet page's tests (it needs the server peer, which nothing outside tests/ includes).
if(NOT TARGET PkgConfig::CPPHTTPLIB)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
find_package(nlohmann_json REQUIRED)
kiv_bench(bench_spending_load SOURCES ${PROJECT_SOURCE_DIR}/tests/game/pages/wallet/bench/SpendingLoadBench.cpp
          DEPS framework_boot game_pages peer_gameserver PkgConfig::CPPHTTPLIB nlohmann_json::nlohmann_json)
