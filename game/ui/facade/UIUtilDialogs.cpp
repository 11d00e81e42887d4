// The facade's dialog openings, one row of the table per member.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
#include "game/ui/sortfilter/dialogs/SortFilterDialogs.h"

namespace nerolu {

namespace {

// Chooses which steps OpenGameDialogAsync runs for a row. Standard and Initialize both fetch the
// view and check its class before preparing it, while NoFetch goes directly to the opening, so
// nothing in this code verifies or prepares such a view. A new mode needs its own branch there:
// any value other than NoFetch and Initialize is handled as Standard.
enum class GameDialogMode {
  /// GetAsync as the class, InitializeAsync, OpenAsync, WaitCloseAsync.
  Standard,
  /// The same with the view's synchronous Initialize in place of InitializeAsync.
  Initialize,
  /// Only OpenAsync and WaitCloseAsync: the provider creates the view on its own.
  NoFetch,
};

// Describes one dialog for the shared opening sequence, so that the members of the facade differ
// only in the row they pass. Rows are read and never changed after the table is built.
struct GameDialogRow {
  // Serves only the error text of ThrowNoGameDialogView; the actual class check is done by
  // `isClass`. The two must name the same class, or a failure would report the wrong one.
  const char* className;
  // Hash of the class name without its leading UI and trailing Dialog: UITipsDialog is found under
  // "Tips" and UITShopBuyDialog under "TShopBuy". A wrong key in a fetching row shows up as an
  // exception when the view is missing or of another class; in a NoFetch row this code has no
  // check that would notice it.
  std::int64_t key;
  GameDialogMode mode;
  // Called only for rows that fetch their view, and only with a view that exists, since it takes a
  // reference. NoFetch rows fill it in as well, though the sequence does not reach it for them.
  bool (*isClass)(const kiv::UIDialogBase&);
};

// Turns the class T into a plain function that a row can hold, which lets one non-template
// coroutine check every dialog. It also accepts classes derived from T. T must be a complete type
// for the cast, so each dialog in the table needs its header included above.
template <class T>
bool IsGameDialogClass(const kiv::UIDialogBase& view) {
  return dynamic_cast<const T*>(&view) != nullptr;
}

// The position of a row is its identity: the members below pick their dialog by a fixed index from
// 0 to 71. Inserting, removing or sorting rows shifts every later index; a row inserted at 19, for
// example, would make OpenRevokeTackleSellDialogAsync open the new dialog. Add new rows at the
// end. The index is not checked, so one past the last row is undefined behaviour.
const std::vector<GameDialogRow>& GameDialogRows() {
  // Built on the first call, with thread-safe initialization, and kept until the program ends. The
  // long life matters because OpenGameDialogAsync holds a reference to a row while it is
  // suspended, possibly for as long as a dialog stays open.
  static const std::vector<GameDialogRow> rows{
    {"UISortFilterTackleListDialog", kiv::Kiv::H("SortFilterTackleList"), GameDialogMode::Standard, &IsGameDialogClass<UISortFilterTackleListDialog>},
    {"UISortFilterZavoListDialog", kiv::Kiv::H("SortFilterZavoList"), GameDialogMode::Standard, &IsGameDialogClass<UISortFilterZavoListDialog>},
    {"UISortFilterMarketTackleListDialog", kiv::Kiv::H("SortFilterMarketTackleList"), GameDialogMode::Standard, &IsGameDialogClass<UISortFilterMarketTackleListDialog>},
    {"UISortFilterOtherListDialog", kiv::Kiv::H("SortFilterOtherList"), GameDialogMode::Standard, &IsGameDialogClass<UISortFilterOtherListDialog>},
    {"UISortFilterTokenCraftListDialog", kiv::Kiv::H("SortFilterTokenCraftList"), GameDialogMode::Standard, &IsGameDialogClass<UISortFilterTokenCraftListDialog>},
    {"UISortFilterTackleBoxListDialog", kiv::Kiv::H("SortFilterTackleBoxList"), GameDialogMode::Standard, &IsGameDialogClass<UISortFilterTackleBoxListDialog>},
    {"UISortFilterItemCraftListDialog", kiv::Kiv::H("SortFilterItemCraftList"), GameDialogMode::Standard, &IsGameDialogClass<UISortFilterItemCraftListDialog>},
    {"UISortFilterAvatarCraftListDialog", kiv::Kiv::H("SortFilterAvatarCraftList"), GameDialogMode::Standard, &IsGameDialogClass<UISortFilterAvatarCraftListDialog>},
    {"UISortFilterLandListDialog", kiv::Kiv::H("SortFilterLandList"), GameDialogMode::Standard, &IsGameDialogClass<UISortFilterLandListDialog>},
    {"UITacklePowerUpDialog", kiv::Kiv::H("TacklePowerUp"), GameDialogMode::Standard, &IsGameDialogClass<UITacklePowerUpDialog>},
    {"UITackleBoostDialog", kiv::Kiv::H("TackleBoost"), GameDialogMode::Standard, &IsGameDialogClass<UITackleBoostDialog>},
    {"UITackleAddPointDialog", kiv::Kiv::H("TackleAddPoint"), GameDialogMode::Standard, &IsGameDialogClass<UITackleAddPointDialog>},
    {"UITackleLevelUpDialog", kiv::Kiv::H("TackleLevelUp"), GameDialogMode::Standard, &IsGameDialogClass<UITackleLevelUpDialog>},
    {"UITShopBuyDialog", kiv::Kiv::H("TShopBuy"), GameDialogMode::Standard, &IsGameDialogClass<UITShopBuyDialog>},
    {"UITMarketBuyDialog", kiv::Kiv::H("TMarketBuy"), GameDialogMode::Standard, &IsGameDialogClass<UITMarketBuyDialog>},
    {"UITokenCraftDialog", kiv::Kiv::H("TokenCraft"), GameDialogMode::Standard, &IsGameDialogClass<UITokenCraftDialog>},
    {"UIItemCraftDialog", kiv::Kiv::H("ItemCraft"), GameDialogMode::Standard, &IsGameDialogClass<UIItemCraftDialog>},
    {"UIAvatarSelectDialog", kiv::Kiv::H("AvatarSelect"), GameDialogMode::Standard, &IsGameDialogClass<UIAvatarSelectDialog>},
    {"UIConfirmTackleSellDialog", kiv::Kiv::H("ConfirmTackleSell"), GameDialogMode::Standard, &IsGameDialogClass<UIConfirmTackleSellDialog>},
    {"UIRevokeTackleSellDialog", kiv::Kiv::H("RevokeTackleSell"), GameDialogMode::NoFetch, &IsGameDialogClass<UIRevokeTackleSellDialog>},
    {"UIRepairDialog", kiv::Kiv::H("Repair"), GameDialogMode::Standard, &IsGameDialogClass<UIRepairDialog>},
    {"UITackleSellDialog", kiv::Kiv::H("TackleSell"), GameDialogMode::Standard, &IsGameDialogClass<UITackleSellDialog>},
    {"UIEditTacklePriceDialog", kiv::Kiv::H("EditTacklePrice"), GameDialogMode::Standard, &IsGameDialogClass<UIEditTacklePriceDialog>},
    {"UIUnlockDialog", kiv::Kiv::H("Unlock"), GameDialogMode::Standard, &IsGameDialogClass<UIUnlockDialog>},
    {"UISaleOfExhibitDialog", kiv::Kiv::H("SaleOfExhibit"), GameDialogMode::Standard, &IsGameDialogClass<UISaleOfExhibitDialog>},
    {"UIAddNewZoneDialog", kiv::Kiv::H("AddNewZone"), GameDialogMode::Standard, &IsGameDialogClass<UIAddNewZoneDialog>},
    {"UIWhaleAppearanceDialog", kiv::Kiv::H("WhaleAppearance"), GameDialogMode::NoFetch, &IsGameDialogClass<UIWhaleAppearanceDialog>},
    {"UIResultDialog", kiv::Kiv::H("Result"), GameDialogMode::Standard, &IsGameDialogClass<UIResultDialog>},
    {"UIMarketConfirmationDialog", kiv::Kiv::H("MarketConfirmation"), GameDialogMode::Standard, &IsGameDialogClass<UIMarketConfirmationDialog>},
    {"UIMarketPurchaseDialog", kiv::Kiv::H("MarketPurchase"), GameDialogMode::Standard, &IsGameDialogClass<UIMarketPurchaseDialog>},
    {"UIBuyZavoDialog", kiv::Kiv::H("BuyZavo"), GameDialogMode::Standard, &IsGameDialogClass<UIBuyZavoDialog>},
    {"UIAlertZavoButtonDialog", kiv::Kiv::H("AlertZavoButton"), GameDialogMode::Standard, &IsGameDialogClass<UIAlertZavoButtonDialog>},
    {"UICapsuleCraftDialog", kiv::Kiv::H("CapsuleCraft"), GameDialogMode::Standard, &IsGameDialogClass<UICapsuleCraftDialog>},
    {"UIAvatarCraftDialog", kiv::Kiv::H("AvatarCraft"), GameDialogMode::Standard, &IsGameDialogClass<UIAvatarCraftDialog>},
    {"UIGoogleAuthenticatorDialog", kiv::Kiv::H("GoogleAuthenticator"), GameDialogMode::Standard, &IsGameDialogClass<UIGoogleAuthenticatorDialog>},
    {"UITransferTokenDialog", kiv::Kiv::H("TransferToken"), GameDialogMode::Standard, &IsGameDialogClass<UITransferTokenDialog>},
    {"UIBridgeTokenDialog", kiv::Kiv::H("BridgeToken"), GameDialogMode::Standard, &IsGameDialogClass<UIBridgeTokenDialog>},
    {"UIConfirmBridgeTokenDialog", kiv::Kiv::H("ConfirmBridgeToken"), GameDialogMode::Standard, &IsGameDialogClass<UIConfirmBridgeTokenDialog>},
    {"UILoginDialog", kiv::Kiv::H("Login"), GameDialogMode::Standard, &IsGameDialogClass<UILoginDialog>},
    {"UITransactionSubmitDialog", kiv::Kiv::H("TransactionSubmit"), GameDialogMode::Standard, &IsGameDialogClass<UITransactionSubmitDialog>},
    {"UIConfirmTransferTokenDialog", kiv::Kiv::H("ConfirmTransferToken"), GameDialogMode::Standard, &IsGameDialogClass<UIConfirmTransferTokenDialog>},
    {"UIConfirmTransferNFTDialog", kiv::Kiv::H("ConfirmTransferNFT"), GameDialogMode::Standard, &IsGameDialogClass<UIConfirmTransferNFTDialog>},
    {"UIConfirmCreateWalletDialog", kiv::Kiv::H("ConfirmCreateWallet"), GameDialogMode::Standard, &IsGameDialogClass<UIConfirmCreateWalletDialog>},
    {"UITransferNFTDialog", kiv::Kiv::H("TransferNFT"), GameDialogMode::Standard, &IsGameDialogClass<UITransferNFTDialog>},
    {"UIReceiveWalletDialog", kiv::Kiv::H("ReceiveWallet"), GameDialogMode::Standard, &IsGameDialogClass<UIReceiveWalletDialog>},
    {"UISlippageToleranceDialog", kiv::Kiv::H("SlippageTolerance"), GameDialogMode::Standard, &IsGameDialogClass<UISlippageToleranceDialog>},
    {"UIBiometricAuthenticationDialog", kiv::Kiv::H("BiometricAuthentication"), GameDialogMode::Initialize, &IsGameDialogClass<UIBiometricAuthenticationDialog>},
    {"UIConfirmSwapDialog", kiv::Kiv::H("ConfirmSwap"), GameDialogMode::Standard, &IsGameDialogClass<UIConfirmSwapDialog>},
    {"UISwapTokenSelectDialog", kiv::Kiv::H("SwapTokenSelect"), GameDialogMode::Standard, &IsGameDialogClass<UISwapTokenSelectDialog>},
    {"UIAuthenticationDialog", kiv::Kiv::H("Authentication"), GameDialogMode::Standard, &IsGameDialogClass<UIAuthenticationDialog>},
    {"UIWalletFatalErrorDialog", kiv::Kiv::H("WalletFatalError"), GameDialogMode::Standard, &IsGameDialogClass<UIWalletFatalErrorDialog>},
    {"UIRecoveryPhraseErrorDialog", kiv::Kiv::H("RecoveryPhraseError"), GameDialogMode::NoFetch, &IsGameDialogClass<UIRecoveryPhraseErrorDialog>},
    {"UINoWalletDialog", kiv::Kiv::H("NoWallet"), GameDialogMode::Standard, &IsGameDialogClass<UINoWalletDialog>},
    {"UISaveRecoveryPhraseDialog", kiv::Kiv::H("SaveRecoveryPhrase"), GameDialogMode::Standard, &IsGameDialogClass<UISaveRecoveryPhraseDialog>},
    {"UITransactionHistoryDialog", kiv::Kiv::H("TransactionHistory"), GameDialogMode::Standard, &IsGameDialogClass<UITransactionHistoryDialog>},
    {"UITipsDialog", kiv::Kiv::H("Tips"), GameDialogMode::Standard, &IsGameDialogClass<UITipsDialog>},
    {"UIDeleteAccountDialog", kiv::Kiv::H("DeleteAccount"), GameDialogMode::NoFetch, &IsGameDialogClass<UIDeleteAccountDialog>},
    {"UIVolumeSettingDialog", kiv::Kiv::H("VolumeSetting"), GameDialogMode::Standard, &IsGameDialogClass<UIVolumeSettingDialog>},
    {"UIPerformanceSettingDialog", kiv::Kiv::H("PerformanceSetting"), GameDialogMode::Standard, &IsGameDialogClass<UIPerformanceSettingDialog>},
    {"UIForcedUpdateDialog", kiv::Kiv::H("ForcedUpdate"), GameDialogMode::Standard, &IsGameDialogClass<UIForcedUpdateDialog>},
    {"UIMaintenanceDialog", kiv::Kiv::H("Maintenance"), GameDialogMode::Standard, &IsGameDialogClass<UIMaintenanceDialog>},
    {"UILanguageSettingDialog", kiv::Kiv::H("LanguageSetting"), GameDialogMode::Standard, &IsGameDialogClass<UILanguageSettingDialog>},
    {"UIDownloadStartConfirmationDialog", kiv::Kiv::H("DownloadStartConfirmation"), GameDialogMode::Standard, &IsGameDialogClass<UIDownloadStartConfirmationDialog>},
    {"UITermsOfUseDialog", kiv::Kiv::H("TermsOfUse"), GameDialogMode::Standard, &IsGameDialogClass<UITermsOfUseDialog>},
    {"UIPrivacyPolicyDialog", kiv::Kiv::H("PrivacyPolicy"), GameDialogMode::Standard, &IsGameDialogClass<UIPrivacyPolicyDialog>},
    {"UICreditsDialog", kiv::Kiv::H("Credits"), GameDialogMode::Standard, &IsGameDialogClass<UICreditsDialog>},
    {"UICacheClearDialog", kiv::Kiv::H("CacheClear"), GameDialogMode::NoFetch, &IsGameDialogClass<UICacheClearDialog>},
    {"UINewsDialog", kiv::Kiv::H("News"), GameDialogMode::Standard, &IsGameDialogClass<UINewsDialog>},
    {"UICommunityJoinDialog", kiv::Kiv::H("CommunityJoin"), GameDialogMode::Standard, &IsGameDialogClass<UICommunityJoinDialog>},
    {"UICommunityLeaveDialog", kiv::Kiv::H("CommunityLeave"), GameDialogMode::Standard, &IsGameDialogClass<UICommunityLeaveDialog>},
    {"UIExternalLinkDialog", kiv::Kiv::H("ExternalLink"), GameDialogMode::Standard, &IsGameDialogClass<UIExternalLinkDialog>},
    {"UISelectDialog", kiv::Kiv::H("Select"), GameDialogMode::Standard, &IsGameDialogClass<UISelectDialog>},
  };
  // Returned by reference on purpose for the same lifetime: with a copy, the row passed to the
  // coroutine would belong to a temporary table and dangle after the first suspension.
  return rows;
}

// Reports the key as its number because a row stores the hash and not the text it came from; the
// class name is what makes the message readable. It never returns, so the code after a failed
// check may rely on having a view.
[[noreturn]] void ThrowNoGameDialogView(const char* className, std::int64_t key) {
  throw std::runtime_error(std::string("no dialog view of class ") + className + " under the key " + std::to_string(key));
}

// Runs one dialog from fetch to close and gives back what WaitCloseAsync delivers. The result is 0
// when there is no provider and when the opening or the wait is cancelled, so a caller cannot tell
// these from a dialog that closed with 0. Other exceptions pass through. The row is held by
// reference and must outlive the task; the token is the coroutine's own.
plat::Task<std::int64_t> OpenGameDialogAsync(const GameDialogRow& row, plat::CancellationToken cancelToken) {
  auto provider = UIUtil::DialogProvider();
  // A missing provider is not an error here, in contrast to OpenDialogAsync at the end, which
  // throws.
  if (!provider) co_return 0;
  bool cancelled = false;
  std::int64_t result = 0;
  try {
    // Skipping this block means skipping the fetch, the class check and the preparation together;
    // the key is then the only part of the row, besides the mode, that has any effect.
    if (row.mode != GameDialogMode::NoFetch) {
      // Asks for the common base class, as the concrete one is known only through the row at run
      // time. The check that a typed fetch would express is made up for by `isClass` just below.
      plat::Task<std::shared_ptr<kiv::UIDialogBase>> get = provider->GetAsync<kiv::UIDialogBase>(row.key, cancelToken);
      std::shared_ptr<kiv::UIDialogBase> view = co_await get;
      // The order matters: the null test comes before the view is dereferenced, and the class test
      // before the cast. The dynamic_cast goes from the dialog base to the separate
      // IGameDialogView interface and gives null if the view does not implement it. The pointer
      // owns nothing; `view` keeps the object alive.
      auto* game = view && row.isClass(*view) ? dynamic_cast<IGameDialogView*>(view.get()) : nullptr;
      // Three cases end here with the same message: no view, a view of another class, and a view
      // without the IGameDialogView interface. The exception is not a cancellation, so it leaves
      // the try and reaches the caller, and the dialog is not opened.
      if (!game) ThrowNoGameDialogView(row.className, row.key);
      if (row.mode == GameDialogMode::Initialize) {
        // The unchecked static_cast relies on the row: BiometricAuthentication is the only one
        // with this mode, and its `isClass` has just confirmed the class. Giving the mode to a row
        // of another class would make this cast undefined behaviour. Initialize returns a task as
        // well, and it is awaited before the opening like the standard one.
        plat::Task<> initialize = static_cast<UIBiometricAuthenticationDialog&>(*view).Initialize(cancelToken);
        co_await initialize;
      } else {
        // Goes through the interface, so each view runs its own preparation without this function
        // knowing its type. It is awaited to its end first, so the dialog is not asked to open
        // before its preparation is done.
        plat::Task<> initialize = game->InitializeAsync(cancelToken);
        co_await initialize;
      }
    }
    // From here on the view is addressed by key and no longer through the fetched pointer, which
    // is why the same two steps also serve the NoFetch rows. The list of strings is always empty
    // for dialogs opened this way.
    plat::Task<> open = provider->OpenAsync(row.key, cancelToken, std::vector<std::string>{});
    co_await open;
    // Begins only after the opening has completed, and suspends until the provider reports the
    // close. This is the only place where `result` gets a value other than its initial 0.
    plat::Task<std::int64_t> wait = provider->WaitCloseAsync(row.key, cancelToken);
    result = co_await wait;
  } catch (const plat::OperationCanceledException&) {
    // Catches a cancellation from any of the steps above and turns it into the 0 result. There are
    // no token checks between the steps, unlike in the cut scenes: a cancellation takes effect
    // when one of the awaited calls throws it. Nothing is closed here, so a dialog that was
    // already open is left to the provider.
    cancelled = true;
  }
  co_return cancelled ? 0 : result;
}

}  // namespace

// Like the members that follow, it is no coroutine itself: it picks its row, moves the token on
// and returns the task of OpenGameDialogAsync, so the 0 result and the exceptions described there
// are what the caller sees.
plat::Task<std::int64_t> UIUtil::OpenSortFilterTackleListDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[0], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenSortFilterZavoListDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[1], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenSortFilterMarketTackleListDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[2], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenSortFilterOtherListDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[3], std::move(cancelToken));
}

