# The tackle list's load to rows, filter and sort and re-sort over 2,000 tackles against plain
# loops, with the save-file read of a list load beside them.
kiv_bench(bench_tackle_list SOURCES ${CMAKE_CURRENT_LIST_DIR}/TackleListBench.cpp DEPS game_pages)
