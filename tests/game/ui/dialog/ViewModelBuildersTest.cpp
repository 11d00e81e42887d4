// The view models of every dialog, cut scene, fade, loading overlay, notification banner and
// page-common area, as the root scope's builder places register them: one table, each row a
// model that both the root scope and a page scope resolve to one instance, made changed with
// its initial values, and made anew by the next composition (a reboot). Then the offline
// variant of the tips fade and the create-wallet model's lazy reach to the authentication one.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/view/IViewModelBase.h"
#include "game/app/boot/ProjectRegistrations.h"
#include "game/ui/facade/UIUtilRegistrations.h"
#include "game/ui/fade/UITipsFadeTestViewModel.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/ui/cutscene/UIAvatarCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIBuyAndOpenCutSceneViewModel.h"
#include "game/ui/cutscene/UICapsuleCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIInGameGetCutSceneViewModel.h"
#include "game/ui/cutscene/UIItemCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIRarityUpCutSceneViewModel.h"
#include "game/ui/cutscene/UIRepairCutSceneViewModel.h"
#include "game/ui/cutscene/UIRewardsCutSceneViewModel.h"
#include "game/ui/cutscene/UITackleBoxGetCutSceneViewModel.h"
#include "game/ui/cutscene/UITackleBoxOpenCutSceneViewModel.h"
#include "game/ui/cutscene/UITacklePowerUpCutSceneViewModel.h"
#include "game/ui/cutscene/UITackleUnlockCutSceneViewModel.h"
#include "game/ui/cutscene/UITokenCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIWhaleCapturedCutSceneViewModel.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/dialog/auth/UIGoogleAuthenticatorDialogViewModel.h"
#include "game/ui/dialog/login/UILoginDialogViewModel.h"
#include "game/ui/dialog/avatar/UIAvatarSelectDialogViewModel.h"
#include "game/ui/dialog/bridge/UIBridgeTokenDialogViewModel.h"
#include "game/ui/dialog/bridge/UIConfirmBridgeTokenDialogViewModel.h"
#include "game/ui/dialog/community/UICommunityJoinDialogViewModel.h"
#include "game/ui/dialog/community/UICommunityLeaveDialogViewModel.h"
#include "game/ui/dialog/craft/UIAvatarCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UICapsuleCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UIItemCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UITokenCraftDialogViewModel.h"
#include "game/ui/dialog/deck/UIAddNewZoneDialogViewModel.h"
#include "game/ui/dialog/document/UICreditsDialogViewModel.h"
#include "game/ui/dialog/document/UIExternalLinkDialogViewModel.h"
#include "game/ui/dialog/document/UIPrivacyPolicyDialogViewModel.h"
#include "game/ui/dialog/document/UITermsOfUseDialogViewModel.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialogViewModel.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialogViewModel.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialogViewModel.h"
#include "game/ui/dialog/market/UIMarketPurchaseDialogViewModel.h"
#include "game/ui/dialog/market/UISaleOfExhibitDialogViewModel.h"
#include "game/ui/dialog/market/UITMarketBuyDialogViewModel.h"
#include "game/ui/dialog/market/UITackleSellDialogViewModel.h"
#include "game/ui/dialog/news/UINewsDialogViewModel.h"
#include "game/ui/dialog/overlay/UISampleCutSceneViewModel.h"
#include "game/ui/dialog/overlay/UISampleDialogViewModel.h"
#include "game/ui/dialog/overlay/UISampleFadeViewModel.h"
#include "game/ui/dialog/overlay/UISampleLoadingViewModel.h"
#include "game/ui/dialog/overlay/UISampleNotificationViewModel.h"
#include "game/ui/dialog/overlay/UISamplePageCommonViewModel.h"
#include "game/ui/dialog/result/UIResultDialogViewModel.h"
#include "game/ui/dialog/settings/UILanguageSettingDialogViewModel.h"
#include "game/ui/dialog/settings/UIPerformanceSettingDialogViewModel.h"
#include "game/ui/dialog/settings/UIVolumeSettingDialogViewModel.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialogViewModel.h"
#include "game/ui/dialog/shop/UIBuyZavoDialogViewModel.h"
#include "game/ui/dialog/shop/UITShopBuyDialogViewModel.h"
#include "game/ui/dialog/swap/UIConfirmSwapDialogViewModel.h"
#include "game/ui/dialog/swap/UISlippageToleranceDialogViewModel.h"
#include "game/ui/dialog/swap/UISwapTokenSelectDialogViewModel.h"
#include "game/ui/dialog/system/UIDownloadStartConfirmationDialogViewModel.h"
#include "game/ui/dialog/system/UIForcedUpdateDialog.h"
#include "game/ui/dialog/system/UIMaintenanceDialog.h"
#include "game/ui/dialog/system/UISelectDialogViewModel.h"
#include "game/ui/dialog/tackle/UIRepairDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleAddPointDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleBoostDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleLevelUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UITacklePowerUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UIUnlockDialogViewModel.h"
#include "game/ui/dialog/tips/UITipsDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferTokenDialogViewModel.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialogViewModel.h"
#include "game/ui/dialog/wallet/UINoWalletDialogViewModel.h"
#include "game/ui/dialog/wallet/UIReceiveWalletDialogViewModel.h"
#include "game/ui/dialog/wallet/UISaveRecoveryPhraseDialogViewModel.h"
#include "game/ui/dialog/wallet/UITransactionHistoryDialogViewModel.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialogViewModel.h"
#include "game/ui/dialog/wallet/UIWalletFatalErrorDialogViewModel.h"
#include "game/ui/dialog/whale/UIWhaleAppearanceDialogViewModel.h"
#include "game/ui/fade/UIGameFades.h"
#include "game/ui/frame/video/UIStreamVideoPageCommon.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {
namespace {

/// One registered view model: how to resolve it, whether it is a view model (and then its
/// change marks), and what its constructor must have set.
struct BuiltViewModelRow {
  // Serves only as the trace text, so a failed check inside the table loop tells which model it
  // concerns.
  const char* name;
  // Erases the model type so that every row fits one vector. The shared_ptr<void> still shares
  // ownership of the model, and two results can be compared by address to tell whether they are
  // one instance.
  std::function<std::shared_ptr<void>(plat::di::IObjectResolver&)> resolve;
  // Gives null for a type that does not derive from kiv::IViewModelBase. The pointer handed in
  // must come from this same row's resolve, because it is cast back to the row's type without a
  // check.
  std::function<const kiv::IViewModelBase*(const std::shared_ptr<void>&)> asViewModel;
  // Left empty when a model has no starting values to check, so it must be tested before it is
  // called.
  std::function<void(const std::shared_ptr<void>&)> initialValues;
};

// Builds the row for T, which the caller names explicitly; it cannot be deduced from the string.
// That also lets a lambda without captures convert to the plain function pointer `initial`. A
// lambda with captures would not compile here.
template <class T>
BuiltViewModelRow Built(const char* name, void (*initial)(const T&) = nullptr) {
  // The braces fill the members in their declared order, so reordering the struct's fields means
  // reordering these values too.
  BuiltViewModelRow row{name, [](plat::di::IObjectResolver& r) -> std::shared_ptr<void> { return r.Resolve<T>(); },
                        [](const std::shared_ptr<void>& p) -> const kiv::IViewModelBase* {
                          // The branch has to be chosen at compile time: for a T outside the
                          // IViewModelBase hierarchy the conversion in the first branch would not
                          // compile, and the discarded branch is not instantiated.
                          if constexpr (std::is_base_of_v<kiv::IViewModelBase, T>) {
                            // Goes back to T first and lets the return convert to the base.
                            // Casting the void pointer straight to IViewModelBase would give a
                            // wrong address if the base does not sit at the start of T.
                            return static_cast<const T*>(p.get());
                          } else {
                            // Null tells the table test to leave out the change-mark check for
                            // this type; the identity checks still apply.
                            return nullptr;
                          }
                        },
                        nullptr};
  // Wrapped only when given, since a std::function holding this lambda would count as set even
  // with a null `initial`, and the call would then go through a null pointer. The function pointer
  // is captured by value, so the row does not depend on this call's parameters.
  if (initial) row.initialValues = [initial](const std::shared_ptr<void>& p) { initial(*static_cast<const T*>(p.get())); };
  return row;
}

// The table is built on the first call and then shared by reference. It holds only functions and
// names, no model instances, so it can serve any number of containers.
const std::vector<BuiltViewModelRow>& BuiltViewModelRows() {
  // A new overlay model needs one row here. The type and the string are written separately and
  // nothing compares them, so a mistyped string would only mislabel a failure.
  static const std::vector<BuiltViewModelRow> rows{
      Built<UIExternalLinkDialogViewModel>("UIExternalLinkDialogViewModel"),
      Built<UISaveRecoveryPhraseDialogViewModel>("UISaveRecoveryPhraseDialogViewModel"),
      Built<UICommunityLeaveDialogViewModel>("UICommunityLeaveDialogViewModel"),
      Built<UICommunityJoinDialogViewModel>("UICommunityJoinDialogViewModel"),
      Built<UIWalletFatalErrorDialogViewModel>("UIWalletFatalErrorDialogViewModel"),
      Built<UITacklePowerUpDialogViewModel>("UITacklePowerUpDialogViewModel"),
      Built<UITackleBoostDialogViewModel>("UITackleBoostDialogViewModel"),
      Built<UITackleLevelUpDialogViewModel>("UITackleLevelUpDialogViewModel"),
      Built<UITackleAddPointDialogViewModel>("UITackleAddPointDialogViewModel"),
      Built<UITShopBuyDialogViewModel>("UITShopBuyDialogViewModel"),
      Built<UISortFilterTackleListDialogViewModel>("UISortFilterTackleListDialogViewModel"),
      Built<UISortFilterMarketTackleListDialogViewModel>("UISortFilterMarketTackleListDialogViewModel"),
      Built<UISortFilterZavoListDialogViewModel>("UISortFilterZavoListDialogViewModel"),
      Built<UISortFilterOtherListDialogViewModel>("UISortFilterOtherListDialogViewModel"),
      Built<UISortFilterTackleBoxListDialogViewModel>("UISortFilterTackleBoxListDialogViewModel"),
      Built<UISortFilterItemCraftListDialogViewModel>("UISortFilterItemCraftListDialogViewModel"),
      Built<UISortFilterTokenCraftListDialogViewModel>("UISortFilterTokenCraftListDialogViewModel"),
      Built<UIAvatarSelectDialogViewModel>("UIAvatarSelectDialogViewModel"),
      Built<UIGoogleAuthenticatorDialogViewModel>("UIGoogleAuthenticatorDialogViewModel"),
      Built<UITMarketBuyDialogViewModel>("UITMarketBuyDialogViewModel"),
      Built<UISortFilterLandListDialogViewModel>("UISortFilterLandListDialogViewModel"),
      Built<UITransferTokenDialogViewModel>("UITransferTokenDialogViewModel"),
      Built<UILoginDialogViewModel>("UILoginDialogViewModel"),
      Built<UITipsDialogViewModel>("UITipsDialogViewModel"),
      Built<UITransactionSubmitDialogViewModel>("UITransactionSubmitDialogViewModel"),
      Built<UIConfirmCreateWalletDialogViewModel>("UIConfirmCreateWalletDialogViewModel", [](const UIConfirmCreateWalletDialogViewModel& m) { EXPECT_TRUE(m.IsEnableCreateWallet); }),
      Built<UIConfirmTransferTokenDialogViewModel>("UIConfirmTransferTokenDialogViewModel"),
      Built<UITransferNFTDialogViewModel>("UITransferNFTDialogViewModel"),
      Built<UIReceiveWalletDialogViewModel>("UIReceiveWalletDialogViewModel"),
      Built<UISlippageToleranceDialogViewModel>("UISlippageToleranceDialogViewModel"),
      Built<UIConfirmTransferNFTDialogViewModel>("UIConfirmTransferNFTDialogViewModel"),
      Built<UIConfirmTackleSellDialogViewModel>("UIConfirmTackleSellDialogViewModel"),
      Built<UIRepairDialogViewModel>("UIRepairDialogViewModel"),
      Built<UITackleSellDialogViewModel>("UITackleSellDialogViewModel"),
      Built<UIConfirmSwapDialogViewModel>("UIConfirmSwapDialogViewModel"),
      Built<UISwapTokenSelectDialogViewModel>("UISwapTokenSelectDialogViewModel", [](const UISwapTokenSelectDialogViewModel& m) { EXPECT_TRUE(m.TokenListViewModel.empty()); }),
      Built<UIEditTacklePriceDialogViewModel>("UIEditTacklePriceDialogViewModel"),
      Built<UIVolumeSettingDialogViewModel>("UIVolumeSettingDialogViewModel"),
      Built<UIPerformanceSettingDialogViewModel>("UIPerformanceSettingDialogViewModel"),
      Built<UIUnlockDialogViewModel>("UIUnlockDialogViewModel"),
      Built<UIAuthenticationDialogViewModel>("UIAuthenticationDialogViewModel", [](const UIAuthenticationDialogViewModel& m) {
        EXPECT_TRUE(m.UsePasskeyVerifyWebAuthnApi);
        // An ASSERT returns from this lambda only. It keeps the next line from dereferencing null,
        // while the table test carries on with the rest of the row.
        ASSERT_NE(m.EnterPasscodeViewModel, nullptr);
        // The nested model carries a change mark of its own, which the table loop does not look
        // at, since the loop asks only the outer model.
        EXPECT_TRUE(m.EnterPasscodeViewModel->WasChangedFlag());
      }),
      Built<UITokenCraftDialogViewModel>("UITokenCraftDialogViewModel"),
      Built<UIItemCraftDialogViewModel>("UIItemCraftDialogViewModel", [](const UIItemCraftDialogViewModel& m) {
        // Guards the dereference below; on failure only this lambda ends, not the whole table
        // test.
        ASSERT_NE(m.SkillEffectHelpPopupViewModel, nullptr);
        // Compared as an optional, so a content that was never set fails even though it holds no
        // text: std::nullopt is unequal to any engaged value.
        EXPECT_EQ(m.SkillEffectHelpPopupViewModel->PopupStringContent, std::optional<std::string>(""));
      }),
      Built<UIForcedUpdateDialogViewModel>("UIForcedUpdateDialogViewModel"),
      Built<UINoWalletDialogViewModel>("UINoWalletDialogViewModel"),
      Built<UIMaintenanceDialogViewModel>("UIMaintenanceDialogViewModel"),
      Built<UIDownloadStartConfirmationDialogViewModel>("UIDownloadStartConfirmationDialogViewModel"),
      Built<UILanguageSettingDialogViewModel>("UILanguageSettingDialogViewModel"),
      Built<UISaleOfExhibitDialogViewModel>("UISaleOfExhibitDialogViewModel"),
      Built<UITermsOfUseDialogViewModel>("UITermsOfUseDialogViewModel"),
      Built<UIPrivacyPolicyDialogViewModel>("UIPrivacyPolicyDialogViewModel"),
      Built<UICreditsDialogViewModel>("UICreditsDialogViewModel"),
      Built<UITransactionHistoryDialogViewModel>("UITransactionHistoryDialogViewModel"),
      Built<UIWhaleAppearanceDialogViewModel>("UIWhaleAppearanceDialogViewModel"),
      Built<UIResultDialogViewModel>("UIResultDialogViewModel"),
      Built<UIAddNewZoneDialogViewModel>("UIAddNewZoneDialogViewModel"),
      Built<UISampleDialogViewModel>("UISampleDialogViewModel"),
      Built<UIMarketConfirmationDialogViewModel>("UIMarketConfirmationDialogViewModel"),
      Built<UIMarketPurchaseDialogViewModel>("UIMarketPurchaseDialogViewModel"),
      Built<UIBridgeTokenDialogViewModel>("UIBridgeTokenDialogViewModel"),
      Built<UIConfirmBridgeTokenDialogViewModel>("UIConfirmBridgeTokenDialogViewModel"),
      Built<UIBuyZavoDialogViewModel>("UIBuyZavoDialogViewModel"),
      Built<UIAlertZavoButtonDialogViewModel>("UIAlertZavoButtonDialogViewModel"),
      Built<UISelectDialogViewModel>("UISelectDialogViewModel"),
      Built<UICapsuleCraftDialogViewModel>("UICapsuleCraftDialogViewModel"),
      Built<UIAvatarCraftDialogViewModel>("UIAvatarCraftDialogViewModel"),
      Built<UISortFilterAvatarCraftListDialogViewModel>("UISortFilterAvatarCraftListDialogViewModel"),
      Built<UINewsDialogViewModel>("UINewsDialogViewModel"),
      Built<UIRewardsCutSceneViewModel>("UIRewardsCutSceneViewModel"),
      Built<UITacklePowerUpCutSceneViewModel>("UITacklePowerUpCutSceneViewModel"),
      Built<UITackleBoxOpenCutSceneViewModel>("UITackleBoxOpenCutSceneViewModel"),
      Built<UIInGameGetCutSceneViewModel>("UIInGameGetCutSceneViewModel", [](const UIInGameGetCutSceneViewModel& m) {
        // Both ranks start at -1 rather than at the zero of a plain value initialisation. The
        // reboot test below relies on the same starting values.
        EXPECT_EQ(m.AllRank, -1);
        EXPECT_EQ(m.ZavoRank, -1);
      }),
      Built<UIRepairCutSceneViewModel>("UIRepairCutSceneViewModel"),
      Built<UIRarityUpCutSceneViewModel>("UIRarityUpCutSceneViewModel"),
      Built<UITackleUnlockCutSceneViewModel>("UITackleUnlockCutSceneViewModel"),
      Built<UITackleBoxGetCutSceneViewModel>("UITackleBoxGetCutSceneViewModel"),
      Built<UIItemCraftCutSceneViewModel>("UIItemCraftCutSceneViewModel"),
      Built<UITokenCraftCutSceneViewModel>("UITokenCraftCutSceneViewModel"),
      Built<UICapsuleCraftCutSceneViewModel>("UICapsuleCraftCutSceneViewModel"),
      Built<UIAvatarCraftCutSceneViewModel>("UIAvatarCraftCutSceneViewModel"),
      Built<UIWhaleCapturedCutSceneViewModel>("UIWhaleCapturedCutSceneViewModel"),
      Built<UISampleCutSceneViewModel>("UISampleCutSceneViewModel"),
      Built<UIBuyAndOpenCutSceneViewModel>("UIBuyAndOpenCutSceneViewModel"),
      Built<UISampleLoadingViewModel>("UISampleLoadingViewModel"),
      Built<UIStreamVideoPageCommonViewModel>("UIStreamVideoPageCommonViewModel"),
      Built<UISamplePageCommonViewModel>("UISamplePageCommonViewModel"),
      Built<UICloudFadeViewModel>("UICloudFadeViewModel"),
      Built<UISeagullFadeViewModel>("UISeagullFadeViewModel"),
      Built<UITipsFadeViewModel>("UITipsFadeViewModel"),
      Built<UISampleFadeViewModel>("UISampleFadeViewModel"),
      Built<UISampleNotificationViewModel>("UISampleNotificationViewModel"),
  };
  return rows;
}

/// The root scope's places that register the overlay view models, in the root scope's order.
const std::vector<std::string>& BuilderPlaces() {
  // The order matters: the first test compares this list element by element with the root scope's
  // names, and ComposeRoot runs the places in this sequence. The second entry is a place of its
  // own that bears the name of the one model, between the dialogs and the cut scenes.
  static const std::vector<std::string> places{"DialogBuilder",   "UINewsDialogViewModel", "CutSceneBuilder",
                                               "LoadingBuilder",  "PageCommonBuilder",     "FadeBuilder",
                                               "NotificationBuilder"};
  return places;
}

// Shared ground for the tests: it holds the process-wide online flag at a known value and has the
// root registrations installed before any test composes a container.
class ViewModelBuildersTest : public ::testing::Test {
 protected:
  // Runs before each test, so every test begins online even if the one before it switched the flag
  // off.
  void SetUp() override {
    // Has to be read before the next line overwrites it, or TearDown would restore the wrong
    // value.
    wasOnline_ = kiv::Kiv::IsOnline();
    // The tips fade resolves to a different class when offline, so the flag must be settled before
    // a test composes and resolves.
    kiv::Kiv::SetOnline(true);
    // ComposeRoot and the order test both read ProjectRegistrations::RootScope(), so this must
    // come before either.
    UIUtilRegistrations::InstallRootRegistrations();
  }
  // GoogleTest runs this after a fatal assertion in the test body too, so the test that goes
  // offline does not leave the flag changed for tests elsewhere in the process.
  void TearDown() override { kiv::Kiv::SetOnline(wasOnline_); }

