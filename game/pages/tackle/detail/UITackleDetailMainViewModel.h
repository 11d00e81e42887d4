#pragma once
// UITackleDetailMainViewModel: the tackle detail page's view model. It loads one tackle
// (from the tackle cache, re-queried when missing), its method availabilities, its deck
// cell and the market's token, turns the tackle record into the view models of the page's
// parts, and prepares the shared dialog and cut-scene view models before the page opens
// them. Every server operation is a virtual slot; the page calls them, and the dialogs'
// delegates are bound to them, only through these slots, so the offline twin
// (UITackleDetailTestMainViewModel, made by Create while offline) answers in their place.
//
// Previews fill a dialog and bind its commit (level-up, boost, listing); the add-point,
// unlock and power-up commits are bound by LoadAsync. A commit updates this view model,
// clears what it made stale and counts an analytics event (none offline). Nothing is
// caught: a failing service call fails the slot's task, and what was set before stays set.
//
//   auto vm = UITackleDetailMainViewModel::Create(resolver);
//   co_await vm->LoadAsync("tackle_list", parameter, token);
//   co_await vm->OnPrepareUpgradingTackleLevelApiAsync(vm->TackleId, token);
//   // the level-up dialog's "Decision" runs vm->OnUpgradeTackleLevelApiAsync through its delegate

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/app/pages/UIDetailPageParameters.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/time/DateTime.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

struct Tackle;
struct ConsumeRemainingPointInput;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UITackleAddPointDialogViewModel;
class UITackleBoostDialogViewModel;
class UIUnlockDialogViewModel;
class UITacklePowerUpDialogViewModel;
class UITackleLevelUpDialogViewModel;
class UIConfirmTransferNFTDialogViewModel;
class UIConfirmTackleSellDialogViewModel;
class UITransferNFTDialogViewModel;
class UITackleSellDialogViewModel;
class UIEditTacklePriceDialogViewModel;
class UITackleUnlockCutSceneViewModel;
class UITacklePowerUpCutSceneViewModel;
class UIRaritySymbolViewModel;
class UISellLabelViewModel;
class UITacklePartsViewModel;
class UIHelpPopupViewModel;
class UIPointValueViewModel;
class UITimerTextViewModel;
class UISkillValueViewModel;
class UIUrlImageViewModel;
class UITackleDetailInfoViewModel;
class UIBuyButtonViewModel;

