# A purchase receipt's store-and-remove round trip on the save layer. Its source lives
# beside the store-purchase tests.
kiv_bench(bench_iap_receipts SOURCES ${PROJECT_SOURCE_DIR}/tests/game/pages/iap/bench/ReceiptRoundTripBench.cpp
          DEPS framework_boot game_pages)
