// The token tables: the build from the settings (a type listed twice fails), the contract
// resolution (the server's kinds, the chain settings' token list for USDC, a missing server
// contract failing), the names and the display rounding, with no chain request.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "platform/engine/GameObject.h"
#include "tests/framework/chain/ChainTestFixture.h"

namespace nerolu {
namespace {

// The three tokens carry 4, 2 and 0 decimal places so that the rounding cases below meet each
// precision. UT is left out, which gives the last check a token type with no row.
const char* const kTablesSettings = R"({
  "supportTokenList": [
    {"tokenName": "Gold", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
    {"tokenName": "Dollar", "tokenType": "USDC", "contractKind": "USDC", "decimalPlacesNum": 2},
    {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 0}
  ],
  "supportNftList": [{"tokenName": "Tackle", "tokenType": "TACKLE", "contractKind": "TACKLE"}]
})";

// The USDC row can only get its address and ABI from this token list, since no server contract in
// the tests has that kind. The tests send no chain request, so nothing has to listen at the URL.
kiv::EvmChainSettings ChainWithUsdc() {
  auto chain = kiv::test::LocalChain("http://127.0.0.1:9");
  chain.tokenList.push_back({"USDC", "0x00000000000000000000000000000000000000aa", "[usdc abi]"});
  return chain;
}

class WalletTablesTest : public ::testing::Test {
 protected:
  // The settings are loaded into the repository before the controller receives it. The facade
  // comes last because it takes both components, and the tests then go through the static methods
  // of its class.
  WalletTablesTest() {
    repository = std::make_shared<LocalUserWalletRepository>(fixture.controller, nullptr);
    repository->InitCommon(std::make_shared<const WalletSettings>(WalletSettings::FromJson(kTablesSettings)));
    object = plat::GameObject::Create("Wallet");
    controller = object->AddComponent<LocalUserWalletController>();
    cache = object->AddComponent<LocalUserWalletCacheController>();
    controller->Inject(repository, nullptr);
    facade = std::make_unique<LocalUserWalletUtil>(controller, cache);
  }
  ~WalletTablesTest() override {
    // The facade must go before the object whose components it was given. Members are destroyed
    // only after this body has run, so without the reset it would still exist during
    // DestroyImmediate.
    facade.reset();
    plat::Object::DestroyImmediate(object.get());
  }

