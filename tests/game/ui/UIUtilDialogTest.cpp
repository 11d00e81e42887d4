// The facade's 72 dialog openings, from one table, against the landed dialog provider over
// settings that register every key with a template of the dialog's class: the calls each
// view sees (initialisation kind, then the opening, with the caller's token), the close
// results handed back unchanged, 0 with no provider, after Dispose, with the provider's
// object destroyed and for cancellations; keys checked against an independent FNV-1 64 and
// against python3's. A cancellation at any frame of an opening (fetch, initialisation, open
// animation, wait) answers 0; a key the settings do not list fails the fetching members and
// answers "Cancel" for the others. Then OpenDialogAsync, which opens the view by itself and
// passes every failure on.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "game/ui/dialog/auth/UIAuthenticationDialog.h"
#include "game/ui/dialog/auth/UIBiometricAuthenticationDialog.h"
#include "game/ui/dialog/auth/UIGoogleAuthenticatorDialog.h"
#include "game/ui/dialog/login/UILoginDialog.h"
#include "game/ui/dialog/avatar/UIAvatarSelectDialog.h"
#include "game/ui/dialog/bridge/UIBridgeTokenDialog.h"
#include "game/ui/dialog/bridge/UIConfirmBridgeTokenDialog.h"
#include "game/ui/dialog/community/UICommunityJoinDialog.h"
#include "game/ui/dialog/community/UICommunityLeaveDialog.h"
#include "game/ui/dialog/craft/UIAvatarCraftDialog.h"
#include "game/ui/dialog/craft/UICapsuleCraftDialog.h"
#include "game/ui/dialog/craft/UIItemCraftDialog.h"
#include "game/ui/dialog/craft/UITokenCraftDialog.h"
#include "game/ui/dialog/deck/UIAddNewZoneDialog.h"
#include "game/ui/dialog/document/UICreditsDialog.h"
#include "game/ui/dialog/document/UIExternalLinkDialog.h"
#include "game/ui/dialog/document/UIPrivacyPolicyDialog.h"
#include "game/ui/dialog/document/UITermsOfUseDialog.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialog.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialog.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialog.h"
#include "game/ui/dialog/market/UIMarketPurchaseDialog.h"
#include "game/ui/dialog/market/UIRevokeTackleSellDialog.h"
#include "game/ui/dialog/market/UISaleOfExhibitDialog.h"
#include "game/ui/dialog/market/UITMarketBuyDialog.h"
#include "game/ui/dialog/market/UITackleSellDialog.h"
#include "game/ui/dialog/news/UINewsDialog.h"
#include "game/ui/dialog/result/UIResultDialog.h"
#include "game/ui/dialog/settings/UILanguageSettingDialog.h"
#include "game/ui/dialog/settings/UIPerformanceSettingDialog.h"
#include "game/ui/dialog/settings/UIVolumeSettingDialog.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialog.h"
#include "game/ui/dialog/shop/UIBuyZavoDialog.h"
#include "game/ui/dialog/shop/UITShopBuyDialog.h"
#include "game/ui/dialog/swap/UIConfirmSwapDialog.h"
#include "game/ui/dialog/swap/UISlippageToleranceDialog.h"
#include "game/ui/dialog/swap/UISwapTokenSelectDialog.h"
#include "game/ui/dialog/system/UICacheClearDialog.h"
#include "game/ui/dialog/system/UIDeleteAccountDialog.h"
#include "game/ui/dialog/system/UIDownloadStartConfirmationDialog.h"
#include "game/ui/dialog/system/UIForcedUpdateDialog.h"
#include "game/ui/dialog/system/UIMaintenanceDialog.h"
#include "game/ui/dialog/system/UISelectDialog.h"
#include "game/ui/dialog/tackle/UIRepairDialog.h"
#include "game/ui/dialog/tackle/UITackleAddPointDialog.h"
#include "game/ui/dialog/tackle/UITackleBoostDialog.h"
#include "game/ui/dialog/tackle/UITackleLevelUpDialog.h"
#include "game/ui/dialog/tackle/UITacklePowerUpDialog.h"
#include "game/ui/dialog/tackle/UIUnlockDialog.h"
#include "game/ui/dialog/tips/UITipsDialog.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialog.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialog.h"
#include "game/ui/dialog/transfer/UITransferNFTDialog.h"
#include "game/ui/dialog/transfer/UITransferTokenDialog.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialog.h"
#include "game/ui/dialog/wallet/UINoWalletDialog.h"
#include "game/ui/dialog/wallet/UIReceiveWalletDialog.h"
#include "game/ui/dialog/wallet/UIRecoveryPhraseErrorDialog.h"
#include "game/ui/dialog/wallet/UISaveRecoveryPhraseDialog.h"
#include "game/ui/dialog/wallet/UITransactionHistoryDialog.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialog.h"
#include "game/ui/dialog/wallet/UIWalletFatalErrorDialog.h"
#include "game/ui/dialog/whale/UIWhaleAppearanceDialog.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/facade/UIUtilRegistrations.h"
#include "game/ui/sortfilter/dialogs/SortFilterDialogs.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace nerolu {
namespace {

/// FNV-1 64 over the UTF-16LE bytes of an ASCII name, written out here on its own.
std::int64_t DialogKeyFnv1(const std::string& name) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : name) {
    // The zero is the high byte of a UTF-16 unit, so 'T' (0x54) goes in as 54 00 and "Tips" takes
    // eight rounds. Leaving it out would hash plain ASCII and match none of the keys.
    for (const std::uint8_t byte : {static_cast<std::uint8_t>(c), std::uint8_t{0}}) {
      // The multiplication comes first, as FNV-1 demands; swapping it with the xor gives FNV-1a
      // and other values. Overflow is intended and well defined, because the type is unsigned.
      hash *= 0x100000001b3ULL;
      hash ^= byte;
    }
  }
  // The provider's map is keyed by signed numbers, so a hash of 2^63 or more turns negative with
  // the same bits. The Python script further down does this conversion by hand.
  return static_cast<std::int64_t>(hash);
}

