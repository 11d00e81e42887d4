# The domain frame's hot paths against plain code in the same run: the page-common read's
# cached hit (no allocation, no publication) against a flag read and a handle copy, and a
# feature check over a 30-name list against a plain scan of the same names.
kiv_bench(bench_domain_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/DomainFrameBench.cpp DEPS game_domain)
