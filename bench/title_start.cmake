# A returning player's start from the title page against the same requests' round trips
# alone, in one run, with the local game server in process and a content server on loopback.
# Its source lives beside the title's tests (it needs the server peer, which nothing outside
# tests/ includes).
if(NOT TARGET PkgConfig::CPPHTTPLIB)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
find_package(nlohmann_json REQUIRED)
kiv_bench(bench_title_start SOURCES ${PROJECT_SOURCE_DIR}/tests/game/pages/title/bench/TitleStartBench.cpp
          DEPS client_script framework_boot game_app game_ui game_deck game_ingame game_home game_pages peer_gameserver
               PkgConfig::CPPHTTPLIB nlohmann_json::nlohmann_json)
if(NOT KIV_RECORD_ONLY)
  target_compile_definitions(bench_title_start PRIVATE NEROLU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