// Tells how a member reaches its view. kStandard members log InitializeAsync and then OpenAsync,
// and kSyncInit logs Initialize in place of the first. kNoFetch members log OpenAsync alone and
// also differ on a key the settings lack: they answer "Cancel" where the other two kinds fail.
enum DialogCase { kStandard, kSyncInit, kNoFetch };

// open is a plain function pointer, so a row can only hold a member that takes just the token, or
// a lambda without captures. The results are names, not numbers; the tests hash them with
// kiv::Kiv::H to get the value a close passes back.
struct DialogMember {
  plat::Task<std::int64_t> (*open)(plat::CancellationToken);
  const char* className;
  const char* keyName;
  DialogCase mode;
  std::vector<const char*> results;
};

// SetUp and the tests loop over this one list, so a row added here is covered by them at once, but
// the asserted count of 72 has to change with it. Keys do not always follow the member's name:
// OpenAddPointDialogAsync runs under "TackleAddPoint". Most rows close with Decision or Cancel;
// Authentication, for one, has Success and Failed, and CacheClear has a single result.
const std::vector<DialogMember>& DialogMembers() {
  static const std::vector<DialogMember> members{
    {&UIUtil::OpenSortFilterTackleListDialogAsync, "UISortFilterTackleListDialog", "SortFilterTackleList", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenSortFilterZavoListDialogAsync, "UISortFilterZavoListDialog", "SortFilterZavoList", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenSortFilterMarketTackleListDialogAsync, "UISortFilterMarketTackleListDialog", "SortFilterMarketTackleList", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenSortFilterOtherListDialogAsync, "UISortFilterOtherListDialog", "SortFilterOtherList", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenSortFilterTokenCraftListDialogAsync, "UISortFilterTokenCraftListDialog", "SortFilterTokenCraftList", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenSortFilterTackleBoxListDialogAsync, "UISortFilterTackleBoxListDialog", "SortFilterTackleBoxList", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenSortFilterItemCraftListDialogAsync, "UISortFilterItemCraftListDialog", "SortFilterItemCraftList", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenSortFilterAvatarCraftListDialogAsync, "UISortFilterAvatarCraftListDialog", "SortFilterAvatarCraftList", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenSortFilterLandListDialogAsync, "UISortFilterLandListDialog", "SortFilterLandList", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenTacklePowerUpDialogAsync, "UITacklePowerUpDialog", "TacklePowerUp", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenTackleBoostDialogAsync, "UITackleBoostDialog", "TackleBoost", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenAddPointDialogAsync, "UITackleAddPointDialog", "TackleAddPoint", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenTackleLevelUpDialogAsync, "UITackleLevelUpDialog", "TackleLevelUp", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenTShopBuyDialogAsync, "UITShopBuyDialog", "TShopBuy", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenTMarketBuyDialogAsync, "UITMarketBuyDialog", "TMarketBuy", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenTokenCraftDialogAsync, "UITokenCraftDialog", "TokenCraft", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenItemCraftDialogAsync, "UIItemCraftDialog", "ItemCraft", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenAvatarSelectDialogAsync, "UIAvatarSelectDialog", "AvatarSelect", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenConfirmTackleSellDialogAsync, "UIConfirmTackleSellDialog", "ConfirmTackleSell", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenRevokeTackleSellDialogAsync, "UIRevokeTackleSellDialog", "RevokeTackleSell", kNoFetch, {"Decision", "Cancel"}},
    {&UIUtil::OpenRepairDialogAsync, "UIRepairDialog", "Repair", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenTackleSellDialogAsync, "UITackleSellDialog", "TackleSell", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenEditTacklePriceDialogAsync, "UIEditTacklePriceDialog", "EditTacklePrice", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenUnlockDialogAsync, "UIUnlockDialog", "Unlock", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenSaleOfExhibitDialogAsync, "UISaleOfExhibitDialog", "SaleOfExhibit", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenAddNewZoneDialogAsync, "UIAddNewZoneDialog", "AddNewZone", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenWhaleAppearanceDialogAsync, "UIWhaleAppearanceDialog", "WhaleAppearance", kNoFetch, {"Decision", "Cancel"}},
    {&UIUtil::OpenResultDialogAsync, "UIResultDialog", "Result", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenMarketConfirmationDialogAsync, "UIMarketConfirmationDialog", "MarketConfirmation", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenMarketPurchaseDialogAsync, "UIMarketPurchaseDialog", "MarketPurchase", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenBuyZavoDialogAsync, "UIBuyZavoDialog", "BuyZavo", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenAlertZavoButtonDialogAsync, "UIAlertZavoButtonDialog", "AlertZavoButton", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenCapsuleCraftDialogAsync, "UICapsuleCraftDialog", "CapsuleCraft", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenAvatarCraftDialogAsync, "UIAvatarCraftDialog", "AvatarCraft", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenGoogleAuthenticatorDialogAsync, "UIGoogleAuthenticatorDialog", "GoogleAuthenticator", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenTransferTokenDialogAsync, "UITransferTokenDialog", "TransferToken", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenBridgeTokenDialogAsync, "UIBridgeTokenDialog", "BridgeToken", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenConfirmBridgeTokenDialogAsync, "UIConfirmBridgeTokenDialog", "ConfirmBridgeToken", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenLoginDialogAsync, "UILoginDialog", "Login", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenTransactionSubmitDialogAsync, "UITransactionSubmitDialog", "TransactionSubmit", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenConfirmTransferTokenDialogAsync, "UIConfirmTransferTokenDialog", "ConfirmTransferToken", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenConfirmTransferNFTDialogAsync, "UIConfirmTransferNFTDialog", "ConfirmTransferNFT", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenConfirmCreateWalletDialogAsync, "UIConfirmCreateWalletDialog", "ConfirmCreateWallet", kStandard, {"Create", "Import", "GoogleDrive", "Cancel"}},
    {&UIUtil::OpenTransferNFTDialogAsync, "UITransferNFTDialog", "TransferNFT", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenReceiveWalletDialogAsync, "UIReceiveWalletDialog", "ReceiveWallet", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenSlippageToleranceDialogAsync, "UISlippageToleranceDialog", "SlippageTolerance", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenBiometricAuthenticationDialogAsync, "UIBiometricAuthenticationDialog", "BiometricAuthentication", kSyncInit, {"Decision", "Cancel"}},
    {&UIUtil::OpenConfirmSwapDialogAsync, "UIConfirmSwapDialog", "ConfirmSwap", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenSwapTokenSelectDialogAsync, "UISwapTokenSelectDialog", "SwapTokenSelect", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenAuthenticationDialogAsync, "UIAuthenticationDialog", "Authentication", kStandard, {"Success", "Failed"}},
    {&UIUtil::OpenWalletFatalErrorDialogAsync, "UIWalletFatalErrorDialog", "WalletFatalError", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenRecoveryPhraseErrorDialogAsync, "UIRecoveryPhraseErrorDialog", "RecoveryPhraseError", kNoFetch, {"Decision", "Cancel"}},
    {&UIUtil::OpenNoWalletDialogAsync, "UINoWalletDialog", "NoWallet", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenSaveRecoveryPhraseDialogAsync, "UISaveRecoveryPhraseDialog", "SaveRecoveryPhrase", kStandard, {"GoogleDrive", "RecoveryPhrase"}},
    {&UIUtil::OpenTransactionHistoryDialogAsync, "UITransactionHistoryDialog", "TransactionHistory", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenTipsDialogAsync, "UITipsDialog", "Tips", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenDeleteAccountDialogAsync, "UIDeleteAccountDialog", "DeleteAccount", kNoFetch, {"Decision", "Cancel"}},
    {&UIUtil::OpenVolumeSettingDialogAsync, "UIVolumeSettingDialog", "VolumeSetting", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenPerformanceSettingDialogAsync, "UIPerformanceSettingDialog", "PerformanceSetting", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenForcedUpdateDialogAsync, "UIForcedUpdateDialog", "ForcedUpdate", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenMaintenanceDialogAsync, "UIMaintenanceDialog", "Maintenance", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenLanguageSettingDialogAsync, "UILanguageSettingDialog", "LanguageSetting", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenDownloadStartConfirmationDialogAsync, "UIDownloadStartConfirmationDialog", "DownloadStartConfirmation", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenTermsOfUseDialogAsync, "UITermsOfUseDialog", "TermsOfUse", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenPrivacyPolicyDialogAsync, "UIPrivacyPolicyDialog", "PrivacyPolicy", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenCreditsDialogAsync, "UICreditsDialog", "Credits", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenCacheClearDialogAsync, "UICacheClearDialog", "CacheClear", kNoFetch, {"CacheClear"}},
    {&UIUtil::OpenNewsDialogAsync, "UINewsDialog", "News", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenCommunityJoinDialogAsync, "UICommunityJoinDialog", "CommunityJoin", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenCommunityLeaveDialogAsync, "UICommunityLeaveDialog", "CommunityLeave", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenExternalLinkDialogAsync, "UIExternalLinkDialog", "ExternalLink", kStandard, {"Decision", "Cancel"}},
    {&UIUtil::OpenSelectDialogAsync, "UISelectDialog", "Select", kStandard, {"Option1", "Option2"}},
  };
  return members;
}

