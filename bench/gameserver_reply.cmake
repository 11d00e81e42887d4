# The local game server's replies to the client's tackle list, wallet holdings and home load
# for a player with 300 seeded tackles, over loopback HTTP. Its source lives beside the
# server (tests/peers/gameserver/bench), which is test code: like a test program it is
# declared outside the layering map's benchmark entries (kiv_bench records its sources
# against its libraries, and test support is no library).
if(NOT KIV_RECORD_ONLY)
  find_package(nlohmann_json REQUIRED)
  if(NOT TARGET PkgConfig::CPPHTTPLIB)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  endif()
  add_executable(bench_gameserver_reply ${PROJECT_SOURCE_DIR}/tests/peers/gameserver/bench/GameServerReplyBench.cpp)
  target_link_libraries(bench_gameserver_reply PRIVATE peer_gameserver game_protocol PkgConfig::CPPHTTPLIB
                        nlohmann_json::nlohmann_json benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(bench_gameserver_reply PRIVATE ${PROJECT_SOURCE_DIR})
endif()
