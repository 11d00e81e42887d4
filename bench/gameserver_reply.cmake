# The local game server's replies to the client's tackle list, wallet holdings and home
# load for a player with 300 seeded tackles, over loopback HTTP (tests/peers/gameserver).
kiv_bench(bench_gameserver_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameServerReplyBench.cpp
          DEPS peer_gameserver game_protocol)
if(TARGET bench_gameserver_reply)
  target_include_directories(bench_gameserver_reply PRIVATE ${PROJECT_SOURCE_DIR})
endif()