class UIUtilDialogFixture : public kiv::test::ProviderFixture {
 protected:
  // Registers the component types, writes a template and a settings entry for each row, and only
  // then starts the layer and the provider, which gets its settings path, layer name and layer
  // before its start. Tests that need other settings build a second provider in the same way on
  // the same layer.
  void SetUp() override {
    ProviderFixture::SetUp();
    UIUtilRegistrations::RegisterComponents();
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& m : DialogMembers()) {
      // This path is the link between key and class, so it must equal the one in the settings
      // entry below. For the Tips row, the key "Tips" leads to UI/UITipsDialog.prefab, whose only
      // component is a UITipsDialog.
      Put(std::string("UI/") + m.className + ".prefab",
          nlohmann::json{{"name", m.className}, {"rect", true}, {"components", {{{"$type", m.className}}}}});
      entries.push_back({{"name", m.keyName}, {"dialogAssetRef", std::string("UI/") + m.className + ".prefab"}});
    }
    // A key whose view is of another class than its member's.
    entries.push_back({{"name", "Elsewhere"}, {"dialogAssetRef", "UI/UITipsDialog.prefab"}});
    Put("Settings/GameDialog.json", nlohmann::json{{"dialogSettingsDataList", entries}});
    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<kiv::UILayer>();
    // The child object's name "Dialog" is what the providers refer to with SetDialogUILayerName,
    // so the two strings have to change together.
    layer->uiLayerList().push_back(
        {plat::GameObject::CreateUI("Dialog", layerObject.get())->GetComponent<plat::RectTransform>()});
    StartServices(layer);
    provider = plat::GameObject::Create("UIDialogProvider")->AddComponent<kiv::UIDialogProvider>();
    provider->DialogSettingsList().emplace_back("Settings/GameDialog.json");
    provider->SetDialogUILayerName("Dialog");
    provider->SetUILayer(layer);
    StartServices(provider);
    // The dialog provider is the first constructor argument; the other three are null because no
    // test here uses them. Creating the object is what connects the static members to this
    // provider.
    facade = std::make_unique<UIUtil>(provider, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // The facade was built on the provider, so it is released before the base fixture is torn
    // down.
    facade.reset();
    ProviderFixture::TearDown();
  }
  // Gives null both when the key is not in the map and when its entry has no dialog yet. It reads
  // the fixture's own provider, so it says nothing about the extra providers that some tests
  // create.
  [[nodiscard]] std::shared_ptr<kiv::UIDialogBase> View(const DialogMember& m) const {
    const auto it = provider->LoadedInfoMap().find(DialogKeyFnv1(m.keyName));
    return it == provider->LoadedInfoMap().end() ? nullptr : it->second->Dialog();
  }
  /// Runs frames until the member's view is shown (or the task ended).
  void UntilShown(const DialogMember& m, const plat::Task<std::int64_t>& task) {
    // An ended task stops the loop too, so that a failed opening does not keep it running. The
    // caller therefore has to check that the task is still pending or that the view exists.
    engine.RunUntil([&] {
      auto view = View(m);
      return task.IsCompleted() || (view && view->gameObject().activeSelf());
    });
  }

