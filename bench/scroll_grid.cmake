# Scrolling a recycling grid over a 10,000-entry list against a plain placement loop.
kiv_bench(bench_scroll_grid SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScrollGridBench.cpp DEPS framework_ui)