  /// One composition: the builder places as the root scope runs them.
  [[nodiscard]] static std::shared_ptr<plat::di::Container> ComposeRoot() {
    // A fresh builder for every call gives separate containers. Two calls in one test therefore
    // stand for the composition before a reboot and the one after it.
    plat::di::ContainerBuilder builder;
    for (const auto& place : BuilderPlaces()) {
      // Places are looked up by name, and Get yields a pointer that is null when the place has no
      // registration.
      const auto* registration = ProjectRegistrations::RootScope().Get(place);
      // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void and
      // this one returns the container.
      EXPECT_NE(registration, nullptr) << place << " is not filled";
      // After a missing place the loop goes on, so one run reports every unfilled place by name
      // instead of stopping at the first.
      if (registration) (*registration)(builder);
    }
    return builder.Build();
  }
  /// A page's scope under `root`, with nothing of its own.
  [[nodiscard]] static std::shared_ptr<plat::di::Container> PageScope(const std::shared_ptr<plat::di::Container>& root) {
    // Since the builder registers nothing, whatever a test resolves through this scope has to come
    // from `root`.
    return plat::di::ContainerBuilder().Build(root);
  }

 private:
  // The online flag as it was before the test.
  bool wasOnline_ = false;
};

// Checks that the places form one unbroken run in the root scope, wherever that run begins.
// Another place registered between two of them fails the test just as a changed order does.
TEST_F(ViewModelBuildersTest, TheBuilderPlacesFollowOneAnotherInTheRootScope) {
  const auto names = ProjectRegistrations::RootScope().Names();
  const auto first = std::find(names.begin(), names.end(), BuilderPlaces().front());
  // Stops here if the first place is absent, as the steps below measure and copy from this
  // iterator.
  ASSERT_NE(first, names.end());
  // The slice below advances by the full number of places, seven, which would run past the end if
  // fewer names were left. With ten names and the first place at index 4, only six remain and the
  // test ends here.
  ASSERT_GE(static_cast<std::size_t>(std::distance(first, names.end())), BuilderPlaces().size());
  EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(BuilderPlaces().size())), BuilderPlaces());
}

