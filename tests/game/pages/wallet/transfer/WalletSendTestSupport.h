/*
 * Puts the two send pages on top of a running wallet layer and gives tests the means to drive them
 * and to check the outcome. Setup runs from the wallet layer through the assets and the scope to
 * the pages, because each stage uses objects of the one before. A test fills tokenModel or
 * nftModel, opens a page, types and taps; pages and test share these models through the scope.
 * Scripted actions and the base view record what the pages ask for, while the balance and owner
 * readers query the chain directly, so results are not judged by the wallet's own figures.
 */
#pragma once
// The send sub-pages' tests: the wallet tab's fixture (the wallet layer over the local
// chain, the local game server, the client's dialogs) with the two sub-pages instantiated
// from the wallet page's own template under an overlay controller and a recording base
// view, in a scope that holds the wallet tab's view model, the two shared view models,
// the QR reader and the dialogs' own view models. The verification dialog and the status
// query are scripted; the confirmation and submitted dialogs are the client's.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/device/qr/QRCodeReader.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "platform/image/ImageCodec.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "game/pages/wallet/IUIWalletV2TopSubPageOverlayBasePage.h"
#include "game/pages/wallet/UIWalletV2TopSubPageOverlayController.h"
#include "game/pages/wallet/subpages/transfernft/UIWalletV2WalletTransferNft.h"
#include "game/pages/wallet/subpages/transfernft/UIWalletV2WalletTransferNftTop.h"
#include "game/pages/wallet/subpages/transfernft/UIWalletV2WalletTransferNftViewModel.h"
#include "game/pages/wallet/subpages/transfertoken/UIWalletV2WalletTransferToken.h"
#include "game/pages/wallet/subpages/transfertoken/UIWalletV2WalletTransferTokenTop.h"
#include "game/pages/wallet/subpages/transfertoken/UIWalletV2WalletTransferTokenViewModel.h"
#include "game/ui/controls/input/InputFieldValidator.h"
#include "game/ui/controls/input/UIInputField.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialogViewModel.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/image/WebCamTexture.h"
#include "platform/native/DevicePermissions.h"
#include "platform/native/NativeBridge.h"
#include "platform/ui/graphic/Image.h"
#include "tests/framework/device/QRCodeTestFrames.h"
#include "tests/game/pages/wallet/wallettab/WalletTabTestSupport.h"

