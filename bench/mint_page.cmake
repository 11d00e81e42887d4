# The tackle mint page's frame with the pedestal following and the screen check against an
# empty frame of the same page rig, with the page's heap allocations per frame.
kiv_bench(bench_mint_page SOURCES ${PROJECT_SOURCE_DIR}/tests/game/pages/mint/bench/MintPageBench.cpp DEPS game_pages framework_boot)