  // Declared first, so it exists before the repository takes its controller and is destroyed after
  // it.
  kiv::test::ChainFixture fixture{ChainWithUsdc()};
  std::shared_ptr<LocalUserWalletRepository> repository;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<LocalUserWalletController> controller;
  std::shared_ptr<LocalUserWalletCacheController> cache;
  std::unique_ptr<LocalUserWalletUtil> facade;
};

TEST_F(WalletTablesTest, ContractsResolveFromTheServerAndTheChainsTokenList) {
  repository->FillContractDataMap({{"[gt abi]", "0xgt", EContractKind::GT},
                                   {"[nt abi]", "0xnt", EContractKind::NT},
                                   {"[tackle abi]", "0xtackle", EContractKind::TACKLE},
                                   {"[]", "0xunknown", EContractKind::Unknown}});
  // Has to follow the fill, because the rows take their server contracts from that map.
  repository->ResolveContracts();
  EXPECT_EQ(repository->GetContractDataMap()->size(), 3U);  // the unknown kind took no slot
  EXPECT_EQ(repository->TokenRow(ETokenType::GT).ContractAddress, "0xgt");
  EXPECT_EQ(repository->TokenRow(ETokenType::USDC).ContractAddress, "0x00000000000000000000000000000000000000aa");
  EXPECT_EQ(repository->TokenRow(ETokenType::USDC).AbiJson, "[usdc abi]");
  EXPECT_EQ(repository->NftRow(ENonFungibleTokenType::TACKLE).AbiJson, "[tackle abi]");
  EXPECT_EQ(LocalUserWalletUtil::GetScanContractUrl(EContractKind::GT), "/token/0xgt");

  // Two contracts of one kind, or a supported row without its server contract, fail.
  EXPECT_THROW(repository->FillContractDataMap({{"", "0x1", EContractKind::GT}, {"", "0x2", EContractKind::GT}}),
               std::invalid_argument);
  // This fill replaces the earlier map instead of adding to it: if the first NT and TACKLE
  // contracts were still there, the next call would find them and not throw.
  repository->FillContractDataMap({{"", "0xgt", EContractKind::GT}});
  EXPECT_THROW(repository->ResolveContracts(), std::out_of_range);
  // A settings list naming a type twice fails the build.
  EXPECT_THROW(repository->InitCommon(std::make_shared<const WalletSettings>(WalletSettings::FromJson(
                   R"({"supportTokenList": [{"tokenType": "GT"}, {"tokenType": "GT"}]})"))),
               std::invalid_argument);
}

TEST_F(WalletTablesTest, NamesParsingAndDisplayRounding) {
  // Parsing ignores case but needs the whole name, so "GTX" does not match GT; a text with no
  // match gives NUM.
  EXPECT_EQ(LocalUserWalletUtil::ParseTokenType("usdc"), ETokenType::USDC);
  EXPECT_EQ(LocalUserWalletUtil::ParseTokenType("Gt"), ETokenType::GT);
  EXPECT_EQ(LocalUserWalletUtil::ParseTokenType(""), ETokenType::NUM);
  EXPECT_EQ(LocalUserWalletUtil::ParseTokenType("GTX"), ETokenType::NUM);
  EXPECT_EQ(LocalUserWalletUtil::ConvertCostTypeToTokenType(ECostType::NT), ETokenType::NT);
  EXPECT_EQ(LocalUserWalletUtil::ConvertCostTypeToTokenType(ECostType::NUM), ETokenType::NUM);
  // Caught by hand because the message is checked too; the failure line covers a call that returns
  // normally.
  try {
    (void)LocalUserWalletUtil::ConvertCostTypeToTokenType(ECostType::TIME);
    ADD_FAILURE() << "TIME converted";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot convert TIME to ETokenType"), std::string::npos);
  }
  // NT's unit does not come from its settings name "Coin", while GT's is its settings name after a
  // dollar sign.
  EXPECT_EQ(LocalUserWalletUtil::GetTokenUnitName(ETokenType::NT), "ETH");
  EXPECT_EQ(LocalUserWalletUtil::GetTokenUnitName(ETokenType::GT), "$Gold");
  EXPECT_EQ(LocalUserWalletUtil::GetNonFungibleTokenName(ENonFungibleTokenType::TACKLE), "Tackle");

  struct Case {
    ETokenType type;
    const char* value;
    const char* display;
    // Cut toward zero, not rounded: 3.5 gives 3 and -1.255 gives -1.
    const char* whole;
    const char* fraction;
  };
  // Ties go to the even digit: at 4 places 1.23455 becomes 1.2346 but 1.23445 becomes 1.2344. The
  // fraction is rounded without its whole part and keeps the sign, so -1.255 splits into -1 and
  // -0.26.
  const Case cases[] = {
      {ETokenType::GT, "1.23455", "1.2346", "1", "0.2346"},
      {ETokenType::GT, "1.23445", "1.2344", "1", "0.2344"},
      {ETokenType::NT, "2.5", "2", "2", "0"},
      {ETokenType::NT, "3.5", "4", "3", "0"},  // the fraction alone rounds to even: 0.5 -> 0
      {ETokenType::USDC, "0.125", "0.12", "0", "0.12"},
      {ETokenType::USDC, "0.135", "0.14", "0", "0.14"},
      {ETokenType::USDC, "12.3456", "12.35", "12", "0.35"},
      {ETokenType::USDC, "-1.255", "-1.26", "-1", "-0.26"},
  };
  for (const auto& c : cases) {
    const auto value = plat::Decimal::Parse(c.value);
    EXPECT_EQ(LocalUserWalletUtil::ConvertTokenToDisplayValue(c.type, value), plat::Decimal::Parse(c.display)) << c.value;
    // The two parts need not add up to the display value: 3.5 NT displays as 4 but splits into 3
    // and 0.
    const auto [whole, fraction] = LocalUserWalletUtil::ConvertTokenToDisplayValueDecimalPlacesOnly(c.type, value);
    EXPECT_EQ(whole, plat::Decimal::Parse(c.whole)) << c.value;
    EXPECT_EQ(fraction, plat::Decimal::Parse(c.fraction)) << c.value;
  }
  // A type without a settings row throws even for zero; no default precision is used.
  EXPECT_THROW((void)LocalUserWalletUtil::ConvertTokenToDisplayValue(ETokenType::UT, plat::Decimal()), std::out_of_range);
}

}  // namespace
}  // namespace nerolu
