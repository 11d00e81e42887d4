#pragma once
// UITackleDetailInfo: the card of one tackle. One card serves eight display modes that
// differ in which areas are visible and what is drawn; the mode is set before binding and
// stays on the card until it is set again (a list row keeps its mode across rebinds).
// The trade mode draws into its own picture, rarity, id, sale label and part icons.
//
// UITackleDetailInfoViewModel: what the card shows. SetTackle fills it from one decoded
// Tackle record; the pages then set the page-dependent fields (selection, deck zone, swap
// mark, new mark). DeepCopy shares the child view models.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/status/UITackleHp.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/display/UITimerText.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIPointValue.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/time/DateTime.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

struct Tackle;
class UITackleDetailInfo;

class UITackleDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  static constexpr const char* kTackleAssetId = "00002";

  UITackleDetailInfoViewModel() : kiv::ViewModelBase(true) {}

  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
  std::shared_ptr<UIRaritySymbolViewModel> RaritySymbolViewModel;
  std::string AssetId;
  ::nerolu::TackleId TackleId;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::shared_ptr<UIUrlImageViewModel> DefaultUrlImageViewModel;
  plat::DateTime AcquiredAt;
  bool IsDisplaySelected = false;
  bool IsOriginalOnCurrentEditDeckCell = false;
  bool IsAvailable = false;
  std::int32_t ZoneNum = 0;
  bool ShowZoneSwapIcon = false;
  bool IsDisplayBatch = false;
  bool IsShowSellLabel = false;
  bool IsDisplayNewIcon = false;
  std::shared_ptr<UISellLabelViewModel> SellLabelViewModel;
  std::vector<std::shared_ptr<UITacklePartsViewModel>> TacklePartsViewModelList;
  bool IsUnlockedSkill = false;
  std::shared_ptr<UITackleStatusViewModel> TackleStatusViewModel;
  std::shared_ptr<UITimerTextViewModel> LevelUpTimerTextViewModel;
  std::shared_ptr<UITimerTextViewModel> MintableTimerTextViewModel;
  bool IsUpgradingLevel = false;
  bool IsShowMintCoolTime = false;
  std::shared_ptr<UIPointValueViewModel> LureViewModel;
  std::shared_ptr<UIPointValueViewModel> ReelViewModel;
  std::shared_ptr<UIPointValueViewModel> LineViewModel;
  std::shared_ptr<UIPointValueViewModel> RodViewModel;
  std::int32_t MintValue = 0;
  std::int32_t MintMaxValue = 0;
  std::shared_ptr<UIBuyButtonViewModel> BuyBtnViewModel;
  ETackleSkillEffectType SkillEffect = ETackleSkillEffectType::BONUS;
  ETackleSkillRangeType SkillRange = ETackleSkillRangeType::SELF;
  float SkillPowerRate = 0.0f;
  std::vector<std::int32_t> DisplayLevelStandardArray;
  std::int32_t CurrentSkillLevel = 0;
  bool DisplaySkillPowerUpExclamation = false;
  float PointValue = 0.0f;
  plat::DateTime MintableAt;
  std::function<plat::Task<>(std::shared_ptr<UITackleDetailInfo>)> OnBuyButtonClicked;

  /// The swap mark is allowed, the tackle stands on a zone and is not the edited cell's own.
  [[nodiscard]] bool IsShowSwapIcon() const noexcept {
    return ShowZoneSwapIcon && ZoneNum != 0 && !IsOriginalOnCurrentEditDeckCell;
  }
  /// Fills the model from `tackle` and returns it.
  UITackleDetailInfoViewModel& SetTackle(const Tackle& tackle);
  /// Copies every field but the default picture, the badge flag and the buy handler;
  /// child view models are shared. A null source changes nothing.
  void DeepCopy(const std::shared_ptr<UITackleDetailInfoViewModel>& source);
};