  std::shared_ptr<kiv::UILayer> layer;
  std::shared_ptr<kiv::UIDialogProvider> provider;
  std::unique_ptr<UIUtil> facade;
};

// Opens the dialog twice for each result name. The first opening is cancelled while it waits, to
// check the logged calls and their tokens; the second is closed with the result, to check what the
// member returns. With two results a row thus goes through four openings on the same provider.
TEST_F(UIUtilDialogFixture, EveryMemberRunsItsSequenceUnderItsKeyAndHandsBackTheCloseResult) {
  ASSERT_EQ(DialogMembers().size(), 72u);
  for (const auto& m : DialogMembers()) {
    SCOPED_TRACE(m.className);
    ASSERT_EQ(kiv::Kiv::H(m.keyName), DialogKeyFnv1(m.keyName));
    for (const char* resultName : m.results) {
      // A source stays cancelled once it has been cancelled, so each pass needs a new one.
      plat::CancellationTokenSource source;
      auto task = m.open(source.Token());
      UntilShown(m, task);
      // The member completes only when its dialog is closed or the wait is cancelled, so a task
      // that has ended by now has failed or skipped the wait.
      ASSERT_FALSE(task.IsCompleted());
      auto view = View(m);
      ASSERT_NE(view, nullptr);
      auto* game = dynamic_cast<IGameDialogView*>(view.get());
      ASSERT_NE(game, nullptr);
      std::vector<std::string> calls;
      for (const auto& call : game->CallLog()) calls.push_back(call.name);
      // The list is compared whole, so an extra call, a missing one or a wrong order fails alike.
      // For the Biometric row it is Initialize and then OpenAsync.
      const std::vector<std::string> expected =
          m.mode == kStandard   ? std::vector<std::string>{"InitializeAsync", "OpenAsync"}
          : m.mode == kSyncInit ? std::vector<std::string>{"Initialize", "OpenAsync"}
                                : std::vector<std::string>{"OpenAsync"};
      EXPECT_EQ(calls, expected);
      // Every call had the caller's token: cancelling the source reaches each.
      source.Cancel();
      for (const auto& call : game->CallLog()) EXPECT_TRUE(call.token.IsCancellationRequested()) << call.name;
      // The view and its log outlive the opening, so the log is emptied here and again after the
      // close. Without that, a standard row's second result would find the calls of earlier
      // openings in front of its own two.
      game->ClearCallLog();
      // The cancelled wait answers 0 and leaves the dialog on screen.
      engine.RunUntil([&] { return task.IsCompleted(); });
      EXPECT_EQ(task.Result(), 0);
      EXPECT_TRUE(view->gameObject().activeSelf());

      auto again = m.open({});
      UntilShown(m, again);
      // The hash given to CloseAsync is what the waiting member must return. For the Select row,
      // closing with the hash of "Option2" has to give exactly that number, with no mapping to
      // some general result.
      auto close = view->CloseAsync(kiv::Kiv::H(resultName), nullptr, {});
      engine.RunUntil([&] { return again.IsCompleted(); });
      EXPECT_EQ(again.Result(), kiv::Kiv::H(resultName)) << resultName;
      game->ClearCallLog();
    }
  }
}