// Runs every row through two page scopes and two root compositions. The containers are made once,
// before the loop, so a row also sees whatever earlier rows have already caused to be made in
// them.
TEST_F(ViewModelBuildersTest, EveryModelIsOneChangedInstancePerCompositionWithItsInitialValues) {
  const auto root = ComposeRoot();
  const auto page = PageScope(root);
  const auto otherPage = PageScope(root);
  // Composed while the first root is still alive, so both compositions exist side by side and
  // neither can be leaning on the other's instances.
  const auto rebooted = ComposeRoot();
  for (const auto& row : BuiltViewModelRows()) {
    SCOPED_TRACE(row.name);
    // A page asking first gets the root's instance too.
    const auto fromPage = row.resolve(*page);
    // Asked after the page on purpose: an instance made on the page's request must be kept by the
    // root, not by the page. With the calls swapped, the root would already hold one and that case
    // would go untested.
    const auto fromRoot = row.resolve(*root);
    // A fatal assertion directly in the test body, so a null here ends the whole table, not just
    // this row.
    ASSERT_NE(fromRoot, nullptr);
    EXPECT_EQ(fromPage, fromRoot);
    // A sibling page that has not asked for this row's model before must get the same object,
    // which rules out one instance per scope.
    EXPECT_EQ(row.resolve(*otherPage), fromRoot);
    // Asking the same container again rules out a new instance for each request.
    EXPECT_EQ(row.resolve(*root), fromRoot);
    // Skipped for rows whose type is not a view model, where asViewModel gives null.
    if (const auto* model = row.asViewModel(fromRoot)) {
      // Nothing in the test has touched the model yet, so the mark must stem from its making.
      EXPECT_TRUE(model->WasChangedFlag()) << "made changed";
    }
    // Must see the model untouched, so it comes before anything that could write to it.
    if (row.initialValues) row.initialValues(fromRoot);
    const auto afterReboot = row.resolve(*rebooted);
    // Needed before the comparison below: a null would differ from `fromRoot` and pass as a new
    // instance.
    ASSERT_NE(afterReboot, nullptr);
    // The address comparison is sound because `fromRoot` still keeps the old model alive, so its
    // memory cannot have been reused for the new one.
    EXPECT_NE(afterReboot, fromRoot) << "a reboot makes a new one";
  }
}

