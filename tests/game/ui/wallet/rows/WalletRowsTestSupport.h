/*
 * Builds a small working game around a wallet part before each test and takes it down afterwards.
 * SetUp writes tables, templates and icons into the test's asset root, creates the chain, wallet
 * and loader objects with their controllers, and puts the facades on top. A test then makes its
 * part with Instantiate, drives it with Run and finds inner objects with At. Between draws it can
 * change the chain kind or the feature switches, which the parts pick up at their next draw.
 * TearDown undoes the shared chain source and the facades before the objects they lean on.
 */
#pragma once
// Shared by the wallet holdings parts' tests: the card fixture (a view updater that redraws
// models marked changed after a frame) with the common texts of the pull-downs, the two tab
// colours, the wallet's token table (UT 2 display places, GT 4, NT 0, USDC 2), a chain kind
// of the test's choice, the server's feature switches, the asset loader (token icons and
// NFT-kind icons) and the parts' templates copied from the client's assets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/chain/EvmChainController.h"
#include "framework/core/util/Kiv.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/version/VersionInfo.h"
#include "game/protocol/AccountRecords.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/settings/LocalUserWalletSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "tests/game/ui/CardTestSupport.h"

namespace nerolu::test {

class WalletRowsFixture : public CardViewFixture {
 protected:
  // Opaque black and mid grey, unlike each other so that a test can tell which of the two a text
  // took. SetUp files them under the style names TextMainColor and TextSub1Color.
  static constexpr plat::Color kSelectedText{0, 0, 0, 1};
  static constexpr plat::Color kOtherText{0.5f, 0.5f, 0.5f, 1};

