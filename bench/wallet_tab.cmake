# The wallet tab's load at 0, 20 and 200 NFTs behind 50 ms of latency against the same chain
# reads alone, a reload within the cache window, and the tab tap's wallet check against an
# empty frame, in one run (the local chain of the tests: node tests/peers/chain/chain-peer.mjs).
kiv_bench(bench_wallet_tab SOURCES ${CMAKE_CURRENT_LIST_DIR}/WalletTabLoadBench.cpp DEPS game_pages game_wallet)
if(TARGET bench_wallet_tab)
  find_program(NODE_PROGRAM node REQUIRED)
  if(NOT TARGET PkgConfig::CPPHTTPLIB)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  endif()
  target_link_libraries(bench_wallet_tab PRIVATE PkgConfig::CPPHTTPLIB)
  set(wallet_tab_chain_dir "${PROJECT_SOURCE_DIR}/tests/peers/chain")
  set(wallet_tab_contracts "${CMAKE_CURRENT_BINARY_DIR}/wallet_tab_contracts.json")
  file(GLOB wallet_tab_contract_sources CONFIGURE_DEPENDS "${wallet_tab_chain_dir}/contracts/*.sol")
  add_custom_command(
    OUTPUT "${wallet_tab_contracts}"
    COMMAND ${NODE_PROGRAM} "${wallet_tab_chain_dir}/compile-contracts.mjs" "${wallet_tab_contracts}"
    DEPENDS ${wallet_tab_contract_sources} "${wallet_tab_chain_dir}/compile-contracts.mjs"
    WORKING_DIRECTORY "${wallet_tab_chain_dir}"
    COMMENT "Compiling the test contracts for bench_wallet_tab"
    VERBATIM)
  add_custom_target(bench_wallet_tab_contracts DEPENDS "${wallet_tab_contracts}")
  add_dependencies(bench_wallet_tab bench_wallet_tab_contracts)
  target_compile_definitions(bench_wallet_tab PRIVATE KIV_NODE_PROGRAM="${NODE_PROGRAM}"
    KIV_CHAIN_PEER_SCRIPT="${wallet_tab_chain_dir}/chain-peer.mjs" KIV_CHAIN_CONTRACTS="${wallet_tab_contracts}"
    NEROLU_PROJECT_ASSETS="${PROJECT_SOURCE_DIR}/assets")
endif()
