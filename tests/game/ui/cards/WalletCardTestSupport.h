/*
 * Builds the surroundings a wallet card reads while it draws, from the bottom up: the text table
 * and the styles, then the chain, the wallet repository with its token table, the controller and
 * last the facade over it. A derived test sets its own state after SetUp and then draws cards,
 * which find texts, colours, token places and unit names through these objects. TearDown takes the
 * facades away before the objects they were built on. The time zone belongs to the whole process,
 * so it is saved first and put back at the end.
 */
#pragma once
// Shared by the wallet card tests: the card fixture with a common text table ("Today",
// "Pending", "Failed" in English and Japanese), style colours for the badges and the own
// entry, and a bound wallet facade whose token table gives UT 2 display places, GT 4, NT 0
// and USDC 2 with the chain's name ("Polygon Test"), unit names from test settings, and a
// time zone of the test's choice (restored at the end).

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/chain/EvmChainController.h"
#include "game/app/style/StyleSettings.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/settings/LocalUserWalletSettings.h"
#include "platform/engine/GameObject.h"
#include "tests/game/ui/CardTestSupport.h"

namespace nerolu::test {

// A derived fixture that overrides SetUp calls this one first, and in its own TearDown calls this
// one last, so that its additions live inside the lifetime of these objects.
class WalletCardFixture : public CardViewFixture {
 protected:
  // The five colours all differ, so a test can tell the pending state from the failed one and a
  // text colour from a badge colour. SetUp enters the same constants under the style names, which
  // makes them the expected values as well.
  static constexpr plat::Color kPendingText{0, 0, 0, 1};
  static constexpr plat::Color kPendingBadge{0.5f, 0.5f, 0.5f, 1};
  static constexpr plat::Color kFailedText{1, 1, 1, 1};
  static constexpr plat::Color kFailedBadge{1, 0, 0, 1};
  static constexpr plat::Color kOwnTint{1, 0.9f, 0.2f, 1};

  void SetUp() override {
    // Copied at once, because a later setenv may invalidate the pointer getenv returned. An empty
    // optional means that TZ was not set at all, which TearDown treats differently from an empty
    // value.
    if (const char* old = std::getenv("TZ")) savedZone_ = old;
    nlohmann::json common;
    common["Today"] = {{"en-US", "Today"}, {"ja", "今日"}};
    common["Pending"] = {{"en-US", "Pending"}, {"ja", "処理中"}};
    common["Failed"] = {{"en-US", "Failed"}, {"ja", "失敗"}};
    // Written before the controller is started below. The file's name, the table's "name" entry
    // and the two controller fields all have to say CommonString.
    Put("Localization/CommonString.json", nlohmann::json{{"name", "CommonString"}, {"entries", common}});
    auto object = plat::GameObject::Create("Localization");
    localizeController = object->AddComponent<kiv::LocalizeController>();
    localizeController->commonTableName = "CommonString";
    localizeController->commonLocalizeStringTables = {plat::TableReference::ByName("CommonString")};
    localizeFacade = std::make_unique<kiv::KivLocalize>(localizeController);
    styles = root->AddComponent<StyleSettingsRepository>();
    // The failed badge takes its background from the image list under "TextErrorColor", while its
    // lettering comes from the text list under "TextWhiteColor". Moving an entry to the other list
    // changes what the lookup finds.
    styles->imgColorStyleSettings.colorStyleSettingList = {
        {"GrayHeaderColor", kPendingBadge}, {"TextErrorColor", kFailedBadge}, {"RankingYourBgColor", kOwnTint}};
    styles->textColorStyleSettings.colorStyleSettingList = {{"TextMainColor", kPendingText}, {"TextWhiteColor", kFailedText}};
    Start(localizeController, styles);
    style = std::make_unique<Style>(styles);
    SelectLocale("en-US");

    chainObject = plat::GameObject::Create("Chain");
    chain = chainObject->AddComponent<kiv::EvmChainController>();
    auto chainSettings = std::make_shared<kiv::EvmChainSettings>();
    chainSettings->chainName = "polygon";
    // The display name, not the chain name, is what a token card puts in brackets, as in "USD Coin
    // (Polygon Test)".
    chainSettings->chainDisplayName = "Polygon Test";
    chain->CurrentChainSettings = chainSettings;
    walletRepository = std::make_shared<LocalUserWalletRepository>(chain, nullptr);
    walletRepository->InitCommon(std::make_shared<const WalletSettings>(WalletSettings::FromJson(R"({
      "supportTokenList": [
        {"tokenName": "Nerolu Utility", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
        {"tokenName": "Nerolu Gold", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
        {"tokenName": "POL", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 0},
        {"tokenName": "USD Coin", "tokenType": "USDC", "contractKind": "USDC", "decimalPlacesNum": 2,
         "isDisplayWidthChainName": true}
      ]})")));
    walletObject = plat::GameObject::Create("Wallet");
    walletController = walletObject->AddComponent<LocalUserWalletController>();
    walletCache = walletObject->AddComponent<LocalUserWalletCacheController>();
    walletController->Inject(walletRepository, nullptr);
    wallet = std::make_unique<LocalUserWalletUtil>(walletController, walletCache);
    LocalUserWalletUtil::SetTokenUnitNames({{"UT", "NUT"}, {"GT", "NRLU"}, {"NT", "POL"}, {"USDC", "USDC"}});
  }
  void TearDown() override {
    wallet.reset();
    style.reset();
    plat::Object::DestroyImmediate(walletObject.get());
    plat::Object::DestroyImmediate(chainObject.get());
    if (savedZone_) setenv("TZ", savedZone_->c_str(), 1);
    else unsetenv("TZ");
    // The C library keeps the zone it read earlier; this makes it take up the restored TZ before
    // another test converts a time.
    tzset();
    CardViewFixture::TearDown();
  }
  static void SetZone(const char* posixZone) {
    setenv("TZ", posixZone, 1);
    tzset();
  }

  std::shared_ptr<StyleSettingsRepository> styles;
  std::unique_ptr<Style> style;
  std::shared_ptr<plat::GameObject> chainObject, walletObject;
  std::shared_ptr<kiv::EvmChainController> chain;
  std::shared_ptr<LocalUserWalletRepository> walletRepository;
  std::shared_ptr<LocalUserWalletController> walletController;
  std::shared_ptr<LocalUserWalletCacheController> walletCache;
  std::unique_ptr<LocalUserWalletUtil> wallet;

 private:
  std::optional<std::string> savedZone_;
};

}  // namespace nerolu::test
