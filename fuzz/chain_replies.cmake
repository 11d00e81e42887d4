find_package(PkgConfig REQUIRED)
pkg_check_modules(FUZZ_CRYPTOPP REQUIRED IMPORTED_TARGET libcrypto++)
kiv_fuzz(chain_replies SOURCES ${CMAKE_CURRENT_LIST_DIR}/chain_replies.cpp DEPS framework_chain
  PARTS framework/chain/rpc/RpcReply.cpp framework/chain/abi/AbiCodec.cpp framework/chain/crypto/Address.cpp
        framework/chain/crypto/Hex.cpp framework/chain/crypto/Keccak.cpp framework/chain/numeric/BigInteger.cpp
  PARTS_DEPS platform_numeric PkgConfig::FUZZ_CRYPTOPP)
