#pragma once
// UIUtil: the game's static UI facade. Screens open the game's dialogs, play its cut
// scenes, run its named fades and the "Confirming" loading display, find the current
// page's header and footer, load and delete the stored sort-filter selections, convert
// UTC date texts and keep the app-review record, all through it.
//
// The root scope builds one instance right after its container (UIUtilRegistrations);
// its constructor binds the four UI providers to the facade's slots (held weakly) and
// Dispose unbinds them. A provider counts as missing when it is unbound, was never
// given, or its scene object has been destroyed or disposed: a dialog opening then
// answers 0, a fade or loading call does nothing, a cut scene plays nothing.
//
// Every awaitable member takes the caller's token and hands it on unchanged. A dialog
// opening answers the dialog's close result (the Kiv::H of the name it closed with)
// unchanged, or 0 when a wait was cancelled; other failures reach the caller. A view that
// the provider does not hold under the key as the expected class fails the opening with
// std::runtime_error naming the key. Main thread only.
//
//   const std::int64_t r = co_await UIUtil::OpenTackleSellDialogAsync(token);
//   if (r == kiv::UIDialogResult::Decision) ...

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/ui/cutscene/UICutSceneProvider.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/fade/UIFadeProvider.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/app/asset/AssetKinds.h"
#include "game/protocol/save/SaveRecords.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/time/DateTime.h"

namespace nerolu {

class UIPageHeader;
class UIPageFooter;
class UIFullScreenMovieCutScene;
struct UIFullScreenMovieCutSceneParameter;

class UIUtil final : public plat::IDisposable {
 public:
  /// The display of the "Confirming" loading overlay.
  static constexpr std::int64_t ConfirmingLoadingKey = kiv::Kiv::H("Confirming");

  UIUtil(const std::shared_ptr<kiv::UIDialogProvider>& dialogProvider,
         const std::shared_ptr<kiv::UIFadeProvider>& fadeProvider,
         const std::shared_ptr<kiv::UICutSceneProvider>& cutSceneProvider,
         const std::shared_ptr<kiv::UILoadingProvider>& loadingProvider);
  ~UIUtil() override;
  UIUtil(const UIUtil&) = delete;
  UIUtil& operator=(const UIUtil&) = delete;
  /// Unbinds the providers this instance bound.
  void Dispose() override;

  /// The bound providers, or null when missing (unbound, destroyed or disposed).
  [[nodiscard]] static std::shared_ptr<kiv::UIDialogProvider> DialogProvider();
  [[nodiscard]] static std::shared_ptr<kiv::UIFadeProvider> FadeProvider();
  [[nodiscard]] static std::shared_ptr<kiv::UICutSceneProvider> CutSceneProvider();
  [[nodiscard]] static std::shared_ptr<kiv::UILoadingProvider> LoadingProvider();

  // --- loading displays ------------------------------------------------------------------
  /// The loading provider's display flag, applied by the next first open.
  static void SetLoadingDisplayEnable(bool isEnable);
  /// Shows or hides at once the visible part of every open loading display.
  static void SetLoadingDisplayEnableForce(bool isEnable);
  /// Force-closes the normal overlay (the counter goes to 0), then opens "Confirming".
  static void OpenConfirmingLoading();
  static void CloseConfirmingLoading(bool isForce);

  // --- page frame ---------------------------------------------------------------------------
  /// The current page's added header / footer, looked up anew on every call; null when the
  /// page has none.
  [[nodiscard]] static std::shared_ptr<UIPageHeader> GetPageHeader();
  [[nodiscard]] static std::shared_ptr<UIPageFooter> GetPageFooter();

  // --- small services ---------------------------------------------------------------------
  /// The season label's rich text: the pieces between spaces joined without them, each
  /// piece of ASCII digits only preceded by "<size=68>" (never closed).
  [[nodiscard]] static std::string SetSeasonText(std::string_view text);
  /// The whale of an item master id (compared as text); Num for any other id or none.
  [[nodiscard]] static WhaleType GetWhaleType(std::optional<std::string_view> itemMasterId);
  /// The UTC value of a date text (its stated zone kept, no zone read as local time);
  /// MinValue for an empty or unreadable text.
  [[nodiscard]] static plat::DateTime ConvertStringToUtcDateTime(std::string_view dateStr);
  /// The UTC value (an unspecified one read as local time) in the round-trip format "o".
  [[nodiscard]] static std::string ConvertUtcDateTimeToString(const plat::DateTime& dateTime);
  /// The stored app-review record, or the default one; the data store's instance.
  static plat::Task<std::shared_ptr<AppReviewData>> LoadAppReviewDataAsync(plat::CancellationToken cancelToken);
  /// Writes the data store's app-review record (the one the last load answered).
  static plat::Task<> SaveAppReviewDataAsync(plat::CancellationToken cancelToken);

