kiv_bench(bench_game_dialog SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameDialogBench.cpp DEPS game_ui framework_boot)
if(TARGET bench_game_dialog)
  target_compile_definitions(bench_game_dialog PRIVATE NEROLU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