class UITackleDetailMainViewModel : public UIProjectMainViewModelBase,
                                    public std::enable_shared_from_this<UITackleDetailMainViewModel> {
 public:
  /// The asset id of the tackle cards this page fills.
  static constexpr const char* kDisplayAssetId = "00002";
  /// The message every availability gets offline.
  static constexpr const char* kOfflineAvailabilityMessage = "・aaa\n・bbb\n・ccc";

  /// The page scope's factory: online this class, offline UITackleDetailTestMainViewModel;
  /// either way the resolver's shared view models and services.
  [[nodiscard]] static std::shared_ptr<UITackleDetailMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UITackleDetailMainViewModel();
  ~UITackleDetailMainViewModel() override;

  /// Takes the shared view models and services from the resolver (those it lacks stay null).
  void Inject(plat::di::IObjectResolver& resolver);

  // --- shared view models (injected) ----------------------------------------------------------
  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UITackleAddPointDialogViewModel> TackleAddPointDialogViewModel;
  std::shared_ptr<UITackleBoostDialogViewModel> TackleBoostDialogViewModel;
  std::shared_ptr<UIUnlockDialogViewModel> UnlockDialogViewModel;
  std::shared_ptr<UITacklePowerUpDialogViewModel> TacklePowerUpDialogViewModel;
  std::shared_ptr<UITackleLevelUpDialogViewModel> TackleLevelUpDialogViewModel;
  std::shared_ptr<UIConfirmTransferNFTDialogViewModel> ConfirmTransferNftDialogViewModel;
  std::shared_ptr<UIConfirmTackleSellDialogViewModel> ConfirmTackleSellDialogViewModel;
  std::shared_ptr<UITransferNFTDialogViewModel> TransferNftDialogViewModel;
  std::shared_ptr<UITackleSellDialogViewModel> TackleSellDialogViewModel;
  std::shared_ptr<UIEditTacklePriceDialogViewModel> EditTacklePriceDialogViewModel;
  std::shared_ptr<UITackleUnlockCutSceneViewModel> TackleUnlockCutSceneViewModel;
  std::shared_ptr<UITacklePowerUpCutSceneViewModel> TacklePowerUpCutSceneViewModel;

  // --- what the page shows --------------------------------------------------------------------
  /// The tackle came out of a tackle box whose two parent tackles are known.
  bool HasParentTackles = false;
  std::shared_ptr<UIRaritySymbolViewModel> RaritySymbolViewModel;
  std::shared_ptr<UISellLabelViewModel> SellLabelViewModel;
  /// Entry 0 the lure, entry 1 the reel.
  std::vector<std::shared_ptr<UITacklePartsViewModel>> TacklePartsViewModelList;
  std::shared_ptr<UIHelpPopupViewModel> LurePopupViewModel;
  std::shared_ptr<UIHelpPopupViewModel> ReelPopupViewModel;
  std::shared_ptr<UIHelpPopupViewModel> AttributesPopupViewModel;
  /// The four attribute bars: created by the first tackle load, reused afterwards.
  std::shared_ptr<UIPointValueViewModel> LurePointValueViewModel;
  std::shared_ptr<UIPointValueViewModel> ReelPointValueViewModel;
  std::shared_ptr<UIPointValueViewModel> LinePointValueViewModel;
  std::shared_ptr<UIPointValueViewModel> RodPointValueViewModel;
  UITackleDetailDisplayMode DisplayMode = UITackleDetailDisplayMode::ShelfMode;
  bool IsShowSellLabel = false;
  /// The tackle is not broken.
  bool IsAvailable = false;
  std::int32_t TackleLevelValue = 0;
  std::int32_t TackleMintValue = 0;
  std::int32_t TackleMintMaxValue = 0;
  /// When the running level-up ends (UTC).
  plat::DateTime LevelUpLimitTime;
  std::shared_ptr<UITimerTextViewModel> LimitTimerTextViewModel;
  std::shared_ptr<UITimerTextViewModel> MintableTimerTextViewModel;
  float TackleHpData = 0;
  std::string displayDurability;
  std::string displayMaxDurability;
  float RemainingPoint = 0;
  std::shared_ptr<UIHelpPopupViewModel> SkillPopupViewModel;
  std::shared_ptr<UIHelpPopupViewModel> SkillEffectHelpPopupViewModel;
  std::shared_ptr<UISkillValueViewModel> SkillEffectViewModel;
  std::shared_ptr<UISkillValueViewModel> SkillRangeViewModel;
  std::shared_ptr<UISkillValueViewModel> SkillPowerViewModel;
  /// The levels at which a skill level becomes available.
  std::vector<std::int32_t> DisplayLevelStandardArray{10, 15, 20, 25, 30};
  /// 0 while the skill is locked.
  std::int32_t SkillLevel = 0;
  bool IsUnlockedSkill = false;
  std::string DisplayAssetId = kDisplayAssetId;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  bool IsUpgradingLevel = false;
  /// Results of the last level-up and listing previews.
  bool IsEnableLevelUp = false;
  bool IsEnableListing = false;
  bool IsEnableMint = false;
  bool IsShowMintCoolTime = false;
  /// Per tackle method: whether the server allows it, and its conditions as rich text
  /// (one "・" line each, a failing one in red).
  bool ListingAvailability = false;
  bool MintAvailability = false;
  bool RepairAvailability = false;
  bool TransferAvailability = false;
  bool UnlockSkillAvailability = false;
  bool LevelUpAvailability = false;
  std::string ListingUnavailableMessage;
  std::string MintUnavailableMessage;
  std::string RepairUnavailableMessage;
  std::string TransferUnavailableMessage;
  std::string UnlockSkillUnavailableMessage;
  std::string LevelUpUnavailableMessage;
  /// The reasons of the last level-up or listing preview, one per line.
  std::string AlertDialogMessage;
  std::shared_ptr<UIHelpPopupViewModel> MintedFromPopupViewModel;
  /// Always two cards: parent B, then parent A; or two empty cards.
  std::vector<std::shared_ptr<UITackleDetailInfoViewModel>> MintedFromTackleDetailInfoViewModelList;
  std::shared_ptr<UIBuyButtonViewModel> BuyButtonViewModel;
  ::nerolu::TackleId TackleId;
  /// The page opened right after the tackle came out of a tackle box.
  bool IsGetByOpeningTackleBox = false;
  std::int32_t MaxPowerUpRemainingTimes = 3;
  /// Retries left in the running power-up.
  std::int32_t PowerUpRemainingTimes = 0;
  /// The deck cell (1 to 16) holding the tackle, 0 when it is on none.
  std::int32_t ZoneNum = 0;
  /// The ids the arrows step through.
  std::vector<::nerolu::TackleId> TackleIdList;

  // --- slots ----------------------------------------------------------------------------------
  /// Frame settings, the parameter (a UITackleDetailPageParameter; any other keeps the
  /// fields), then tackle, availabilities, deck and market one after the other, then the
  /// seven dialog initialisers.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  virtual plat::Task<> OnGetTackleMethodAvailabilitiesApiAsync(bool isForce, ::nerolu::TackleId id,
                                                               plat::CancellationToken token);
  virtual plat::Task<> OnPrepareUpgradingTackleLevelApiAsync(::nerolu::TackleId id, plat::CancellationToken token);
  virtual plat::Task<> OnUpgradeTackleLevelApiAsync(::nerolu::TackleId id, plat::CancellationToken token);
  virtual plat::Task<> OnGetTackleDetailApiAsync(bool isForce, ::nerolu::TackleId id, plat::CancellationToken token);
  virtual plat::Task<> OnGetDeckApiAsync(plat::CancellationToken token);
  virtual plat::Task<> OnPrepareBoostingTackleLevelUpgradeAsync(::nerolu::TackleId id, plat::CancellationToken token);
  virtual plat::Task<> OnBoostTackleLevelUpgradeApiAsync(::nerolu::TackleId id, plat::CancellationToken token);
  virtual plat::Task<> OnGetMarketInfoApiAsync(plat::CancellationToken token);
  /// `price`: the text typed into the sell or edit-price dialog.
  virtual plat::Task<> OnPrepareListingTackleApiAsync(::nerolu::TackleId id, std::string price,
                                                      plat::CancellationToken token);
  /// `price`: the preview's list price, as the confirmation dialog passes it.
  virtual plat::Task<> OnListTackleApiAsync(::nerolu::TackleId id, std::string price, plat::CancellationToken token);
  virtual plat::Task<> OnCancelListingTackleApiAsync(::nerolu::TackleId id, plat::CancellationToken token);
  virtual plat::Task<> OnConsumeRemainingPointApiAsync(::nerolu::TackleId id,
                                                       std::shared_ptr<ConsumeRemainingPointInput> points,
                                                       plat::CancellationToken token);
  virtual plat::Task<> OnPrepareUnlockingTackleSkillApiAsync(::nerolu::TackleId id, plat::CancellationToken token);
  virtual plat::Task<> OnUnlockTackleSkillApiAsync(::nerolu::TackleId id, plat::CancellationToken token);
  virtual plat::Task<> OnPreparePowerUpSkillApiAsync(::nerolu::TackleId id, plat::CancellationToken token);
  /// `retryToken`: the last power-up's token to retry it, or none for a new power-up.
  virtual plat::Task<> OnPowerUpSkillApiAsync(::nerolu::TackleId id, std::optional<std::string> retryToken,
                                              plat::CancellationToken token);
  /// The header's balances, always from the server. LoadAsync does not call it.
  virtual plat::Task<> OnGetHeaderInfoApiAsync(plat::CancellationToken token);

  // --- helpers --------------------------------------------------------------------------------
  /// Fills the part view models from a server record; null does nothing.
  void SetTackle(const std::shared_ptr<Tackle>& tackle);
  /// RemainingPoint and the bars' limits into the add-point dialog (nothing before its data exist).
  void UpdateAddPointDialogViewModel();
  /// The add-point dialog's four current values = each bar's initial plus added points.
  void UpdateTackleDetailPointCurrentValuesOfViewModel();
  /// One level step on, from the boost dialog's level text.
  void UpdateTackleDetailLevelOfViewModel();
  /// The sell labels' price = the listing confirmation's list price.
  void UpdateTackleDetailSellPriceOfViewModel();
  void InitializePageFooterViewModel();
  void InitializePageHeaderViewModel();
  void InitializeTackleAddPointDialogViewModel();
  void InitializeUnlockDialogViewModel();
  void InitializePowerUpDialogViewModel();
  void InitializeTackleSellDialogViewModel();
  void InitializeEditTacklePriceDialogViewModel();
  void InitializeTransferNftDialogViewModel();
  void InitializeConfirmTransferNftDialogViewModel();
};

}  // namespace nerolu
