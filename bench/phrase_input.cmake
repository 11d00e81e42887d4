# The recovery phrase input: a pasted twelve-word phrase until every field holds its word
# (in frames and in time), and a keystroke's completion against a plain binary search of the
# word list over the same prefixes, in one run.
kiv_bench(bench_phrase_input SOURCES ${CMAKE_CURRENT_LIST_DIR}/PhraseInputBench.cpp DEPS game_ui framework_boot)
if(TARGET bench_phrase_input)
  target_compile_definitions(bench_phrase_input PRIVATE NEROLU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
