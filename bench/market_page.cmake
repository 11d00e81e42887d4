# The market page's idle frame against the same scene without it, in one run.
kiv_bench(bench_market_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/MarketPageFrameBench.cpp DEPS game_pages framework_boot)
if(TARGET bench_market_page)
  target_compile_definitions(bench_market_page PRIVATE NEROLU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