  // --- fades ----------------------------------------------------------------------------------
  // Each looks its fade up by name on every call and does nothing when the fade provider
  // is missing or the fade is not of its class; otherwise the fade gets the caller's
  // arguments unchanged. The cloud and seagull fade-ins first await InitializeFadeAsync.
  using FadeCallback = kiv::KivUI::FadeCallback;
  static constexpr std::int64_t TipsFadeKey = kiv::Kiv::H("Tips");
  static constexpr std::int64_t CloudFadeKey = kiv::Kiv::H("Cloud");
  static constexpr std::int64_t SeagullFadeKey = kiv::Kiv::H("Seagull");
  static plat::Task<> TipsFadeInAsync(float startTime, float speed, FadeCallback callback,
                                      plat::CancellationToken cancelToken);
  static plat::Task<> TipsFadeOutAsync(float startTime, float speed, FadeCallback callback,
                                       plat::CancellationToken cancelToken);
  static void TipsFadeOutForce();
  static plat::Task<> CloudFadeInAsync(float startTime, float speed, FadeCallback callback,
                                       plat::CancellationToken cancelToken);
  static plat::Task<> CloudFadeOutAsync(float startTime, float speed, FadeCallback callback,
                                        plat::CancellationToken cancelToken);
  static void CloudFadeInForce();
  static void CloudFadeOutForce();
  static plat::Task<> SeagullFadeInAsync(float startTime, float speed, FadeCallback callback,
                                         plat::CancellationToken cancelToken);
  static plat::Task<> SeagullFadeOutAsync(float startTime, float speed, FadeCallback callback,
                                          plat::CancellationToken cancelToken);
  static void SeagullFadeInForce();
  static void SeagullFadeOutForce();
  /// Starts, without awaiting: the white colour fade covers the screen (the current page's
  /// token; a cancellation only cuts it short), the normal overlay's centre indicator is
  /// hidden and the page event "back" fires (same-page check on, history kept, fade forced).
  static void BackHistoryWidthFadeAsync();

  // --- stored sort-filter selections (forwarded to SortFilterSaveFiles) ------------------------
  static plat::Task<std::shared_ptr<UISortFilterTackleListData>> LoadHomeSortFilterTackleListDataAsync(
      plat::CancellationToken cancelToken);
  static plat::Task<std::shared_ptr<UISortFilterLandListData>> LoadHomeSortFilterLandListDataAsync(
      plat::CancellationToken cancelToken);
  static plat::Task<std::shared_ptr<UISortFilterItemCraftListData>> LoadHomeSortFilterItemListDataAsync(
      plat::CancellationToken cancelToken);
  static plat::Task<std::shared_ptr<UISortFilterTackleListData>> LoadTackleListSortFilterTackleListDataAsync(
      plat::CancellationToken cancelToken);
  static plat::Task<std::shared_ptr<UISortFilterTackleBoxListData>> LoadTackleListSortFilterTackleBoxListDataAsync(
      plat::CancellationToken cancelToken);
  static plat::Task<std::shared_ptr<UISortFilterZavoListData>> LoadTackleListSortFilterZavoListDataAsync(
      plat::CancellationToken cancelToken);
  static plat::Task<std::shared_ptr<UISortFilterOtherListData>> LoadTackleListSortFilterOtherListDataAsync(
      plat::CancellationToken cancelToken);
  static plat::Task<std::shared_ptr<UISortFilterTokenCraftListData>> LoadTokenCraftSortFilterTackleListDataAsync(
      plat::CancellationToken cancelToken);
  static plat::Task<std::shared_ptr<UISortFilterItemCraftListData>> LoadItemCraftSortFilterTackleListDataAsync(
      plat::CancellationToken cancelToken);
  static plat::Task<std::shared_ptr<UISortFilterAvatarCraftListData>> LoadAvatarCraftSortFilterTackleListDataAsync(
      plat::CancellationToken cancelToken);
  static plat::Task<std::shared_ptr<UISortFilterTackleListData>> LoadTackleRepairSortFilterTackleListDataAsync(
      plat::CancellationToken cancelToken);
  static plat::Task<std::shared_ptr<UISortFilterMarketTackleListData>> LoadSortFilterMarketTackleListDataAsync(
      plat::CancellationToken cancelToken);
  static plat::Task<> DeleteHomeSortFilterTackleListDataAsync(plat::CancellationToken cancelToken);
  static plat::Task<> DeleteHomeSortFilterLandListDataAsync(plat::CancellationToken cancelToken);
  static plat::Task<> DeleteHomeSortFilterItemListDataAsync(plat::CancellationToken cancelToken);
  static plat::Task<> DeleteTackleListSortFilterTackleListDataAsync(plat::CancellationToken cancelToken);
  static plat::Task<> DeleteTackleListSortFilterTackleBoxListDataAsync(plat::CancellationToken cancelToken);
  static plat::Task<> DeleteTackleListSortFilterZavoListDataAsync(plat::CancellationToken cancelToken);
  static plat::Task<> DeleteTackleListSortFilterOtherListDataAsync(plat::CancellationToken cancelToken);
  static plat::Task<> DeleteTokenCraftSortFilterTackleListDataAsync(plat::CancellationToken cancelToken);
  static plat::Task<> DeleteItemCraftSortFilterTackleListDataAsync(plat::CancellationToken cancelToken);
  static plat::Task<> DeleteAvatarCraftSortFilterTackleListDataAsync(plat::CancellationToken cancelToken);
  static plat::Task<> DeleteTackleRepairSortFilterTackleListDataAsync(plat::CancellationToken cancelToken);
  static plat::Task<> DeleteSortFilterMarketTackleListDataAsync(plat::CancellationToken cancelToken);