class UITackleDetailInfo : public plat::Cloneable<UITackleDetailInfo, CommonListItemDetailInfoBase>,
                           public kiv::IAnimatablePageObject {
 public:
  enum class DisplayMode : std::int32_t {
    AssetIdMode = 0,
    LevelMode = 1,
    PointValueMode = 2,
    MintMode = 3,
    MarketMode = 4,
    IconOnlyMode = 5,
    TradeMode = 6,
    None = 7,
  };

  UITackleDetailInfo() = default;
  UITackleDetailInfo(const UITackleDetailInfo& other);

  kiv::ComponentLink<plat::Transform> bg, tradeBg, noneBg;
  kiv::ComponentLink<plat::Transform> idArea, levelArea, marketStatusArea, pointArea, mintArea, buyArea;
  kiv::ComponentLink<plat::Transform> imgNewIcon, imgBatch;
  kiv::ComponentLink<plat::RectTransform> setRect;
  kiv::ComponentLink<UIRaritySymbol> raritySymbol;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<plat::Image> zoneNumImage;
  kiv::ComponentLink<plat::Transform> imgZoneSwap;
  kiv::ComponentLink<UISellLabel> sellLabel;
  std::vector<kiv::ComponentLink<UITackleParts>> tacklePartsArray;
  kiv::ComponentLink<UITackleStatus> tackleStatus;
  kiv::ComponentLink<plat::Transform> levelUpBalloon, mintBalloon;
  kiv::ComponentLink<UITimerText> levelUpTimer, mintableTimer;
  kiv::ComponentLink<UIAssetId> assetId;
  kiv::ComponentLink<UIPointValue> lua, reel, line, rod;
  std::vector<kiv::ComponentLink<UIText>> levelValueList, mintValueList;
  kiv::ComponentLink<UIBuyButton> buyButton;
  kiv::ComponentLink<UIRaritySymbol> tradeRaritySymbol;
  kiv::ComponentLink<UIText> tradeId;
  kiv::ComponentLink<UIUrlImage> tradeUrlImage;
  kiv::ComponentLink<UISellLabel> tradeSellLabel;
  std::vector<kiv::ComponentLink<UITackleParts>> tradeTacklePartsArray;
  kiv::ComponentLink<UITackleHp> tackleHp;

  /// Stores the mode, hides every background and area, then shows the mode's own. The mode
  /// that the card already shows is left as it is.
  void SetDisplayMode(DisplayMode mode);
  [[nodiscard]] DisplayMode CurrentDisplayMode() const noexcept { return _currentDisplayMode; }
  /// A null model unbinds the card; otherwise binds it and draws the card once.
  plat::Task<> InitializeAsync(std::shared_ptr<UITackleDetailInfoViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// Writes `level` into every level text.
  void SetLevelValue(std::int32_t level);
  /// Writes "value/max" into every mint text.
  void SetMintValue(std::int32_t value, std::int32_t max);
  /// The level-up timer's end: the next level, balloon hidden.
  void OnUpdateLevel();
  /// The mint cool-down's end: one mint more, balloon hidden.
  void OnUpdateMint();
  /// The buy button's handler: runs the model's buy handler with the card.
  void OnClickBuyButton();

  [[nodiscard]] std::shared_ptr<UITackleDetailInfoViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UITackleDetailInfoViewModel>(ViewModel());
  }

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName,
                                        plat::CancellationToken token) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName,
                                       plat::CancellationToken token) override;

 private:
  enum class DrawStep { SellLabel, Pictures, Zone, Parts, LevelUpTimer, MintTimer, ModeArea, Marks, Done };
  /// Where a draw stands: the mode it draws, its next step and, within the parts, the next part.
  struct DrawState {
    DisplayMode mode;
    DrawStep step = DrawStep::SellLabel;
    std::size_t part = 0;
  };
  /// Runs the draw's steps from `state` on; hands back the first draw that has not ended well
  /// (`state` already past its step), or an invalid task once every step has run.
  plat::Task<> RunDrawSteps(UITackleDetailInfoViewModel& model, DrawState& state, const plat::CancellationToken& token);
  plat::Task<> FinishDrawAsync(std::shared_ptr<UITackleDetailInfo> self, std::shared_ptr<UITackleDetailInfoViewModel> model,
                               plat::Task<> running, DrawState state, plat::CancellationToken token);
  plat::Task<> LoadZoneIconAsync(std::int32_t zoneNum, plat::CancellationToken token);
  plat::Task<> OnClickBuyButtonImplAsync();

  DisplayMode _currentDisplayMode = DisplayMode::PointValueMode;
  /// Whether SetDisplayMode has shown `_currentDisplayMode`'s objects (not yet on a new card).
  bool displayModeApplied_ = false;
  std::uint64_t zoneIconGeneration_ = 0;
};

}  // namespace nerolu