// Rows 4, 6 and 7 are the sort and filter dialogs of the token, item and avatar craft lists. The
// craft dialogs themselves are rows 15, 16 and 33, so an index mixed up here would still open a
// valid dialog, just the wrong one.
plat::Task<std::int64_t> UIUtil::OpenSortFilterTokenCraftListDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[4], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenSortFilterTackleBoxListDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[5], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenSortFilterItemCraftListDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[6], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenSortFilterAvatarCraftListDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[7], std::move(cancelToken));
}

// Last of the sort and filter group, which fills rows 0 to 8. All nine are Standard, so each view
// is fetched, checked and prepared before it opens.
plat::Task<std::int64_t> UIUtil::OpenSortFilterLandListDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[8], std::move(cancelToken));
}

// "TacklePowerUp" is also the key name of a cut scene and gives the same hash. What separates the
// two is the provider that is asked: DialogProvider here, CutSceneProvider for the cut scene. The
// same goes for Repair and for the token, item, capsule and avatar craft keys.
plat::Task<std::int64_t> UIUtil::OpenTacklePowerUpDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[9], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenTackleBoostDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[10], std::move(cancelToken));
}

// The member name leaves out a word: row 11 holds UITackleAddPointDialog under the key
// "TackleAddPoint". Search the table by the class, not by this name.
plat::Task<std::int64_t> UIUtil::OpenAddPointDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[11], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenTackleLevelUpDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[12], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenTShopBuyDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[13], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenTMarketBuyDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[14], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenTokenCraftDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[15], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenItemCraftDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[16], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenAvatarSelectDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[17], std::move(cancelToken));
}