// The table test shows that the instances differ; this one shows that no written value is carried
// over to the new instance by some shared state.
TEST_F(ViewModelBuildersTest, ValuesWrittenBeforeARebootAreGoneAfterIt) {
  const auto root = ComposeRoot();
  const auto model = root->Resolve<UIInGameGetCutSceneViewModel>();
  // 7 and 3 differ from the initial -1 and from each other, so a value that was kept or swapped
  // would show in the checks below.
  model->AllRank = 7;
  model->ZavoRank = 3;
  // Clears the old model's mark, so a mark found on the new model cannot have been carried over
  // from this one.
  model->ClearChanged();
  auto select = root->Resolve<UISelectDialogViewModel>();
  select->Title = "written before the reboot";
  // Ends the first composition before the second is made, as in a reboot. `model` and `select` are
  // still held here, so the new models are compared against a past whose objects still exist.
  root->Dispose();

  const auto rebooted = ComposeRoot();
  const auto fresh = rebooted->Resolve<UIInGameGetCutSceneViewModel>();
  EXPECT_EQ(fresh->AllRank, -1);
  EXPECT_EQ(fresh->ZavoRank, -1);
  EXPECT_TRUE(fresh->WasChangedFlag());
  EXPECT_EQ(rebooted->Resolve<UISelectDialogViewModel>()->Title, "");
}

