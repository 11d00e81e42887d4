# The tackle repair page's materials over 2,000 tackles with a 16-cell deck (the choice of
# materials, the filter pass, the sort and the deck's removal) against a plain loop over the
# same records applying the same rules, in one run. Its source lives beside the repair
# page's tests.
kiv_bench(bench_repair_materials SOURCES ${PROJECT_SOURCE_DIR}/tests/game/pages/repair/bench/RepairMaterialsBench.cpp
          DEPS game_pages)
