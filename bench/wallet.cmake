# The wallet facade's balance read, warm and cold cache, beside the bare chain read, against
# the local chain of the tests (node tests/peers/chain/chain-peer.mjs after scripts/setup.sh;
# its contracts compiled here when the tests are not configured).
kiv_bench(bench_wallet SOURCES ${CMAKE_CURRENT_LIST_DIR}/WalletBench.cpp DEPS game_wallet)
if(TARGET bench_wallet)
  find_program(NODE_PROGRAM node REQUIRED)
  set(wallet_chain_dir "${PROJECT_SOURCE_DIR}/tests/peers/chain")
  set(wallet_contracts "${CMAKE_CURRENT_BINARY_DIR}/wallet_contracts.json")
  file(GLOB wallet_contract_sources CONFIGURE_DEPENDS "${wallet_chain_dir}/contracts/*.sol")
  add_custom_command(
    OUTPUT "${wallet_contracts}"
    COMMAND ${NODE_PROGRAM} "${wallet_chain_dir}/compile-contracts.mjs" "${wallet_contracts}"
    DEPENDS ${wallet_contract_sources} "${wallet_chain_dir}/compile-contracts.mjs"
    WORKING_DIRECTORY "${wallet_chain_dir}"
    COMMENT "Compiling the test contracts for bench_wallet"
    VERBATIM)
  add_custom_target(bench_wallet_contracts DEPENDS "${wallet_contracts}")
  add_dependencies(bench_wallet bench_wallet_contracts)
  target_compile_definitions(bench_wallet PRIVATE KIV_NODE_PROGRAM="${NODE_PROGRAM}"
    KIV_CHAIN_PEER_SCRIPT="${wallet_chain_dir}/chain-peer.mjs" KIV_CHAIN_CONTRACTS="${wallet_contracts}")
endif()
