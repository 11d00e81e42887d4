# The V3 tier search of a quote against the local chain's Uniswap contracts; the same calls
# in ethers: node bench/chain_swap_reference.mjs CONTRACTS_JSON (after scripts/setup.sh).
# The bench runs the chain peer's script; the test contracts it deploys are compiled by
# tests/peers/chain, which this preset may not build otherwise.
if(NOT TARGET chain_contracts AND NOT KIV_RECORD_ONLY)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/peers/chain ${CMAKE_BINARY_DIR}/bench/peers_chain)
endif()
kiv_bench(bench_chain_swap SOURCES ${CMAKE_CURRENT_LIST_DIR}/ChainSwapBench.cpp DEPS framework_chain)
if(NOT KIV_RECORD_ONLY)
  find_program(NODE_PROGRAM node REQUIRED)
  get_target_property(peer_defs peers_chain INTERFACE_COMPILE_DEFINITIONS)
  target_compile_definitions(bench_chain_swap PRIVATE ${peer_defs})
  add_dependencies(bench_chain_swap chain_contracts)
endif()