TEST_F(UIUtilDialogFixture, EveryMemberAnswersZeroWithoutAProviderAndTouchesNothing) {
  // GoogleTest allows ASSERT_ macros only in functions that return void, which this lambda does. A
  // failed assert leaves the lambda alone, not the whole test.
  const auto answersZeroAtOnce = [&](const char* when) {
    for (const auto& m : DialogMembers()) {
      auto task = m.open({});
      // No frame is stepped between the call and this check, so the member has to answer before it
      // returns, without suspending.
      ASSERT_TRUE(task.IsCompleted()) << when << " " << m.className;
      EXPECT_EQ(task.Result(), 0) << when << " " << m.className;
      EXPECT_EQ(View(m), nullptr) << when << " " << m.className;
    }
  };
  facade->Dispose();
  answersZeroAtOnce("after Dispose");
  facade = std::make_unique<UIUtil>(provider, nullptr, nullptr, nullptr);
  plat::Object::Destroy(&provider->gameObject());
  // The destruction gets one frame to take effect. The fixture's shared_ptr still holds the
  // provider component, so View can go on reading its map afterwards.
  engine.StepFrames(1);
  answersZeroAtOnce("provider destroyed");
}

TEST_F(UIUtilDialogFixture, APreCancelledTokenAnswersZeroAndAViewOfAnotherClassFailsNamingTheKey) {
  plat::CancellationTokenSource source;
  // Cancelled before the first call, so the members start with a token that is already spent. The
  // result must still be 0 and not an exception, because Result rethrows what a task failed with.
  source.Cancel();
  for (const auto& m : DialogMembers()) {
    auto task = m.open(source.Token());
    engine.RunUntil([&] { return task.IsCompleted(); });
    EXPECT_EQ(task.Result(), 0) << m.className;
  }
  // A key without a view of the member's class: a defined error naming the key.
  Put("Settings/Mixed.json",
      nlohmann::json{{"dialogSettingsDataList", {{{"name", "TackleSell"}, {"dialogAssetRef", "UI/UITipsDialog.prefab"}}}}});
  auto mixed = plat::GameObject::Create("MixedProvider")->AddComponent<kiv::UIDialogProvider>();
  mixed->DialogSettingsList().emplace_back("Settings/Mixed.json");
  mixed->SetDialogUILayerName("Dialog");
  mixed->SetUILayer(layer);
  StartServices(mixed);
  // make_unique builds the new UIUtil before the assignment deletes the old one, so both exist for
  // a moment. What follows relies on the static members using the new object once the old one is
  // gone.
  facade = std::make_unique<UIUtil>(mixed, nullptr, nullptr, nullptr);
  auto open = UIUtil::OpenTackleSellDialogAsync({});
  // Written as try and catch instead of EXPECT_THROW because the message is examined as well. It
  // has to contain the key as a decimal number, which is what a reader can look up when a settings
  // entry points at the wrong prefab.
  try {
    engine.RunUntilComplete(open);
    ADD_FAILURE() << "opened a view of another class";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(std::to_string(kiv::Kiv::H("TackleSell"))), std::string::npos) << e.what();
  }
  // The view of the other class does exist at this point, as Dialog() is dereferenced here, but it
  // must not have been activated.
  EXPECT_FALSE(mixed->LoadedInfoMap().at(kiv::Kiv::H("TackleSell"))->Dialog()->gameObject().activeSelf())
      << "nothing opened";
  auto other = UIUtil::OpenDialogAsync(kiv::Kiv::H("TackleSell"), {});
  EXPECT_THROW(engine.RunUntilComplete(other), std::runtime_error);
}

