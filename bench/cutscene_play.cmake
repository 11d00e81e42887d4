kiv_bench(bench_cutscene_play SOURCES ${CMAKE_CURRENT_LIST_DIR}/CutScenePlayBench.cpp DEPS game_ui)
