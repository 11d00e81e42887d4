# Build rules of every folder. Each library, test program, benchmark and fuzz program
# is recorded in a layering map (build/<preset>/layering_map.txt, written at the end of
# configuration); scripts/check_layering.py reads it and fails any include that is not
# within the including file's own target or a target it declares as a dependency.

set(KIV_LAYERING_MAP "${CMAKE_BINARY_DIR}/layering_map.txt" CACHE INTERNAL "")
set_property(GLOBAL PROPERTY KIV_LAYERING_UNITS "")

# _kiv_record(<kind> <name> <mode> <folder-or-files> <deps>)
# One line of the map: kind, name, mode (folder, tree or files), the folder (or the
# source files) relative to the repository root, and the declared dependencies.
function(_kiv_record kind name mode paths deps)
  set(rel "")
  foreach(p IN LISTS paths)
    cmake_path(ABSOLUTE_PATH p BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
    file(RELATIVE_PATH r "${PROJECT_SOURCE_DIR}" "${p}")
    if(r STREQUAL "")
      set(r ".")
    endif()
    list(APPEND rel "${r}")
  endforeach()
  list(JOIN rel "," rel_text)
  list(JOIN deps "," deps_text)
  set_property(GLOBAL APPEND PROPERTY KIV_LAYERING_UNITS "${kind}|${name}|${mode}|${rel_text}|${deps_text}")
endfunction()

function(_kiv_write_layering_map)
  get_property(units GLOBAL PROPERTY KIV_LAYERING_UNITS)
  list(JOIN units "\n" text)
  file(WRITE "${KIV_LAYERING_MAP}.tmp" "${text}\n")
  file(COPY_FILE "${KIV_LAYERING_MAP}.tmp" "${KIV_LAYERING_MAP}" ONLY_IF_DIFFERENT)
  file(REMOVE "${KIV_LAYERING_MAP}.tmp")
endfunction()
cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL _kiv_write_layering_map)

# Heavy library headers, precompiled once per target that uses them. A target opts in
# with kiv_heavy_headers(<target> JSON MSGPACK HTTPLIB); KIV_PCH=OFF turns it off.
option(KIV_PCH "Precompile the heavy library headers (JSON, MessagePack, HTTP)" ON)
function(kiv_heavy_headers target)
  cmake_parse_arguments(ARG "JSON;MSGPACK;HTTPLIB" "" "" ${ARGN})
  if(NOT KIV_PCH)
    return()
  endif()
  set(headers "")
  if(ARG_JSON)
    list(APPEND headers <nlohmann/json.hpp>)
  endif()
  if(ARG_MSGPACK)
    list(APPEND headers <msgpack.hpp>)
  endif()
  if(ARG_HTTPLIB)
    list(APPEND headers <httplib.h>)
  endif()
  if(headers)
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
endfunction()

# kiv_library(<name> [TREE] [HEAVY JSON|MSGPACK|HTTPLIB...] [DEPS <targets>...])
# Builds every .cpp file of the calling folder into one static library (TREE: of the
# folder and all its sub-folders, a sub-folder per feature, leaving out sub-folders that
# have a CMakeLists.txt of their own). A folder without .cpp files
# is an interface library. The repository root is the include root:
# #include "platform/async/Task.h". DEPS are the libraries this one really uses; the
# layering check holds its includes to them. HEAVY names the heavy library headers its
# sources use, which are precompiled for it.
function(kiv_library name)
  cmake_parse_arguments(ARG "TREE" "" "DEPS;HEAVY" ${ARGN})
  if(ARG_TREE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    # A sub-folder with a CMakeLists.txt of its own is another target's.
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
    foreach(n IN LISTS nested)
      get_filename_component(nested_dir "${n}" DIRECTORY)
      list(FILTER sources EXCLUDE REGEX "^${nested_dir}/")
    endforeach()
    set(mode tree)
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    set(mode folder)
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    _kiv_apply_heavy(${name} "${ARG_HEAVY}")
    if(CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/tests/")
      _kiv_test_code_flags(${name})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  _kiv_record(library ${name} ${mode} "${CMAKE_CURRENT_SOURCE_DIR}" "${ARG_DEPS}")
endfunction()

# Test programs and test peers compile at -O0 under the sanitizers (the libraries they
# test stay at the preset's -O1): their code is large and run briefly, and -O0 halves
# their compile time.
function(_kiv_test_code_flags target)
  if(KIV_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

function(_kiv_apply_heavy target heavy)
  if(heavy)
    kiv_heavy_headers(${target} ${heavy})
  endif()
endfunction()

# kiv_test(<name> [HEAVY ...] [TIMEOUT <seconds>] DEPS <targets>...)
# One test program of every .cpp file of the calling folder; each test case becomes its
# own CTest test, which fails after TIMEOUT seconds (KIV_TEST_TIMEOUT, 60, by default),
# so a test that loses its reply fails instead of hanging the suite.
set(KIV_TEST_TIMEOUT 60 CACHE STRING "Seconds a test case may run before it fails")
function(kiv_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS;HEAVY" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${KIV_TEST_TIMEOUT})
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  _kiv_test_code_flags(${name})
  _kiv_apply_heavy(${name} "${ARG_HEAVY}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}."
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "KIV_SOURCE_DIR=${PROJECT_SOURCE_DIR}" TIMEOUT ${ARG_TIMEOUT})
  _kiv_record(test ${name} folder "${CMAKE_CURRENT_SOURCE_DIR}" "${ARG_DEPS}")
endfunction()

# kiv_bench(<name> SOURCES <files>... DEPS <targets>...)
# With KIV_RECORD_ONLY set (a preset that does not build benchmarks or fuzz programs),
# kiv_bench and kiv_fuzz only enter the program in the layering map.
function(kiv_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  _kiv_record(bench ${name} files "${ARG_SOURCES}" "${ARG_DEPS}")
  if(KIV_RECORD_ONLY)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# kiv_fuzz(<name> SOURCES <files>... DEPS <targets>... [PARTS <files>... PARTS_DEPS <targets>...])
# A libFuzzer program (clang only, the fuzz preset); scripts/fuzz.sh runs each one for a
# bounded time from the seeds in fuzz/corpus/<name>/. DEPS are the libraries its sources
# include (the layering check holds it to them). PARTS: a few source files of a library
# in DEPS that the program compiles itself, linking PARTS_DEPS in place of DEPS, so that
# the fuzz build makes what the program reads, not that library and all it depends on.
function(kiv_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PARTS;PARTS_DEPS" ${ARGN})
  _kiv_record(fuzz ${name} files "${ARG_SOURCES}" "${ARG_DEPS}")
  if(KIV_RECORD_ONLY)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_PARTS)
    list(TRANSFORM ARG_PARTS PREPEND "${PROJECT_SOURCE_DIR}/")
    target_sources(${name} PRIVATE ${ARG_PARTS})
    target_link_libraries(${name} PRIVATE ${ARG_PARTS_DEPS})
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  endif()
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(kiv_fuzz_all ${name})
endfunction()

# kiv_program(<name> SOURCES <files>... DEPS <targets>...)
# An executable of apps/ (the client, developer tools).
function(kiv_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  _kiv_record(program ${name} files "${ARG_SOURCES}" "${ARG_DEPS}")
endfunction()