  // --- dialogs ------------------------------------------------------------------------------
  // Each opens its dialog view UI<X>Dialog under its key and answers the close result
  // unchanged: 0 without a dialog provider (nothing asked of it) or when a wait was
  // cancelled (the dialog is left as the framework leaves it); other failures reach the
  // caller, a key without a view of the class as std::runtime_error naming the key.
  static plat::Task<std::int64_t> OpenSortFilterTackleListDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenSortFilterZavoListDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenSortFilterMarketTackleListDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenSortFilterOtherListDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenSortFilterTokenCraftListDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenSortFilterTackleBoxListDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenSortFilterItemCraftListDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenSortFilterAvatarCraftListDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenSortFilterLandListDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenTacklePowerUpDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenTackleBoostDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenAddPointDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenTackleLevelUpDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenTShopBuyDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenTMarketBuyDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenTokenCraftDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenItemCraftDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenAvatarSelectDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenConfirmTackleSellDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenRevokeTackleSellDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenRepairDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenTackleSellDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenEditTacklePriceDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenUnlockDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenSaleOfExhibitDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenAddNewZoneDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenWhaleAppearanceDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenResultDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenMarketConfirmationDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenMarketPurchaseDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenBuyZavoDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenAlertZavoButtonDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenCapsuleCraftDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenAvatarCraftDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenGoogleAuthenticatorDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenTransferTokenDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenBridgeTokenDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenConfirmBridgeTokenDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenLoginDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenTransactionSubmitDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenConfirmTransferTokenDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenConfirmTransferNFTDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenConfirmCreateWalletDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenTransferNFTDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenReceiveWalletDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenSlippageToleranceDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenBiometricAuthenticationDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenConfirmSwapDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenSwapTokenSelectDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenAuthenticationDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenWalletFatalErrorDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenRecoveryPhraseErrorDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenNoWalletDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenSaveRecoveryPhraseDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenTransactionHistoryDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenTipsDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenDeleteAccountDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenVolumeSettingDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenPerformanceSettingDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenForcedUpdateDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenMaintenanceDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenLanguageSettingDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenDownloadStartConfirmationDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenTermsOfUseDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenPrivacyPolicyDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenCreditsDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenCacheClearDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenNewsDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenCommunityJoinDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenCommunityLeaveDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenExternalLinkDialogAsync(plat::CancellationToken cancelToken);
  static plat::Task<std::int64_t> OpenSelectDialogAsync(plat::CancellationToken cancelToken);
  /// Opens the view under `dialogKey` as a UISwapTokenSelectDialog by itself (not moved up
  /// the dialog layer, not initialised, no close awaited); every failure, a missing provider
  /// or view and a cancellation included, reaches the caller.
  static plat::Task<> OpenDialogAsync(std::int64_t dialogKey, plat::CancellationToken cancelToken);