namespace nerolu::test {

/// The wallet tab under the sub-pages: records each return.
class SendRecordingBase final : public plat::Cloneable<SendRecordingBase>, public IUIWalletV2TopSubPageOverlayBasePage {
 public:
  // Finishes at once and ignores the passed value, so closing a page never waits for the base
  // view. The id is what the tests compare.
  plat::Task<> ReturnOverlayPageToBasePageAsync(int overlayPageId, std::any, plat::CancellationToken) override {
    returns.push_back(overlayPageId);
    return plat::Task<>::CompletedTask();
  }
  // Page ids in the order of the returns. The list is not cleared between openings, so a test that
  // closes several pages looks at its growth or its last entry.
  std::vector<int> returns;
};

/// The wallet tab's tokens, and every NFT kind the game sends (one contract here).
inline const char* const kWalletSendSettings = R"({
  "updateIntervalSec": 5,
  "supportTokenList": [
    {"tokenName": "Util Token", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
    {"tokenName": "Game Token", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
    {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4, "isNative": true}
  ],
  "supportNftList": [
    {"tokenName": "Tackle", "tokenType": "TACKLE", "contractKind": "TACKLE"},
    {"tokenName": "Tackle Box", "tokenType": "TACKLE_BOX", "contractKind": "TACKLE_BOX"},
    {"tokenName": "Item", "tokenType": "ITEM", "contractKind": "ITEM"}
  ]
})";

class WalletSendFixture : public WalletTabFixture {
 protected:
  // Starts from WalletPageFixture's setup and launches the wallet layer itself, so that the
  // settings above, with their three NFT kinds, are the ones in force.
  void SetUp() override {
    WalletPageFixture::SetUp();
    StartWalletLayer(kWalletSendSettings);
    // A fatal assertion inside a called function leaves that function only, so the failure has to
    // be looked for here before building on a layer that did not start.
    if (HasFatalFailure()) return;
    // Permissions and cameras are set through static calls, so they outlive a single test and must
    // be put back before this one.
    plat::native::NativeBridge::Reset();
    plat::native::DevicePermissions::Reset();
    plat::WebCamTexture::ResetDevices();
    SetChain(ChangeColorChainEnum::NoChain);
    // The recipient of the sends. Account 0 is the sender whose balances the pages show.
    second = WalletTabChain().Account(1);
    // The coins' icons, which the token button shows.
    const std::string local(AssetLoader::LocalAssetRootDir);
    // 4 by 4 pixels of 4 bytes make 64 bytes. The icons need only be readable pictures, so one
    // small image serves all the files, and they are written before the loader starts.
    const std::vector<std::uint8_t> rgba(4 * 4 * 4, 0x7F);
    const auto png = plat::EncodePng(4, 4, rgba);
    for (const char* file : {"common_icon_coin_zavo.png", "common_icon_coin_nrlu.png", "common_icon_coin_native.png",
                             "common_icon_coin_usdc.png"})
      Put(local + "/Common/Texture/Common/" + file, std::string(png.begin(), png.end()));
    loaderObject = plat::GameObject::Create("Loader");
    assetLoader = loaderObject->AddComponent<AssetLoader>();
    auto loaderStarted = assetLoader->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(loaderStarted);
    assets = std::make_unique<AssetUtil>(assetLoader);
    // A child of the wallet layer's scope, so whatever is not registered here is looked up in the
    // parent.
    sendScope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
        "SendScope", scope, [this](plat::di::ContainerBuilder& builder) {
          builder
              .Register<UIWalletV2WalletTopViewModel>(
                  [](plat::di::IObjectResolver& r) { return UIWalletV2WalletTopViewModel::Create(r); })
              .AsSelf();
          // The dialogs read the root scope's models: the tab fills those.
          builder.RegisterInstance(Model<UIConfirmTransferTokenDialogViewModel>());
          builder.RegisterInstance(Model<UIConfirmTransferNFTDialogViewModel>());
          builder.RegisterInstance(Model<UITransactionSubmitDialogViewModel>());
          builder.RegisterInstance(Model<UIAuthenticationDialogViewModel>());
          // Registered as existing objects, so a value that a test writes into these members is
          // seen by the pages at once, and the other way round.
          builder.RegisterInstance(tokenModel);
          builder.RegisterInstance(nftModel);
          builder.RegisterInstance(reader);
        });
    // The factory above runs on this request. Keeping the result lets tests ask for fee estimates
    // and reach the token picker's model.
    walletTop = sendScope->container()->Resolve<UIWalletV2WalletTopViewModel>();

    tab = plat::GameObject::CreateUI("WalletTab");
    base = plat::GameObject::CreateUI("Base", tab.get())->AddComponent<SendRecordingBase>();
    nftTop = SubPageFromTemplate("TransferNft")->GetComponent<UIWalletV2WalletTransferNftTop>();
    tokenTop = SubPageFromTemplate("TransferToken")->GetComponent<UIWalletV2WalletTransferTokenTop>();
    ASSERT_TRUE(nftTop && tokenTop);
    // The controller refers to its pages by path, so the base view and both sub-pages are placed
    // under the tab first, with the names used below.
    controller = tab->AddComponent<UIWalletV2TopSubPageOverlayController>();
    controller->basePage.SetPath("Base");
    // The order in this list gives the page ids: TransferNft is 0 and TransferToken is 1.
    // OpenSubPage and the checks on the recorded returns depend on it.
    for (const char* name : {"TransferNft", "TransferToken"}) {
      controller->overlayPageList.emplace_back();
      controller->overlayPageList.back().SetPath(name);
    }
    // The pages were copied from a template and not built by the container, so their dependencies
    // are handed to them explicitly, before a test can open them.
    nftTop->Inject(*sendScope->container());
    tokenTop->Inject(*sendScope->container());
    tokenForm = tokenTop->walletTransferToken.Get(*tokenTop);
    nftForm = nftTop->walletWalletTransferNft.Get(*nftTop);
    ASSERT_TRUE(tokenForm && nftForm);
    // Each form gets its own set of actions, so a test that replaces a dialog on one form leaves
    // the other as scripted.
    for (UIWalletV2WalletSendForm* form : {static_cast<UIWalletV2WalletSendForm*>(tokenForm.get()),
                                           static_cast<UIWalletV2WalletSendForm*>(nftForm.get())})
      form->actions = Scripted();
  }
  // GoogleTest calls this even when setup stopped at a fatal assertion, so the objects made along
  // the way may be null and are checked before use.
  void TearDown() override {
    // The reader goes first, while the pages and the camera it may be working with still exist.
    if (reader) reader->Dispose();
    if (tab) plat::Object::DestroyImmediate(tab.get());
    // It was built on the loader, so it is released before the loader's object is destroyed.
    assets.reset();
    if (loaderObject) plat::Object::DestroyImmediate(loaderObject.get());
    sendScope.reset();
    walletTop.reset();
    plat::native::NativeBridge::Reset();
    plat::native::DevicePermissions::Reset();
    plat::WebCamTexture::ResetDevices();
    WalletTabFixture::TearDown();
  }

