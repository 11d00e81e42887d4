# The wallet page's states: the id oracle (FNV-1 64 over UTF-16LE, in Python) writes a
# header of name hashes that the state tests compare the C++ ids against, and a CTest
# check holds the state-settings asset to the events each state's method fires.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_wallet_oracle_dir "${CMAKE_CURRENT_BINARY_DIR}/oracle")
set(_wallet_oracle_header "${_wallet_oracle_dir}/WalletIdsOracle.h")
add_custom_command(
  OUTPUT "${_wallet_oracle_header}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${_wallet_oracle_dir}"
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/wallet_ids.py" "${_wallet_oracle_header}"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/wallet_ids.py"
  COMMENT "Wallet page name hashes from the Python oracle")
add_custom_target(wallet_ids_oracle DEPENDS "${_wallet_oracle_header}")
if(TARGET test_game_pages_wallet_states)
  add_dependencies(test_game_pages_wallet_states wallet_ids_oracle)
  target_include_directories(test_game_pages_wallet_states PRIVATE "${_wallet_oracle_dir}")
endif()
add_test(NAME game_pages_wallet_state_asset
         COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/check_wallet_state_asset.py"
                 "${PROJECT_SOURCE_DIR}/assets/Assets/Project/Runtime/Asset/Local/Page/WalletV2Top/WalletV2TopStateSettings.asset"
                 "${PROJECT_SOURCE_DIR}/game/pages/wallet")
add_test(NAME game_pages_wallet_state_asset_check_catches
         COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/check_wallet_state_asset_test.py")
