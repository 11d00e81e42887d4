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

# Heavy library headers, precompiled for the targets that use them (once for all the
# libraries that name the same set, once per test-code target). A target opts in with
# kiv_heavy_headers(<target> JSON MSGPACK HTTPLIB); KIV_PCH=OFF turns it off.
option(KIV_PCH "Precompile the heavy library headers (JSON, MessagePack, HTTP)" ON)
# Test code (compiled at -O0, see _kiv_test_code_flags) takes the JSON header through
# tests/support/json/JsonInstances.h, which declares the JSON types it uses instantiated
# once, in the library test_support_json, instead of in every file.
# Where libraries compile in unity batches (KIV_LIBRARY_UNITY, the asan preset), a library
# that reaches framework_data through its DEPS also precompiles the platform and framework
# headers that nearly all of their files include (KIV_PCH_FRAMEWORK; FRAMEWORK here); the
# release and fuzz builds compile each library file with its own includes only.
set(KIV_PCH_FRAMEWORK
  platform/async/Task.h platform/async/CancellationToken.h platform/async/Awaitables.h
  platform/async/WhenAll.h platform/di/Container.h platform/engine/Engine.h
  platform/engine/GameObject.h platform/engine/Application.h platform/engine/Time.h
  platform/assets/ComponentRegistry.h platform/assets/AssetStore.h platform/ui/graphic/Image.h
  platform/ui/control/Button.h platform/ui/text/Text.h framework/core/util/Kiv.h
  framework/core/util/KivException.h framework/core/event/KivEvent.h
  framework/core/event/EventDispatcher.h framework/core/event/KivFrameworkEvent.h
  framework/core/lifetime/LifeTime.h framework/data/api/KivDataApi.h
  framework/data/api/DataApiExecutor.h framework/data/model/KivDataModel.h
  framework/data/model/DataModelContainer.h framework/data/config/KivConfig.h
  framework/data/hook/DataUiHook.h
  CACHE INTERNAL "")
function(kiv_heavy_headers target)
  cmake_parse_arguments(ARG "JSON;MSGPACK;HTTPLIB;FRAMEWORK" "" "" ${ARGN})
  if(NOT KIV_PCH)
    return()
  endif()
  set(headers "")
  if(ARG_JSON)
    _kiv_json_header(${target} json_header)
    list(APPEND headers ${json_header})
  endif()
  if(ARG_FRAMEWORK)
    foreach(h IN LISTS KIV_PCH_FRAMEWORK)
      list(APPEND headers "${PROJECT_SOURCE_DIR}/${h}")
    endforeach()
  endif()
  if(ARG_MSGPACK)
    list(APPEND headers <msgpack.hpp>)
  endif()
  if(ARG_HTTPLIB)
    list(APPEND headers <httplib.h>)
  endif()
  if(NOT headers)
    return()
  endif()
  # Libraries outside tests/ share one precompiled header per set of headers (their
  # flags are the same); test code at -O0 precompiles its own.
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
    target_precompile_headers(${target} PRIVATE ${headers})
    return()
  endif()
  set(kinds "")
  foreach(kind IN ITEMS FRAMEWORK JSON MSGPACK HTTPLIB)
    if(ARG_${kind})
      string(TOLOWER "${kind}" k)
      string(APPEND kinds "_${k}")
    endif()
  endforeach()
  set(owner kiv_pch${kinds})
  if(NOT TARGET ${owner})
    _kiv_heavy_pch_owner(${owner} "${headers}" "${ARG_FRAMEWORK}" "${ARG_MSGPACK}" "${ARG_HTTPLIB}")
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# The owner of the libraries' shared precompiled header of one set of headers: an object
# library of one empty file that links what the headers need (their include paths and the
# macros that select their features, which every library that reuses the header gets
# from the same targets).
function(_kiv_heavy_pch_owner owner headers framework msgpack httplib)
  set(source "${CMAKE_BINARY_DIR}/${owner}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// The owner of the libraries' shared precompiled header.\n")
  add_library(${owner} OBJECT "${source}")
  target_include_directories(${owner} PRIVATE "${PROJECT_SOURCE_DIR}")
  find_package(nlohmann_json REQUIRED)
  target_link_libraries(${owner} PRIVATE nlohmann_json::nlohmann_json)
  if(framework)
    target_link_libraries(${owner} PRIVATE framework_data)
  endif()
  if(msgpack)
    target_link_libraries(${owner} PRIVATE msgpackc-cxx)
  endif()
  if(httplib)
    if(NOT TARGET PkgConfig::CPPHTTPLIB)
      find_package(PkgConfig REQUIRED)
      pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
    endif()
    target_link_libraries(${owner} PRIVATE PkgConfig::CPPHTTPLIB)
  endif()
  target_precompile_headers(${owner} PRIVATE ${headers})
