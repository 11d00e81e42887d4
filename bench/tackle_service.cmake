# The tackle service over 5,000 cached tackles: patch and lookup by id, and the highest
# owned rarity, each against a plain loop over the same records in the same run.
kiv_bench(bench_tackle_service SOURCES ${CMAKE_CURRENT_LIST_DIR}/TackleServiceBench.cpp DEPS game_domain)