// A Standard row, unlike its neighbour for revoking a sale, so a missing or wrong view throws
// before anything is opened.
plat::Task<std::int64_t> UIUtil::OpenConfirmTackleSellDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[18], std::move(cancelToken));
}

// The first NoFetch row, 19. The opening goes by the key alone, so the exception for a missing
// view of the class cannot come from this member; how a missing view is treated is up to the
// provider's OpenAsync.
plat::Task<std::int64_t> UIUtil::OpenRevokeTackleSellDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[19], std::move(cancelToken));
}

// Row 20 shares the key name "Repair" with the repair cut scene. This member only opens the dialog
// and returns its result; it does not start the cut scene, which has its own member.
plat::Task<std::int64_t> UIUtil::OpenRepairDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[20], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenTackleSellDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[21], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenEditTacklePriceDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[22], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenUnlockDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[23], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenSaleOfExhibitDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[24], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenAddNewZoneDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[25], std::move(cancelToken));
}

// Row 26 is NoFetch as well: this code neither fetches nor prepares the view before the opening.
// Switching the row to Standard would add the class check, and would also require the view to
// implement IGameDialogView.
plat::Task<std::int64_t> UIUtil::OpenWhaleAppearanceDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[26], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenResultDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[27], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenMarketConfirmationDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[28], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenMarketPurchaseDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[29], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenBuyZavoDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[30], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenAlertZavoButtonDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[31], std::move(cancelToken));
}

