// NFT token ids are 32-bit in the wallet: an id above 4,294,967,295 is refused with an
// error naming it where it enters (a server or metadata text, the chain's list of an
// owner's ids over JSON-RPC), never cut to another token's id.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/chain/NftTokenId.h"
#include "tests/framework/chain/ChainTestFixture.h"
#include "tests/peers/chain/ScriptedRpcServer.h"

namespace nerolu {
namespace {

// What threw, and its text.
template <class F>
std::pair<std::string, std::string> Failure(F&& f) {
  try {
    (void)f();
  } catch (const std::out_of_range& e) {
    return {"out_of_range", e.what()};
  } catch (const std::invalid_argument& e) {
    return {"invalid_argument", e.what()};
  }
  return {"none", ""};
}

TEST(WalletNftTokenIdTest, ATextIdAboveThirtyTwoBitsIsRefusedNamingIt) {
  EXPECT_EQ(NftTokenId::Parse("0"), 0u);
  EXPECT_EQ(NftTokenId::Parse("17"), 17u);
  EXPECT_EQ(NftTokenId::Parse("0004294967295"), 4294967295u);
  struct Case {
    std::string text;
    std::string thrown;
  };
  const Case refused[] = {
      {"4294967296", "out_of_range"},            // 2^32: would be token 0
      {"4294967297", "out_of_range"},            // would be token 1
      {"18446744073709551617", "out_of_range"},  // 2^64 + 1: would be token 1 through 64 bits too
      {"115792089237316195423570985008687907853269984665640564039457584007913129639935", "out_of_range"},
      {"", "invalid_argument"},
      {"-1", "invalid_argument"},
      {" 7", "invalid_argument"},
      {"7.0", "invalid_argument"},
      {"0x10", "invalid_argument"},
  };
  for (const auto& c : refused) {
    const auto [thrown, text] = Failure([&] { return NftTokenId::Parse(c.text); });
    EXPECT_EQ(thrown, c.thrown) << c.text;
    if (thrown == "out_of_range") EXPECT_NE(text.find(c.text.substr(0, 20)), std::string::npos) << text;
  }
}

// The ABI's answer of tokensOfOwner: a dynamic uint256[] of `ids` (decimal texts).
std::string EncodedIds(const std::vector<std::string>& ids) {
  const auto word = [](const std::string& decimal) {
    std::string hex;
    kiv::BigInteger value = kiv::BigInteger::Parse(decimal);
    hex = value.ToHex();
    if (hex.rfind("0x", 0) == 0) hex = hex.substr(2);
    return std::string(64 - hex.size(), '0') + hex;
  };
  std::string out = "0x" + word("32") + word(std::to_string(ids.size()));
  for (const auto& id : ids) out += word(id);
  return out;
}

TEST(WalletNftTokenIdTest, TheChainsListOfIdsAboveThirtyTwoBitsIsRefusedNamingTheId) {
  kiv::test::ScriptedRpcServer rpc;
  kiv::test::ChainFixture fixture{kiv::test::LocalChain(rpc.Url())};
  auto object = plat::GameObject::Create("EvmProjectChainController");
  auto project = object->AddComponent<EvmProjectChainController>();
  project->chainControllerSettings = fixture.controller->chainControllerSettings;
  fixture.Run(project->InitializeServiceAsync({}));
  project->SelectCurrentChain("local");
  const std::string abi =
      R"([{"type":"function","name":"tokensOfOwner","inputs":[{"name":"owner","type":"address"}],)"
      R"("outputs":[{"name":"ids","type":"uint256[]"}],"stateMutability":"view"}])";
  const std::string key = "0xac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80";
  const std::string contract = "0x5FbDB2315678afecb367f032d93F642f64180aa3";

  rpc.Result("eth_call", EncodedIds({"1", "4294967295"}));
  EXPECT_EQ(fixture.Run(project->GetNftListUsePkAsync(key, contract, abi)), (std::vector<std::uint32_t>{1, 4294967295u}));
  for (const std::string id : {"4294967297", "18446744073709551617"}) {
    rpc.Result("eth_call", EncodedIds({"2", id}));
    const auto [thrown, text] = Failure([&] { return fixture.Run(project->GetNftListUsePkAsync(key, contract, abi)); });
    EXPECT_EQ(thrown, "out_of_range") << id;
    EXPECT_NE(text.find(id), std::string::npos) << text;
  }
  plat::Object::DestroyImmediate(object.get());
}

}  // namespace
}  // namespace nerolu
