# The chain client's phrase-to-account, signing, Keccak and ABI encoding; the same work in
# ethers 6: node bench/chain_reference.mjs (after scripts/setup.sh).
kiv_bench(bench_chain SOURCES ${CMAKE_CURRENT_LIST_DIR}/ChainBench.cpp DEPS framework_chain)