endfunction()

# Unity builds: a target compiles its files a batch at a time, so the headers and the
# template code its files share are compiled once a batch instead of once a file. Test
# programs batch KIV_TEST_UNITY files, libraries KIV_LIBRARY_UNITY (0, off, unless the
# preset sets it: the asan preset does, so the release and fuzz builds still compile each
# library file on its own and find a file that lacks an include); where batches are on,
# UNITY <n> of kiv_test or kiv_library sets the batch of a target of heavy files, so that
# a batch stays within the 1.5 GB a step may take. KIV_UNITY=OFF compiles every file on
# its own.
option(KIV_UNITY "Compile targets' files in batches (unity builds)" ON)
set(KIV_TEST_UNITY 4 CACHE STRING "Files a test program's unity batch holds by default")
set(KIV_LIBRARY_UNITY 0 CACHE STRING "Files a library's unity batch holds by default (0: none)")
function(_kiv_unity target batch default)
  if(NOT KIV_UNITY OR NOT default GREATER 1)
    return()
  endif()
  if(NOT batch)
    set(batch ${default})
  endif()
  if(batch GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # In a batch every file but the generated one counts as a header, so a coroutine frame
    # or class template over a type of a file's anonymous namespace would be reported
    # (-Wsubobject-linkage); built one file at a time (KIV_UNITY=OFF) they are not.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# kiv_library(<name> [TREE] [UNITY <n>] [HEAVY JSON|MSGPACK|HTTPLIB...] [DEPS <targets>...])
# Builds every .cpp file of the calling folder into one library (static, or shared with
# KIV_SHARED_LIBRARIES) (TREE: of the
# folder and all its sub-folders, a sub-folder per feature, leaving out sub-folders that
# have a CMakeLists.txt of their own). A folder without .cpp files
# is an interface library. The repository root is the include root:
# #include "platform/async/Task.h". DEPS are the libraries this one really uses; the
# layering check holds its includes to them. HEAVY names the heavy library headers its
# sources use, which are precompiled for it.
function(kiv_library name)
  cmake_parse_arguments(ARG "TREE" "UNITY" "DEPS;HEAVY" ${ARGN})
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
    if(KIV_SHARED_LIBRARIES)
      add_library(${name} SHARED ${sources})
    else()
      add_library(${name} STATIC ${sources})
    endif()
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    set(heavy ${ARG_HEAVY})
    if(KIV_UNITY AND KIV_LIBRARY_UNITY GREATER 1
       AND NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
      _kiv_reaches(framework framework_data ${ARG_DEPS})
      if(framework)
        list(APPEND heavy FRAMEWORK)
      endif()
    endif()
    _kiv_apply_heavy(${name} "${heavy}")
    if(CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/tests/")
      _kiv_test_code_flags(${name})
    endif()
    _kiv_unity(${name} "${ARG_UNITY}" "${KIV_LIBRARY_UNITY}")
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

# The JSON header a target precompiles (<var>): the instanced one for test code at -O0
# (and for the test programs' shared header, whose owner is made at the top level), which
# then links its instances.
function(_kiv_json_header target var)
  if(KIV_SANITIZE AND (CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)"
                       OR target MATCHES "^kiv_test_pch")
     AND NOT target STREQUAL "test_support_json")
    set(${var} "${PROJECT_SOURCE_DIR}/tests/support/json/JsonInstances.h" PARENT_SCOPE)
    target_link_libraries(${target} PRIVATE test_support_json)
  else()
    set(${var} <nlohmann/json.hpp> PARENT_SCOPE)
  endif()
endfunction()

function(_kiv_apply_heavy target heavy)
  if(heavy)
    kiv_heavy_headers(${target} ${heavy})
  endif()
endfunction()

# Test programs precompile GoogleTest, GoogleMock and the JSON header (the instanced one,
# see _kiv_json_header); a program that reaches framework_data through its DEPS also
# precompiles the platform, framework and test-support headers most of their files
# include (KIV_TEST_PCH_FRAMEWORK), and MessagePack or HTTP when its HEAVY names them.
# Programs of one such set reuse one header (REUSE_FROM), built by an object library with
# the test programs' flags: kiv_test_pch (made by kiv_test_pch_owner()) or
# kiv_test_pch_<set> (made by the first program of the set). ccache caches either.
set(KIV_TEST_PCH_FRAMEWORK ${KIV_PCH_FRAMEWORK}
  tests/support/TemporaryFolder.h tests/support/FrameworkScope.h
  tests/support/FrameworkTestSettings.h
  CACHE INTERNAL "")

function(kiv_test_pch_owner)
  _kiv_test_pch_make_owner(kiv_test_pch "" OFF)
endfunction()

# _kiv_test_pch_make_owner(<owner> <heavy> <framework>): the object library that builds
# one set's header; it links what the headers need, so that the macros they test are
# those of the programs that reuse it.
function(_kiv_test_pch_make_owner owner heavy framework)
  find_package(nlohmann_json REQUIRED)
  set(source "${CMAKE_BINARY_DIR}/${owner}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// The owner of a precompiled header the test programs share.\n")
  add_library(${owner} OBJECT "${source}")
  target_include_directories(${owner} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${owner} PRIVATE GTest::gtest GTest::gmock nlohmann_json::nlohmann_json)
  if(framework)
    target_link_libraries(${owner} PRIVATE framework_data)
  endif()
  if("MSGPACK" IN_LIST heavy)
    target_link_libraries(${owner} PRIVATE msgpackc-cxx)
  endif()
  if("HTTPLIB" IN_LIST heavy)
    if(NOT TARGET PkgConfig::CPPHTTPLIB)
      find_package(PkgConfig REQUIRED)
      pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
    endif()
    target_link_libraries(${owner} PRIVATE PkgConfig::CPPHTTPLIB)
  endif()
  _kiv_test_code_flags(${owner})
  if(KIV_PCH)
    _kiv_test_pch_headers(${owner} "${heavy}" ${framework} headers)
    target_precompile_headers(${owner} PRIVATE ${headers})
  endif()
endfunction()

function(_kiv_test_pch_headers target heavy framework var)
  _kiv_json_header(${target} json_header)
  set(headers <gtest/gtest.h> <gmock/gmock.h> ${json_header})
  if(framework)
    foreach(h IN LISTS KIV_TEST_PCH_FRAMEWORK)
      list(APPEND headers "${PROJECT_SOURCE_DIR}/${h}")
    endforeach()
  endif()
  if("MSGPACK" IN_LIST heavy)
    list(APPEND headers <msgpack.hpp>)
  endif()
  if("HTTPLIB" IN_LIST heavy)
    list(APPEND headers <httplib.h>)
  endif()
  set(${var} ${headers} PARENT_SCOPE)
endfunction()

# _kiv_reaches(<var> <target> <libraries>...): whether <target> is among the libraries or
# what they link, transitively.
function(_kiv_reaches var wanted)
  set(queue ${ARGN})
  set(seen "")
  set(found OFF)
  while(queue)
    list(POP_FRONT queue lib)
    if(lib STREQUAL wanted)
      set(found ON)
      break()
    endif()
    if(NOT TARGET ${lib} OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(imported ${lib} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(links ${lib} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND queue ${links})
    endif()
  endwhile()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

function(_kiv_test_pch target heavy deps)
  if(NOT KIV_PCH)
    return()
  endif()
  _kiv_json_header(${target} json_header)  # links the JSON instances
  _kiv_reaches(framework framework_data ${deps})
  set(owner kiv_test_pch)
  if(framework)
    string(APPEND owner "_framework")
  endif()
  foreach(kind IN ITEMS MSGPACK HTTPLIB)
    if(kind IN_LIST heavy)
      string(TOLOWER "${kind}" k)
      string(APPEND owner "_${k}")
    endif()
  endforeach()
  if(NOT TARGET ${owner})
    _kiv_test_pch_make_owner(${owner} "${heavy}" ${framework})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# kiv_test(<name> [HEAVY ...] [TIMEOUT <seconds>] [UNITY <n>] DEPS <targets>...
#          [DEFINES <definitions>...] [EXCLUDE <files>...] [PAGES <files>... [PAGE_UNITY <n>]])
# One test program of every .cpp file of the calling folder; each test case becomes its
# own CTest test, which fails after TIMEOUT seconds (KIV_TEST_TIMEOUT, 60, by default),
# so a test that loses its reply fails instead of hanging the suite. DEFINES are compile
# definitions of all its files; EXCLUDE names files of the folder it does not compile
# (another target's, see kiv_test_objects). PAGES are its heavy files (page and peer
# tests, which each include the page fixtures or the peers' headers): they compile apart
# from the others, PAGE_UNITY (3) to a batch, so that the headers they share are compiled
# once a batch while a batch stays well within the step budget.
set(KIV_TEST_TIMEOUT 60 CACHE STRING "Seconds a test case may run before it fails")
set(KIV_TEST_PAGE_UNITY 3 CACHE STRING "Heavy files (PAGES) a test program's batch holds by default")
function(kiv_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;UNITY;PAGE_UNITY" "DEPS;HEAVY;DEFINES;EXCLUDE;PAGES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(list_name IN ITEMS ARG_EXCLUDE ARG_PAGES)
    list(TRANSFORM ${list_name} PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    foreach(file IN LISTS ${list_name})
      if(NOT file IN_LIST sources)
        message(FATAL_ERROR "kiv_test(${name}): ${file} is not a test file of its folder")
      endif()
    endforeach()
    if(${list_name})
      list(REMOVE_ITEM sources ${${list_name}})
    endif()
  endforeach()
  if(NOT sources AND NOT ARG_PAGES)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${KIV_TEST_TIMEOUT})
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  _kiv_test_code_flags(${name})
  _kiv_test_pch(${name} "${ARG_HEAVY}" "${ARG_DEPS}")
  _kiv_unity(${name} "${ARG_UNITY}" ${KIV_TEST_UNITY})
  if(ARG_DEFINES)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINES})
  endif()
  if(ARG_PAGES)
    if(NOT ARG_PAGE_UNITY)
      set(ARG_PAGE_UNITY ${KIV_TEST_PAGE_UNITY})
    endif()
    kiv_test_objects(${name}_pages FILES ${ARG_PAGES} UNITY ${ARG_PAGE_UNITY} HEAVY ${ARG_HEAVY}
                     DEFINES ${ARG_DEFINES} DEPS ${ARG_DEPS})
    target_link_libraries(${name} PRIVATE ${name}_pages)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}."
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "KIV_SOURCE_DIR=${PROJECT_SOURCE_DIR}" TIMEOUT ${ARG_TIMEOUT})
  _kiv_record(test ${name} folder "${CMAKE_CURRENT_SOURCE_DIR}" "${ARG_DEPS}")
endfunction()

# kiv_test_objects(<name> FILES <files>... [UNITY <n>] [HEAVY ...] [DEFINES ...] DEPS <targets>...)
# Test code compiled once as objects (UNITY <n> to a batch, 1: each file on its own) that
# test programs link: the heavy files of a program (PAGES of kiv_test), or a fixture that
# several programs share. Paths are relative to the calling folder.
function(kiv_test_objects name)
  cmake_parse_arguments(ARG "" "UNITY" "FILES;DEPS;HEAVY;DEFINES" ${ARGN})
  set(files ${ARG_FILES})
  list(TRANSFORM files PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" REGEX "^[^/]")
  add_library(${name} OBJECT ${files})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  _kiv_test_code_flags(${name})
  _kiv_test_pch(${name} "${ARG_HEAVY}" "${ARG_DEPS}")
  if(NOT ARG_UNITY)
    set(ARG_UNITY 1)
  endif()
  _kiv_unity(${name} "${ARG_UNITY}" ${KIV_TEST_UNITY})
  if(ARG_DEFINES)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINES})
  endif()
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
