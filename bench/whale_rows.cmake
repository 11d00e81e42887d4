# The whale history's rows over 500 catch records against a plain loop reading the same
# fields, in the same run.
kiv_bench(bench_whale_rows SOURCES ${CMAKE_CURRENT_LIST_DIR}/WhaleRowsBench.cpp DEPS game_pages)
