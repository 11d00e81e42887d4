# Decoding a 1 MB GraphQL MessagePack reply into typed records, against msgpack-cxx's plain
# unpack of the same bytes, with the peak heap use of each.
kiv_bench(bench_graphql_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/GraphQLReplyBench.cpp DEPS framework_data)