  void SetUp() override {
    GameUIComponentRegistry::RegisterAll();
    nlohmann::json common;
    common["Tackles"] = {{"en-US", "Tackles"}};
    common["Capsules"] = {{"en-US", "Capsules"}};
    common["Item"] = {{"en-US", "Items"}};
    // The table's name has to agree in the file, in the controller's commonTableName and in its
    // table reference. The file is written before the controller starts.
    Put("Localization/CommonString.json", nlohmann::json{{"name", "CommonString"}, {"entries", common}});
    auto object = plat::GameObject::Create("Localization");
    localizeController = object->AddComponent<kiv::LocalizeController>();
    localizeController->commonTableName = "CommonString";
    localizeController->commonLocalizeStringTables = {plat::TableReference::ByName("CommonString")};
    localizeFacade = std::make_unique<kiv::KivLocalize>(localizeController);
    styles = root->AddComponent<StyleSettingsRepository>();
    styles->textColorStyleSettings.colorStyleSettingList = {{"TextMainColor", kSelectedText}, {"TextSub1Color", kOtherText}};
    Start(localizeController, styles);
    style = std::make_unique<Style>(styles);
    SelectLocale("en-US");

    chainObject = plat::GameObject::Create("Chain");
    chain = chainObject->AddComponent<kiv::EvmChainController>();
    auto chainSettings = std::make_shared<kiv::EvmChainSettings>();
    chainSettings->chainName = "polygon";
    chainSettings->chainDisplayName = "Polygon Test";
    chain->CurrentChainSettings = chainSettings;
    walletRepository = std::make_shared<LocalUserWalletRepository>(chain, nullptr);
    // These display places decide the texts the row tests expect: with 2 for UT, 2.345 reads 2.34,
    // and with 0 for NT, 2.5 reads 2. A change here means new expected values there.
    walletRepository->InitCommon(std::make_shared<const WalletSettings>(WalletSettings::FromJson(R"({
      "supportTokenList": [
        {"tokenName": "Nerolu Utility", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
        {"tokenName": "Nerolu Gold", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
        {"tokenName": "POL", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 0},
        {"tokenName": "USD Coin", "tokenType": "USDC", "contractKind": "USDC", "decimalPlacesNum": 2}
      ]})")));
    walletObject = plat::GameObject::Create("Wallet");
    walletController = walletObject->AddComponent<LocalUserWalletController>();
    walletCache = walletObject->AddComponent<LocalUserWalletCacheController>();
    walletController->Inject(walletRepository, nullptr);
    wallet = std::make_unique<LocalUserWalletUtil>(walletController, walletCache);
    // Registered with ProjectUtil itself and not with an object of the fixture, and it captures
    // `this`. It reads chainKind at each call, so a test may assign that field at any time.
    ProjectUtil::SetCurrentChainKindSource([this] { return std::optional<ChangeColorChainEnum>(chainKind); });

    for (const char* address : {"Game/UI/Parts/Wallet/UIDisplayToken.prefab", "Game/UI/Parts/Wallet/UIBridgeToken.prefab",
                                "Game/UI/Parts/Wallet/UITransferNFTPullDown.prefab",
                                "Game/UI/Parts/Wallet/UISwitchingDisplayOfTokenAndNFT.prefab",
                                "Game/UI/Parts/Wallet/UITokenSelectButton.prefab", "Game/UI/List/UIWalletHaveNftList.prefab"})
      CopyAsset(address);
    const std::string local(AssetLoader::LocalAssetRootDir);
    for (const char* icon : {"TacklesNftIcon", "CapsulesNftIcon", "SquidsNftIcon"})
      CopyAsset(local + "/Common/NFTIcon/" + icon + ".template");
    // 4 by 4 pixels with four channels make 64 bytes, which has to match the size given to the
    // encoder. The icons share one picture; only their file names differ.
    const std::vector<std::uint8_t> rgba(4 * 4 * 4, 0x7F);
    const auto png = plat::EncodePng(4, 4, rgba);
    for (const char* file : {"common_icon_coin_zavo.png", "common_icon_coin_nrlu.png", "common_icon_coin_native.png",
                             "common_icon_coin_usdc.png"})
      Put(local + "/Common/Texture/Common/" + file, std::string(png.begin(), png.end()));
    loaderObject = plat::GameObject::Create("Loader");
    assetLoader = loaderObject->AddComponent<AssetLoader>();
    // Started after the templates and icons are written, and run to its end, so the asset facade
    // below gets a loader that is ready.
    auto started = assetLoader->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(started);
    assets = std::make_unique<AssetUtil>(assetLoader);
  }
  void TearDown() override {
    // Comes first because the source points into this fixture and would outlive it. Then the
    // facades go, then the objects whose controllers they use, and the base class last.
    ProjectUtil::SetCurrentChainKindSource(nullptr);
    versionFacade.Dispose();
    assets.reset();
    wallet.reset();
    style.reset();
    plat::Object::DestroyImmediate(walletObject.get());
    plat::Object::DestroyImmediate(chainObject.get());
    plat::Object::DestroyImmediate(loaderObject.get());
    CardViewFixture::TearDown();
  }

  /// Copies a file of the client's assets to the same address of the test's asset root.
  void CopyAsset(const std::string& address) {
    std::ifstream in(std::filesystem::path(NEROLU_ASSETS_DIR) / address, std::ios::binary);
    // On a missing file this leaves only CopyAsset: SetUp goes on with the next address, and the
    // test is marked as failed with the address named.
    ASSERT_TRUE(in) << address;
    Put(address, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  void SetFeatures(const std::vector<std::string>& features) {
    // Made an array explicitly, so that an empty list is written as [] and not as null. Each call
    // passes a whole new list, so {} turns all switches off.
    nlohmann::json names = nlohmann::json::array();
    for (const auto& feature : features) names.push_back(feature);
    versions->Domain()->SetVersionInfo(GetVersionApiResult::ReadJsonText(nlohmann::json{{"versions", {{"features", names}}}}.dump()));
  }
  /// A copy of the template at `address`, under `parent` when given; its component T.
  template <class T>
  std::shared_ptr<T> Instantiate(const std::string& address, plat::Transform* parent = nullptr) {
    auto load = kiv::AddressableController::LoadAssetAsync<plat::GameObject>(address, {});
    auto handle = engine.RunUntilComplete(load);
    // An assertion can't be used in a function that returns a value, so a failed load is reported
    // here and the code goes on to the copy.
    EXPECT_EQ(handle.Status(), plat::AsyncOperationStatus::Succeeded) << address;
    return kiv::Kiv::InstantiatePrefab<T>(handle.Result(), parent);
  }
  // Takes a reference, so the caller must keep the task in a named local; a temporary would not
  // bind.
  void Run(plat::Task<>& task) { engine.RunUntilComplete(task); }
  /// The component T on the object at `path` below `from`.
  template <class T>
  static std::shared_ptr<T> At(const plat::Component& from, const std::string& path) {
    const plat::Transform* found = &from.transform();
    std::istringstream steps(path);
    // Goes down one child per step, "A/B" being child B of child A, and stops at the first name
    // not found, which gives null. An empty path takes no step and looks on `from` itself.
    for (std::string step; found && std::getline(steps, step, '/');) found = found->Find(step);
    return found ? found->gameObject().template GetComponent<T>() : nullptr;
  }

  ChangeColorChainEnum chainKind = ChangeColorChainEnum::Polygon;
  // Must stay above versionFacade, which is built from it: members are initialised in the order
  // they are declared.
  std::shared_ptr<VersionInfoService> versions = std::make_shared<VersionInfoService>();
  VersionInfoUtil versionFacade{versions};
  std::shared_ptr<StyleSettingsRepository> styles;
  std::unique_ptr<Style> style;
  // Kept so that TearDown can destroy them; the controllers below are components on these objects.
  std::shared_ptr<plat::GameObject> chainObject, walletObject, loaderObject;
  std::shared_ptr<kiv::EvmChainController> chain;
  std::shared_ptr<LocalUserWalletRepository> walletRepository;
  std::shared_ptr<LocalUserWalletController> walletController;
  std::shared_ptr<LocalUserWalletCacheController> walletCache;
  std::unique_ptr<LocalUserWalletUtil> wallet;
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assets;
};

}  // namespace nerolu::test