// Opens the dialog and nothing more. The cut scene with the same key name is played by
// PlayCapsuleCraftGetCutSceneAsync, and a caller that wants both has to await them one after the
// other.
plat::Task<std::int64_t> UIUtil::OpenCapsuleCraftDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[32], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenAvatarCraftDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[33], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenGoogleAuthenticatorDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[34], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenTransferTokenDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[35], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenBridgeTokenDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[36], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenConfirmBridgeTokenDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[37], std::move(cancelToken));
}

// No provider and a cancelled login dialog both come back as 0, as for every row, so the caller
// should not read 0 as proof that the dialog was shown.
plat::Task<std::int64_t> UIUtil::OpenLoginDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[38], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenTransactionSubmitDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[39], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenConfirmTransferTokenDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[40], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenConfirmTransferNFTDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[41], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenConfirmCreateWalletDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[42], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenTransferNFTDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[43], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenReceiveWalletDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[44], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenSlippageToleranceDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[45], std::move(cancelToken));
}

// Row 46 is the only one in Initialize mode. Its path is: fetch under "BiometricAuthentication",
// class check, cast to IGameDialogView, Initialize, open, wait. The view must therefore implement
// the interface although its InitializeAsync is not used here. Keep the mode and the class of this
// row together, because the cast in OpenGameDialogAsync depends on the pair.
plat::Task<std::int64_t> UIUtil::OpenBiometricAuthenticationDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[46], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenConfirmSwapDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[47], std::move(cancelToken));
}