  /// The sub-page of that name as the wallet page's template holds it, under the tab.
  std::shared_ptr<plat::GameObject> SubPageFromTemplate(const std::string& name) {
    std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / "Game/UI/UIWalletV2Top.prefab");
    const nlohmann::json page = nlohmann::json::parse(in);
    const nlohmann::json* node = &page;
    // Descends one level per name, as in Tops, WalletOverlay, TransferToken. The pointer stays
    // inside the parsed document, so nothing is copied on the way.
    for (const std::string& step : std::vector<std::string>{"Tops", "WalletOverlay", name}) {
      const nlohmann::json* next = nullptr;
      if (const auto children = node->find("children"); children != node->end())
        for (const auto& child : *children)
          if (child.value("name", "") == step) next = &child;
      // A missing step is reported and a bare object is returned, since the caller uses the result
      // without a null check. The component it then asks for is absent, and the assertion in the
      // setup ends the test there.
      if (!next) {
        ADD_FAILURE() << "the template has no " << step;
        return plat::GameObject::CreateUI(name, tab.get());
      }
      node = next;
    }
    Put("Tests/" + name + ".prefab", *node);
    auto handle = store.LoadAsset<plat::GameObject>("Tests/" + name + ".prefab");
    EXPECT_EQ(handle.Status(), plat::AsyncOperationStatus::Succeeded) << name;
    auto copy = plat::GameObject::Instantiate(*handle.Result(), &tab->transform());
    // The controller finds its pages by these names, so an altered name on the copy would leave
    // the page out of its reach.
    copy->set_name(name);  // as the page's own object, not a copy's name
    return copy;
  }

  /// The verification dialog passes at once (or waits for `authHold`, then reports
  /// `authOutcome`); the status query is recorded; the dialogs otherwise the client's.
  WalletSendActions Scripted() {
    // Starts from the game's own actions and replaces two of them, so the confirmation and
    // submitted dialogs stay real unless a test overrides them.
    WalletSendActions actions = WalletSendActions::Game();
    actions.OpenAuthenticationDialogAsync = [this](plat::CancellationToken) {
      // Counted before the hold is looked at, so a test can see that the verification has opened
      // while it is still pending.
      ++authOpens;
      // A held verification does not report a correct passcode by itself. The test that holds it
      // decides which callback to make and which result to set.
      if (authHold) return authHold->GetTask();
      const auto model = Model<UIAuthenticationDialogViewModel>();
      // The callback comes before the result, so whatever the form does on a correct passcode has
      // happened by the time the dialog reports success.
      if (model->OnCorrectPasscode) model->OnCorrectPasscode();
      return plat::Task<std::int64_t>::FromResult(kiv::Kiv::H("Success"));
    };
    actions.TryUpdateTransactionStatusAsync = [this](std::string hash, plat::CancellationToken) {
      queried.push_back(std::move(hash));
      return plat::Task<>::CompletedTask();
    };
    return actions;
  }

  // Opens page 1 for tokens or page 0 for the NFT and returns when the form is ready for input, or
  // records a failure after the time limit.
  void OpenSubPage(int id) {
    controller->OpenOverlayPage(id);
    // The same form is held in two ways: as a component to reach its object, and below as the
    // common form class to ask whether it is loading.
    const auto form = id == 1 ? std::static_pointer_cast<plat::Component>(tokenForm)
                              : std::static_pointer_cast<plat::Component>(nftForm);
    const auto* sendForm = id == 1 ? static_cast<UIWalletV2WalletSendForm*>(tokenForm.get())
                                   : static_cast<UIWalletV2WalletSendForm*>(nftForm.get());
    // No single condition is enough: the overlay may be gone while the form still reads balances,
    // and a form can be active itself under a page that is hidden. activeInHierarchy covers the
    // parents too.
    ASSERT_TRUE(RunUntil(
        [&] { return LoadingCount() == 0 && !sendForm->IsLoading() && form->gameObject().activeInHierarchy(); }, 20000))
        << "loading " << LoadingCount() << ", form shown " << form->gameObject().activeSelf() << ", page shown "
        << form->gameObject().transform().parent()->gameObject().activeSelf() << ", failures " << failures.size();
    // Exceptions from background tasks are kept as pointers. Rethrowing is the way to get at their
    // text, and the failure is then recorded without ending the loop.
    for (const auto& failure : failures) {
      try {
        std::rethrow_exception(failure);
      } catch (const std::exception& e) {
        ADD_FAILURE() << "a task failed: " << e.what();
      }
    }
  }
  // Sets the text on the inner input control. A missing field is a fatal failure of this helper,
  // so the null is not dereferenced.
  static void Type(const std::shared_ptr<UIInputField>& field, const std::string& text) {
    ASSERT_TRUE(field && field->InputField());
    field->InputField()->set_text(text);
  }
  static std::string TextOf(const std::shared_ptr<UIInputField>& field) {
    // The placeholder keeps a missing field apart from an empty one, which matters where a test
    // expects an empty text.
    return field && field->InputField() ? field->InputField()->text() : std::string("<no field>");
  }
  /// Whether the field's check shows an error (its background in the error colour).
  static bool ShowsError(const std::shared_ptr<UIInputField>& field) {
    // The colour is the visible result of the last check, so this reports an old state until the
    // form's check has run again. A field without validator or background counts as showing no
    // error.
    const auto validator = field ? field->Validator() : nullptr;
    const auto background = validator ? validator->bgImage.Get(*validator) : nullptr;
    return background && background->color() == InputFieldValidator::ErrorBgColor;
  }
  // Being shown is not enough, as a button may not take taps yet. The wait covers both, and the
  // tap itself must succeed too.
  void PressWhenShown(const std::string& key, const std::string& path) {
    ASSERT_TRUE(RunUntil([&] { return IsShown(key) && IsInteractable(key, path); }, 20000)) << key << ": " << path;
    ASSERT_TRUE(Tap(key, path)) << key << ": " << path;
  }

  /// `account`'s balance of an ERC-20 token, in whole units of the token's decimals.
  static plat::Decimal Erc20Of(const std::string& contract, const std::string& account) {
    auto& chain = WalletTabChain();
    // The raw balance comes back in base units, so the contract is also asked for its number of
    // decimals instead of assuming one.
    const auto reply = chain.Request({{"op", "call"},
                                      {"to", contract},
                                      {"signature", "balanceOf(address) view returns (uint256)"},
                                      {"args", {account}}});
    const auto decimals = chain.Request({{"op", "call"},
                                         {"to", contract},
                                         {"signature", "decimals() view returns (uint8)"},
                                         {"args", nlohmann::json::array()}});
    // The reply may carry the number as a JSON string or as a plain number. Both end up as text
    // here, without the quotes that dump() would leave on a string.
    const auto& places = decimals.at("result").at(0);
    const int count = std::stoi(places.is_string() ? places.get<std::string>() : places.dump());
    plat::Decimal unit(1);
    // Six decimals give 1000000, so a raw balance of 250000 becomes 0.25.
    for (int i = 0; i < count; ++i) unit = unit * plat::Decimal(10);
    return plat::Decimal::Parse(reply.at("result").at(0).get<std::string>()) / unit;
  }
  static plat::Decimal NativeOf(const std::string& account) {
    const std::string hex = WalletTabChain().Rpc("eth_getBalance", {account, "latest"}).get<std::string>();
    // 64 bits hold about 18.4 coins of 10^18 wei, which a test account may well exceed, so the sum
    // is kept in 128 bits.
    unsigned __int128 wei = 0;
    // Starts at 2 to skip the 0x. For 0x1f4 the value goes 1, then 16 + 15 = 31, then 496 + 4 =
    // 500.
    for (std::size_t i = 2; i < hex.size(); ++i) wei = wei * 16 + static_cast<unsigned>(std::stoi(hex.substr(i, 1), nullptr, 16));
    std::string digits;
    // The standard library has no conversion to text for this type, so the digits are taken off
    // from the right and put in front. The body runs once even for zero, which gives 0 and not an
    // empty text.
    do {
      digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(wei % 10)));
      wei /= 10;
    } while (wei != 0);
    return WalletTabUnits(digits);
  }
  // UT and GT are contracts with different addresses and are asked for through their balance call.
  // The remaining type is the chain's own coin, which has no contract to ask.
  static plat::Decimal BalanceOf(ETokenType type, const std::string& account) {
    auto& chain = WalletTabChain();
    switch (type) {
      case ETokenType::UT: return Erc20Of(chain.Token(), account);
      case ETokenType::GT: return Erc20Of(chain.Game().at("token").get<std::string>(), account);
      default: return NativeOf(account);
    }
  }
  static std::string OwnerOf(std::uint32_t tokenId) {
    auto& chain = WalletTabChain();
    const auto reply = chain.Request({{"op", "call"},
                                      {"to", chain.Game().at("nft").get<std::string>()},
                                      {"signature", "ownerOf(uint256) view returns (address)"},
                                      {"args", {std::to_string(tokenId)}}});
    // Lower case on both sides makes the comparison independent of the mixed-case spelling of
    // addresses.
    return WalletTabLower(reply.at("result").at(0).get<std::string>());
  }

  std::string second;
  std::shared_ptr<plat::GameObject> loaderObject;
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assets;
  // Created with the fixture, as are the two models below, so they exist before the setup
  // registers them in the scope.
  std::shared_ptr<kiv::QRCodeReader> reader = std::make_shared<kiv::QRCodeReader>();
  std::shared_ptr<UIWalletV2WalletTransferTokenViewModel> tokenModel =
      std::make_shared<UIWalletV2WalletTransferTokenViewModel>();
  std::shared_ptr<UIWalletV2WalletTransferNftViewModel> nftModel = std::make_shared<UIWalletV2WalletTransferNftViewModel>();
  std::shared_ptr<plat::di::LifetimeScope> sendScope;
  std::shared_ptr<UIWalletV2WalletTopViewModel> walletTop;
  std::shared_ptr<plat::GameObject> tab;
  std::shared_ptr<SendRecordingBase> base;
  std::shared_ptr<UIWalletV2TopSubPageOverlayController> controller;
  std::shared_ptr<UIWalletV2WalletTransferNftTop> nftTop;
  std::shared_ptr<UIWalletV2WalletTransferTokenTop> tokenTop;
  std::shared_ptr<UIWalletV2WalletTransferToken> tokenForm;
  std::shared_ptr<UIWalletV2WalletTransferNft> nftForm;
  // Openings of the verification since the fixture was made. Since it is never reset, tests with
  // several transfers compare differences or running totals.
  int authOpens = 0;
  // Empty by default, which lets the verification pass at once. A test sets it before a tap to
  // keep the dialog open.
  std::shared_ptr<plat::TaskCompletionSource<std::int64_t>> authHold;
  // Transaction hashes in the order in which their status was asked for.
  std::vector<std::string> queried;
};

}  // namespace nerolu::test
