# The craft page's rows and its four filters over 1,000 recipes of five materials, against
# a plain loop over the same records applying the same rules, in one run.
kiv_bench(bench_craft_rows SOURCES ${CMAKE_CURRENT_LIST_DIR}/CraftRowsBench.cpp DEPS game_pages)