// Opens the token selection through the full sequence: the view is prepared with InitializeAsync,
// and the task ends with the close and its result. OpenDialogAsync below handles the same view
// class under a key of the caller's choice, but without these steps.
plat::Task<std::int64_t> UIUtil::OpenSwapTokenSelectDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[48], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenAuthenticationDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[49], std::move(cancelToken));
}

// Standard, while the recovery phrase error next to it is NoFetch. The two error dialogs therefore
// fail differently: this one throws when its view is missing or of another class.
plat::Task<std::int64_t> UIUtil::OpenWalletFatalErrorDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[50], std::move(cancelToken));
}

// Row 51, NoFetch: the dialog opens by key without a preparation step from this code, and its
// result still comes from the same wait for the close.
plat::Task<std::int64_t> UIUtil::OpenRecoveryPhraseErrorDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[51], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenNoWalletDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[52], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenSaveRecoveryPhraseDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[53], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenTransactionHistoryDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[54], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenTipsDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[55], std::move(cancelToken));
}

// Row 56 is NoFetch. The returned number is the provider's close result, or 0 if there was no
// provider or the wait was cancelled; this member interprets none of these values and deletes
// nothing itself.
plat::Task<std::int64_t> UIUtil::OpenDeleteAccountDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[56], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenVolumeSettingDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[57], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenPerformanceSettingDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[58], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenForcedUpdateDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[59], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenMaintenanceDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[60], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenLanguageSettingDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[61], std::move(cancelToken));
}