TEST_F(UIUtilDialogFixture, OpenDialogAsyncOpensTheViewByItselfAndPassesEveryFailureOn) {
  const std::int64_t key = kiv::Kiv::H("SwapTokenSelect");
  auto open = UIUtil::OpenDialogAsync(key, {});
  // Completes without a close, so this task ends with the opening and does not wait for a result
  // as the dialog members do.
  engine.RunUntilComplete(open);
  const auto view = provider->LoadedInfoMap().at(key)->Dialog();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->gameObject().activeSelf());
  const auto* game = dynamic_cast<IGameDialogView*>(view.get());
  // Exactly one logged call shows that the preparation was left out;
  // OpenSwapTokenSelectDialogAsync, on the same key, logs InitializeAsync first. A caller of
  // OpenDialogAsync has to prepare the view on its own.
  ASSERT_EQ(game->CallLog().size(), 1u);
  EXPECT_EQ(game->CallLog()[0].name, "OpenAsync") << "not initialised";

  plat::CancellationTokenSource cancelled;
  cancelled.Cancel();
  auto cancelledOpen = UIUtil::OpenDialogAsync(kiv::Kiv::H("SlippageTolerance"), cancelled.Token());
  // The same cancelled token makes the dialog members answer 0, while here the exception reaches
  // the caller. Its type is left open, unlike the two std::runtime_error checks that follow.
  EXPECT_ANY_THROW(engine.RunUntilComplete(cancelledOpen));
  auto unknown = UIUtil::OpenDialogAsync(kiv::Kiv::H("NoSuchDialog"), {});
  EXPECT_THROW(engine.RunUntilComplete(unknown), std::runtime_error);
  facade->Dispose();
  auto none = UIUtil::OpenDialogAsync(key, {});
  EXPECT_THROW(engine.RunUntilComplete(none), std::runtime_error) << "no provider is an error here";
}

