# The ranking page's rows: 5,000 season results and 5,000 event players decoded, mapped and
# refilled against decoding alone.
kiv_bench(bench_ranking_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/RankingPageBench.cpp DEPS game_pages)
