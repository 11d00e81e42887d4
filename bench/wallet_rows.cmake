# A frame with the wallet's NFT pull-down open on 500 NFTs, against the same scene without
# the holdings part, in one run, with the heap allocations of each frame.
kiv_bench(bench_wallet_rows SOURCES ${CMAKE_CURRENT_LIST_DIR}/WalletRowsFrameBench.cpp DEPS game_ui framework_boot)
if(TARGET bench_wallet_rows)
  target_compile_definitions(bench_wallet_rows PRIVATE NEROLU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