TEST_F(UIUtilDialogFixture, InitialisationBindsTheSharedViewModel) {
  auto viewModel = std::make_shared<UITackleSellDialogViewModel>();
  auto task = UIUtil::OpenTackleSellDialogAsync({});
  // at() throws for an absent key, so the entry is expected to be in the map already, and the wait
  // is only for its dialog to be created.
  engine.RunUntil([&] { return provider->LoadedInfoMap().at(kiv::Kiv::H("TackleSell"))->Dialog() != nullptr; });
  auto view = std::dynamic_pointer_cast<UITackleSellDialog>(provider->LoadedInfoMap().at(kiv::Kiv::H("TackleSell"))->Dialog());
  ASSERT_NE(view, nullptr);
  engine.RunUntil([&] { return view->gameObject().activeSelf(); });
  // The first opening serves to get hold of the view, because a view model can only be set on one
  // that exists. It is closed before the second opening, so that the second runs the
  // initialisation with the view model in place.
  auto close = view->CloseAsync(UITackleSellDialogResult::Decision, nullptr, {});
  engine.RunUntil([&] { return task.IsCompleted(); });
  view->SetDialogViewModel(viewModel);
  auto bound = UIUtil::OpenTackleSellDialogAsync({});
  engine.RunUntil([&] { return view->gameObject().activeSelf(); });
  // The pointers are compared, so the view must hold this very object after its initialisation,
  // not a copy or a fresh default.
  EXPECT_EQ(view->ViewModel(), viewModel);
  auto close2 = view->CloseAsync(kiv::UIDialogResult::Cancel, nullptr, {});
  engine.RunUntil([&] { return bound.IsCompleted(); });
  // The dialog was closed with the constant UIDialogResult::Cancel, so this also pins that
  // constant to the hash of "Cancel".
  EXPECT_EQ(bound.Result(), kiv::Kiv::H("Cancel"));
}


/// Every member's key hashed by python3 (FNV-1 64 over the UTF-16LE bytes), by key name.
std::map<std::string, std::int64_t> PythonDialogKeys() {
  // Python integers do not overflow, so the modulo does the wrapping that uint64_t does by itself.
  // It binds tighter than the xor, and a byte cannot push the value past 64 bits again. The last
  // expression maps results from 2^63 upwards to negative numbers, as the signed cast does in C++.
  // The script sits in single quotes for the shell, so it must not contain any itself.
  std::string command =
      "python3 -c 'import sys\n"
      "for n in sys.argv[1:]:\n"
      "    h = 0xcbf29ce484222325\n"
      "    for b in n.encode(\"utf-16-le\"):\n"
      "        h = (h * 0x100000001b3) % (1 << 64) ^ b\n"
      "    print(n, h - (1 << 64) if h >= (1 << 63) else h)'";
  // The names are appended as unquoted shell words, which works because the keys consist of
  // letters only. A key with a space would arrive as two arguments and be hashed as two names.
  for (const auto& m : DialogMembers()) command += std::string(" ") + m.keyName;
  std::map<std::string, std::int64_t> keys;
  FILE* pipe = popen(command.c_str(), "r");
  // An empty map stands for "no answer". A missing python3 ends the same way, since the shell then
  // starts but prints no rows, and the calling test turns both into one clear failure.
  if (!pipe) return keys;
  // A row is a name, a space, a signed 64-bit number and a newline. The longest key has 26 letters
  // and the number takes at most 20 characters, so 48 characters fit with room to spare and fgets
  // does not split a row.
  std::array<char, 256> line{};
  while (fgets(line.data(), static_cast<int>(line.size()), pipe)) {
    std::istringstream in(line.data());
    std::string name;
    std::int64_t hash = 0;
    // A line counts only if both a name and a number can be read from it. Anything else is dropped
    // and shows up later as a key that was not found.
    if (in >> name >> hash) keys[name] = hash;
  }
  pclose(pipe);
  return keys;
}

// The local C++ hash and kiv::Kiv::H could share one misreading of the algorithm, so this compares
// the keys with a second language's result.
TEST_F(UIUtilDialogFixture, EveryKeyIsThePythonFnv1OfItsName) {
  const auto keys = PythonDialogKeys();
  // Checked before the loop, so that an absent interpreter is reported as such and not as a
  // missing first key.
  ASSERT_FALSE(keys.empty()) << "python3 gave no keys";
  for (const auto& m : DialogMembers()) {
    const auto it = keys.find(m.keyName);
    ASSERT_NE(it, keys.end()) << m.keyName;
    EXPECT_EQ(kiv::Kiv::H(m.keyName), it->second) << m.keyName;
  }
}

// Separates two outcomes a caller might confuse: with a provider but no entry for the key, the
// kNoFetch members return the hash of "Cancel", whereas without a provider they return 0.
TEST_F(UIUtilDialogFixture, AKeyTheSettingsDoNotListFailsTheFetchingMembersAndAnswersCancelForTheOthers) {
  Put("Settings/Empty.json", nlohmann::json{{"dialogSettingsDataList", nlohmann::json::array()}});
  auto empty = plat::GameObject::Create("EmptyProvider")->AddComponent<kiv::UIDialogProvider>();
  empty->DialogSettingsList().emplace_back("Settings/Empty.json");
  empty->SetDialogUILayerName("Dialog");
  empty->SetUILayer(layer);
  StartServices(empty);
  facade = std::make_unique<UIUtil>(empty, nullptr, nullptr, nullptr);
  for (const auto& m : DialogMembers()) {
    SCOPED_TRACE(m.className);
    auto task = m.open({});
    // Waits for completion of either kind, so a failure comes out only where Result is read,
    // inside the branch that expects it.
    engine.RunUntil([&] { return task.IsCompleted(); });
    ASSERT_TRUE(task.IsCompleted());
    if (m.mode == kNoFetch) {
      EXPECT_EQ(task.Result(), kiv::Kiv::H("Cancel"));
    } else {
      try {
        (void)task.Result();
        ADD_FAILURE() << "an unlisted key opened";
      } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(std::to_string(kiv::Kiv::H(m.keyName))), std::string::npos) << e.what();
      }
    }
  }
}

