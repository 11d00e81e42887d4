# The asset loader's page-end release of 1,000 recorded handles against a plain loop of the
# same releases, and a rarity text's image colour against a plain map lookup.
kiv_bench(bench_presentation_assets SOURCES ${CMAKE_CURRENT_LIST_DIR}/PresentationAssetsBench.cpp DEPS game_app)
