# The shop page's list load on the local game server in process: the list's reply decoded
# alone against the same decoding handed to the shop domain and the view model's load to its
# cards (and the list frame's refill after it), the store stand-in pricing at once. Its source
# lives beside the shop page's tests and reuses their scene (the page fixture, run outside a
# test), which is test code: like a test program it is declared outside the layering map's
# benchmark entries (kiv_bench records its sources against its libraries, and test support is
# no library).
if(NOT KIV_RECORD_ONLY)
  find_package(GTest REQUIRED)
  find_package(nlohmann_json REQUIRED)
  if(NOT TARGET PkgConfig::CPPHTTPLIB)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  endif()
  if(NOT TARGET peers_web)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/peers/web ${CMAKE_BINARY_DIR}/bench/peers_web)
  endif()
  add_executable(bench_shop_load ${PROJECT_SOURCE_DIR}/tests/game/pages/shop/shop/bench/ShopLoadBench.cpp
                                   ${PROJECT_SOURCE_DIR}/tests/game/pages/shop/shop/ShopPageFixture.cpp)
  target_link_libraries(bench_shop_load PRIVATE framework_boot game_pages peer_gameserver peers_web GTest::gtest
                        PkgConfig::CPPHTTPLIB nlohmann_json::nlohmann_json msgpackc-cxx benchmark::benchmark)
  target_include_directories(bench_shop_load PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(bench_shop_load PRIVATE NEROLU_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                       NEROLU_PROJECT_ASSETS="${PROJECT_SOURCE_DIR}/assets")
endif()
