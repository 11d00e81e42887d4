# The framework's start to boot end and one reboot cycle, against as many empty frames.
kiv_bench(bench_boot SOURCES ${CMAKE_CURRENT_LIST_DIR}/BootBench.cpp DEPS framework_boot)
if(NOT KIV_RECORD_ONLY)
  target_compile_definitions(bench_boot PRIVATE NEROLU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
