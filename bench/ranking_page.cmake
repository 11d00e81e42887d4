# The ranking page's rows: 5,000 season results and 5,000 event players decoded, mapped and
# refilled against decoding alone; and the page's mode switch with 50 and 5,000 rows held,
# its heap allocations counted per switch and per row.
kiv_bench(bench_ranking_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/RankingPageBench.cpp
          ${CMAKE_CURRENT_LIST_DIR}/RankingModeSwitchBench.cpp DEPS game_pages framework_boot)
if(TARGET bench_ranking_page)
  target_compile_definitions(bench_ranking_page PRIVATE NEROLU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