TEST_F(UIUtilDialogFixture, ACancellationAtAnyFrameOfTheOpeningAnswersZero) {
  // Views with an open animation, so that the opening spans frames: fetched, initialised,
  // opened (the animation), then waited for.
  plat::ComponentRegistry::Register<plat::ClipAnimation>("ClipAnimation", [](plat::ClipAnimation& a, const nlohmann::json&) {
    a.AddState("OpenUI", 0.1f);
    a.AddState("CloseUI", 0.1f);
  });
  nlohmann::json entries = nlohmann::json::array();
  for (const auto& m : DialogMembers()) {
    // Stored under names of their own, so the plain templates from SetUp are left as they are.
    Put(std::string("UI/Animated") + m.className + ".prefab",
        nlohmann::json{{"name", m.className},
                       {"rect", true},
                       {"components", {{{"$type", m.className}, {"simpleAnimation", ""}}, {{"$type", "ClipAnimation"}}}}});
    entries.push_back({{"name", m.keyName}, {"dialogAssetRef", std::string("UI/Animated") + m.className + ".prefab"}});
  }
  Put("Settings/Animated.json", nlohmann::json{{"dialogSettingsDataList", entries}});
  auto animated = plat::GameObject::Create("AnimatedProvider")->AddComponent<kiv::UIDialogProvider>();
  animated->DialogSettingsList().emplace_back("Settings/Animated.json");
  animated->SetDialogUILayerName("Dialog");
  animated->SetUILayer(layer);
  StartServices(animated);
  facade = std::make_unique<UIUtil>(animated, nullptr, nullptr, nullptr);
  // The fixture's View searches the first provider, so the views of this one need their own
  // lookup.
  const auto viewOf = [&](const DialogMember& m) -> std::shared_ptr<kiv::UIDialogBase> {
    const auto it = animated->LoadedInfoMap().find(kiv::Kiv::H(m.keyName));
    return it == animated->LoadedInfoMap().end() ? nullptr : it->second->Dialog();
  };
  for (const auto& m : DialogMembers()) {
    SCOPED_TRACE(m.className);
    bool cancelledWhileOpening = false;
    bool cancelledWhileWaiting = false;
    // Nine openings per row, cancelled after 0 to 8 frames. With 0 the cancellation comes straight
    // after the call, before any frame has run.
    for (int frames = 0; frames <= 8; ++frames) {
      plat::CancellationTokenSource source;
      auto task = m.open(source.Token());
      engine.StepFrames(frames);
      // A task that is already complete would make the cancellation below meaningless, so an early
      // end, by failure or by result, stops the test here.
      ASSERT_FALSE(task.IsCompleted()) << "ended by itself after " << frames << " frames";
      const auto view = viewOf(m);
      // Decides on which side of the boundary this frame count fell: only a view that is active
      // and has finished its open animation counts as waiting for the close. No view yet, an
      // inactive view or a running animation all count as still opening.
      const bool opened = view && view->gameObject().activeSelf() &&
                          kiv::UIBase::IsAnimationEnd(view->AnimationPlayer(), kiv::UIBase::AnimationNameOpen);
      (opened ? cancelledWhileWaiting : cancelledWhileOpening) = true;
      source.Cancel();
      engine.RunUntil([&] { return task.IsCompleted(); });
      EXPECT_EQ(task.Result(), 0) << "cancelled after " << frames << " frames";
    }
    // These two show that the range of frames reached both sides. If the clip were made much
    // longer than eight frames, or the loop cut short, one stage would go unvisited and fail here,
    // so clip length and loop bound have to be changed together.
    EXPECT_TRUE(cancelledWhileOpening);
    EXPECT_TRUE(cancelledWhileWaiting);
  }
  // The registry is reached through static calls and is not tied to the fixture, so the type is
  // taken out again to keep it from other tests.
  plat::ComponentRegistry::Unregister("ClipAnimation");
}

}  // namespace
}  // namespace nerolu
