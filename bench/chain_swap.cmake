# The V3 tier search of a quote against the local chain's Uniswap contracts; the same calls
# in ethers: node bench/chain_swap_reference.mjs CONTRACTS_JSON (after scripts/setup.sh).
# The chain peer lives with the tests, which this preset may not build.
if(NOT TARGET peers_chain AND NOT KIV_RECORD_ONLY)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/peers/chain ${CMAKE_BINARY_DIR}/bench/peers_chain)
endif()
kiv_bench(bench_chain_swap SOURCES ${CMAKE_CURRENT_LIST_DIR}/ChainSwapBench.cpp DEPS framework_chain peers_chain)
if(NOT KIV_RECORD_ONLY)
  add_dependencies(bench_chain_swap chain_contracts)
endif()