// Both variants are resolved under the same base type, UITipsFadeViewModel, and told apart by a
// dynamic cast. Which one comes out depends on the online flag at the time of composing and
// resolving.
TEST_F(ViewModelBuildersTest, TheTipsFadeGetsItsCannedVariantOfflineAndTheServerBackedOneOnline) {
  // Composed and resolved in one statement while the flag set by SetUp is still true. The shared
  // pointer keeps the model for the last part of the test.
  const auto online = ComposeRoot()->Resolve<UITipsFadeViewModel>();
  EXPECT_EQ(std::dynamic_pointer_cast<UITipsFadeTestViewModel>(online), nullptr);

  // Has to precede the new composition. The model already held in `online` keeps its class.
  kiv::Kiv::SetOnline(false);
  const auto offlineRoot = ComposeRoot();
  const auto offline = offlineRoot->Resolve<UITipsFadeViewModel>();
  ASSERT_NE(std::dynamic_pointer_cast<UITipsFadeTestViewModel>(offline), nullptr);
  // The offline variant is shared between the root and its pages like the other models.
  EXPECT_EQ(PageScope(offlineRoot)->Resolve<UITipsFadeViewModel>(), offline);
  EXPECT_TRUE(offline->WasChangedFlag());
  // Offline the load asks nobody: the tip function stays unused.
  int asked = 0;
  offline->LoadTipFunc = [&asked](UITipsFadeViewModel&, plat::CancellationToken) -> plat::Task<> {
    ++asked;
    // An already completed task lets a load that awaits it finish at once, which is why the checks
    // below need no frames to pass.
    return plat::Task<>::CompletedTask();
  };
  // Drops the mark from construction, so that the one found after the load can only come from the
  // load.
  offline->ClearChanged();
  auto load = offline->LoadAsync({});
  // The offline load completes within the call itself.
  EXPECT_TRUE(load.IsCompletedSuccessfully());
  EXPECT_EQ(asked, 0);
  // A stronger check than the one before the load: the load must mark the whole model as changed.
  EXPECT_TRUE(offline->WasChangedAllFlag());
  // The copied function refers to the same counter, so the count goes on from 0 and the online
  // load must bring it to exactly 1.
  online->LoadTipFunc = offline->LoadTipFunc;
  // The online flag is still off at this point, and the tip function is called all the same. The
  // class picked when the model was resolved decides how it loads, not the flag at the time of
  // loading.
  auto onlineLoad = online->LoadAsync({});
  EXPECT_TRUE(onlineLoad.IsCompletedSuccessfully());
  EXPECT_EQ(asked, 1) << "online the tip function loads the tip";
}