  // --- cut scenes ----------------------------------------------------------------------------
  // Each Play member gets its cut scene as its class, prepares, plays, waits for its end and
  // ends it (the provider ends a staying one first); nothing without a cut-scene
  // provider; a cancellation completes it with the later steps skipped; other failures reach
  // the caller, a key without a cut scene of the class as std::runtime_error naming the key.
  static plat::Task<> PlayRewardsCutSceneAsync(plat::CancellationToken cancelToken);
  static plat::Task<> PlayTacklePowerUpCutSceneAsync(plat::CancellationToken cancelToken);
  static plat::Task<> PlayTackleBoxOpenCutSceneAsync(plat::CancellationToken cancelToken);
  static plat::Task<> PlayRepairCutSceneAsync(plat::CancellationToken cancelToken);
  static plat::Task<> PlayRarityCutSceneAsync(plat::CancellationToken cancelToken);
  static plat::Task<> PlayTackleUnlockCutSceneAsync(plat::CancellationToken cancelToken);
  static plat::Task<> PlayTackleBoxGetCutSceneAsync(plat::CancellationToken cancelToken);
  static plat::Task<> PlayItemCraftGetCutSceneAsync(plat::CancellationToken cancelToken);
  static plat::Task<> PlayTokenCraftCutSceneAsync(plat::CancellationToken cancelToken);
  static plat::Task<> PlayCapsuleCraftGetCutSceneAsync(plat::CancellationToken cancelToken);
  static plat::Task<> PlayAvatarCraftGetCutSceneAsync(plat::CancellationToken cancelToken);
  static plat::Task<> PlayWhaleCapturedCutSceneAsync(plat::CancellationToken cancelToken);
  static plat::Task<> PlayBuyAndOpenCutSceneAsync(plat::CancellationToken cancelToken);
  /// Initialize(onClickCancelBtnAction) in place of the preparation.
  static plat::Task<> PlayWarningCutSceneAsync(std::function<void()> onClickCancelBtnAction,
                                               plat::CancellationToken cancelToken);
  /// With `isStay` the cut scene stays on screen after its play, until its end member or
  /// another cut scene's end.
  static plat::Task<> PlayInGameGetCutSceneAsync(bool isStay, plat::CancellationToken cancelToken);
  /// Only the provider's end of "InGameGet" with `isStay`; a cancellation reaches the caller.
  static plat::Task<> EndInGameGetCutSceneAsync(bool isStay, plat::CancellationToken cancelToken);
  /// The movie view, unprepared (null without a provider); a cancellation reaches the caller.
  static plat::Task<std::shared_ptr<UIFullScreenMovieCutScene>> GetFullScreenMovieCutSceneAsync(
      plat::CancellationToken cancelToken);
  /// InitializeAsync(parameter) in place of the preparation.
  static plat::Task<> PlayFullScreenMovieCutSceneAsync(UIFullScreenMovieCutSceneParameter parameter,
                                                       plat::CancellationToken cancelToken);

  // --- service-end notice ------------------------------------------------------------------
  static constexpr std::string_view AlertDialogMessagePath = "Contents/Bg/Content/ContentArea/Txt_Message";
  static constexpr float ServiceEndDialogMessageLineSpacing = 0.0f;
  static constexpr std::string_view AlertDialogDecisionButtonPath = "Contents/Bg/FooterDecision/Decision/Btn_Decision";
  static constexpr float ServiceEndDialogDecisionButtonWidth = 800.0f;
  static constexpr float ServiceEndDialogDecisionTextWidth = 724.0f;
  static constexpr float ServiceEndDialogDecisionFontSize = 40.0f;
  /// The framework's alert ("Alert") with these texts, its message line spacing 0 and a
  /// decision button 800 wide with a 724-wide label at size 40 (width adjusters fitted
  /// again); answers the close result, or 0 without a dialog provider or when cancelled.
  /// The layout is put back once however the call ends; other failures reach the caller.
  static plat::Task<std::int64_t> OpenServiceEndDialogAsync(std::string title, std::string description,
                                                            std::string decision, plat::CancellationToken cancelToken);
};

}  // namespace nerolu
