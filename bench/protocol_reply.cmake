# A 500-tackle GetTackleInfo reply (about 1.7 MB) decoded by the generated records, against
# msgpack-cxx's plain unpack of the same bytes and the JSON reading of the same data.
kiv_bench(bench_protocol_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProtocolReplyBench.cpp DEPS game_protocol)