// Covers three cases of the lazy access: a first request while the composition lives, the instance
// reached through the real builders, and a first request after the composition was disposed of.
TEST_F(ViewModelBuildersTest, TheCreateWalletModelReachesTheAuthenticationModelOnlyWhenFirstAsked) {
  int made = 0;
  // Registers just these two models by hand instead of using ComposeRoot, so that the factory of
  // the authentication model can be counted.
  plat::di::ContainerBuilder builder;
  builder.Register<UIConfirmCreateWalletDialogViewModel>(&UIConfirmCreateWalletDialogViewModel::Create);
  // Counts how often the container runs the factory; resolving an instance that already exists
  // leaves the count alone.
  builder.Register<UIAuthenticationDialogViewModel>([&made](plat::di::IObjectResolver&) {
    ++made;
    return std::make_shared<UIAuthenticationDialogViewModel>();
  });
  const auto root = builder.Build();
  // The page scope is a temporary that the test lets go of after this statement, while `root`
  // stays. The later lazy request must therefore work without the test holding on to the page.
  const auto wallet = PageScope(root)->Resolve<UIConfirmCreateWalletDialogViewModel>();
  EXPECT_EQ(made, 0) << "making the create-wallet model makes no authentication model";
  const auto authentication = wallet->AuthenticationDialogViewModel();
  EXPECT_EQ(made, 1);
  // The model reached through the wallet is the root's own, not a private copy.
  EXPECT_EQ(authentication, root->Resolve<UIAuthenticationDialogViewModel>());
  EXPECT_EQ(wallet->AuthenticationDialogViewModel(), authentication);
  // Still 1 after two requests through the wallet and one through the root, so the factory ran
  // only for the first of the three.
  EXPECT_EQ(made, 1);

  // Through the builders the two are the composition's singletons.
  const auto composed = ComposeRoot();
  // The hand-made registrations above prove nothing about the real ones, so the same identity is
  // checked on a container filled by the builder places.
  EXPECT_EQ(PageScope(composed)->Resolve<UIConfirmCreateWalletDialogViewModel>()->AuthenticationDialogViewModel(),
            composed->Resolve<UIAuthenticationDialogViewModel>());
  // Asked for the first time once its composition is gone, it has nothing to give.
  const auto orphan = ComposeRoot();
  // Resolved before the disposal but deliberately not asked for its authentication model yet, so
  // that the first request falls after it.
  const auto late = orphan->Resolve<UIConfirmCreateWalletDialogViewModel>();
  orphan->Dispose();
  // The late request gives null instead of throwing or making a new model, so code that may hold
  // the wallet model beyond its composition has to check the result.
  EXPECT_EQ(late->AuthenticationDialogViewModel(), nullptr);
}

}  // namespace
}  // namespace nerolu