// As a Standard row it waits for both the preparation and the close, so a caller that awaits the
// task resumes only once the dialog is closed or the opening has been cancelled.
plat::Task<std::int64_t> UIUtil::OpenDownloadStartConfirmationDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[62], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenTermsOfUseDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[63], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenPrivacyPolicyDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[64], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenCreditsDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[65], std::move(cancelToken));
}

// Row 66, the last of the five NoFetch rows after 19, 26, 51 and 56. It only shows the dialog and
// hands on the result; no cache is cleared by this member.
plat::Task<std::int64_t> UIUtil::OpenCacheClearDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[66], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenNewsDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[67], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenCommunityJoinDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[68], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenCommunityLeaveDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[69], std::move(cancelToken));
}

plat::Task<std::int64_t> UIUtil::OpenExternalLinkDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[70], std::move(cancelToken));
}

// Row 71 is the end of the table. A new dialog takes index 72 with a row added after this one,
// which leaves all the indexes above unchanged.
plat::Task<std::int64_t> UIUtil::OpenSelectDialogAsync(plat::CancellationToken cancelToken) {
  return OpenGameDialogAsync(GameDialogRows()[71], std::move(cancelToken));
}

// Works apart from the table. The key is free, but the view is always fetched as
// UISwapTokenSelectDialog, so the key has to belong to a dialog of that class. It neither calls
// InitializeAsync nor waits for the close, and it returns no result: the task ends when the
// opening does. A cancellation is not caught and reaches the caller.
plat::Task<> UIUtil::OpenDialogAsync(std::int64_t dialogKey, plat::CancellationToken cancelToken) {
  auto provider = DialogProvider();
  // Throws where the table's members would return 0, since this member has no result through which
  // a caller could notice that nothing was opened.
  if (!provider) throw std::runtime_error("no dialog provider for the key " + std::to_string(dialogKey));
  plat::Task<std::shared_ptr<UISwapTokenSelectDialog>> get =
      provider->GetAsync<UISwapTokenSelectDialog>(dialogKey, cancelToken);
  std::shared_ptr<UISwapTokenSelectDialog> view = co_await get;
  // Uses the same message as the table's sequence, with the class name written out because there
  // is no row to take it from. A null view is the only case tested here, as the fetch is already
  // typed.
  if (!view) ThrowNoGameDialogView("UISwapTokenSelectDialog", dialogKey);
  // Opens through the view itself and not through the provider's OpenAsync, so the key plays no
  // part after the fetch. The shared_ptr in the coroutine's frame keeps the view alive until the
  // opening has finished.
  plat::Task<> open = view->OpenAsync(cancelToken);
  co_await open;
}

}  // namespace nerolu
