# Decoding a 1 MB and a 634 KB GraphQL MessagePack reply into typed records (through
# msgpack-cxx, and in one pass through record layouts), against msgpack-cxx's plain unpack of
# the same bytes, with the peak heap use of each.
kiv_bench(bench_graphql_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/GraphQLReplyBench.cpp DEPS game_protocol)
