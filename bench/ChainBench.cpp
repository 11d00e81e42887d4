// The chain client's hot paths, each beside the same work done by ethers 6 on the same
// machine (bench/chain_reference.mjs): a recovery phrase to its account (BIP-39 seed,
// BIP-32 path m/44'/60'/0'/0/0, address), signing a type-2 transaction, Keccak-256 of
// 64 bytes, and the calldata of an ERC-20 transfer.

#include <benchmark/benchmark.h>

#include <vector>

#include "framework/chain/abi/AbiCodec.h"
#include "framework/chain/accounts/EvmAccount.h"
#include "framework/chain/accounts/Mnemonic.h"
#include "framework/chain/crypto/Address.h"
#include "framework/chain/crypto/Hex.h"
#include "framework/chain/crypto/Keccak.h"
#include "framework/chain/transaction/SignedTransaction.h"

namespace {

constexpr const char* kPhrase = "test test test test test test test test test test test junk";

// Every step from phrase to address is repeated in each iteration, so the figure is the full cost
// of opening an account, with the deliberately slow BIP-39 seed stretching included.
void BM_PhraseToAccount(benchmark::State& state) {
  for (auto _ : state) {
    const auto seed = kiv::chain::PhraseToSeed(kPhrase);
    const auto key = kiv::chain::DerivePath(seed.span(), "m/44'/60'/0'/0/0");
    const auto account = kiv::EvmAccount::FromPrivateKey(key.key.span(), 1337);
    benchmark::DoNotOptimize(account->Address().data());
  }
}
BENCHMARK(BM_PhraseToAccount)->Unit(benchmark::kMicrosecond);

void BM_SignTransaction(benchmark::State& state) {
  // The key and the transaction are built before the loop, so only SignEip1559 is timed, on the
  // same input in each iteration.
  const auto key = kiv::chain::ParseHexData("ac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80");
  kiv::chain::UnsignedTransaction tx;
  tx.chainId = 1337;
  tx.nonce = 42;
  // Fees are in wei: 2400000000 is 2.4 gwei. Setting both fields alike respects the EIP-1559 rule
  // that the priority fee may not exceed the maximum fee.
  tx.maxFeePerGas = tx.maxPriorityFeePerGas = kiv::chain::BigInt("2400000000");
  tx.gasLimit = 65000;
  const auto to = kiv::chain::ParseAddress("0x5FbDB2315678afecb367f032d93F642f64180aa3");
  tx.to.assign(to.begin(), to.end());
  // 10^16 wei, which is 0.01 ether.
  tx.value = kiv::chain::BigInt("10000000000000000");
  for (auto _ : state) {
    const auto signed_ = kiv::chain::SignEip1559(tx, key);
    benchmark::DoNotOptimize(signed_.raw.data());
  }
}
BENCHMARK(BM_SignTransaction)->Unit(benchmark::kMicrosecond);

void BM_Keccak256Of64Bytes(benchmark::State& state) {
  std::vector<std::uint8_t> data(64);
  // The bytes run from 0 to 63. Padded, they still fit one 136-byte Keccak-256 block, so an
  // iteration costs a single permutation.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i);
  for (auto _ : state) {
    const auto hash = kiv::chain::Keccak256(data);
    benchmark::DoNotOptimize(hash.data());
  }
}
BENCHMARK(BM_Keccak256Of64Bytes);

void BM_AbiEncodeTransfer(benchmark::State& state) {
  // The signature is parsed once, outside the timed loop. Encoding then yields a 4-byte selector
  // and two 32-byte words, 68 bytes in all.
  const auto transfer = kiv::chain::AbiFunction::FromSignature("transfer(address,uint256)", {"bool"});
  const std::vector<kiv::AbiValue> arguments = {kiv::AbiValue("0x70997970C51812dc3A010C7d01b50e0d17dc79C8"),
                                                kiv::AbiValue(kiv::BigInteger::Parse("1500000000000000000"))};
  for (auto _ : state) {
    const auto data = transfer.EncodeCall(arguments);
    benchmark::DoNotOptimize(data.data());
  }
}
BENCHMARK(BM_AbiEncodeTransfer);

}  // namespace
