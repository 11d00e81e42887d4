#pragma once
// UITackleDetail: the view of the tackle detail page. It shows one tackle (picture,
// rarity, "#" and its id, level, durability, mint count, parts, the four attribute values
// with the unspent points, the skill with its per-level check list, the tackles it was
// minted from) and its action buttons; which of them show and work follows the display
// mode (shelf, sell, market, home) and the server's availabilities. A disabled action
// lies under a tappable cover that opens the server's reason. Every action that opens a
// dialog or a cut scene is a state stacked on the page's base state; one runs at a time,
// so a second press while it runs does nothing and each action previews, opens its dialog
// and commits once. The arrows step through the opening list in place: the previous
// state machine stops and the scroll listener the previous step added is removed, so
// the page's per-frame work stays the same however many steps it takes. "Back" hands the
// list OpenTackleBox (opened from a box), Buy or Back.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "game/pages/tackle/detailflow/DetailFlowLatch.h"
#include "game/pages/tackle/detailflow/DetailPageActions.h"
#include "game/pages/tackle/detailflow/DetailPageStates.h"
#include "game/ui/card/base/CardZoneIcon.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace kiv {
struct KivStateSettings;
}
namespace plat {
class Animator;
class Button;
class Canvas;
class Image;
class PlayableDirector;
class ScrollRect;
}  // namespace plat

namespace nerolu {

struct ProjectSettings;
class UIButton;
class UIHelpPopup;
class UIPointValue;
class UIRaritySymbol;
class UISellLabel;
class UISkillValue;
class UITackleDetailCheckLevel;
class UITackleDetailInfo;
class UITackleDetailMainViewModel;
class UITackleHp;
class UITackleParts;
class UIText;
class UITimerText;
class UIUrlImage;
enum class UITackleDetailDisplayMode : std::int32_t;

class UITackleDetail final : public plat::Cloneable<UITackleDetail, kiv::UIMainBase>,
                             public plat::di::IInjectable,
                             public DetailPageStates<UITackleDetail> {
 public:
  enum class UITackleDetailSKillUnlockButtonMode : std::int32_t { Lock = 0, ShowAnim = 1, Unlock = 2, Inactive = 3 };

  UITackleDetail();
  UITackleDetail(const UITackleDetail& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UITackleDetailMainViewModel>& ViewModelOfPage() const noexcept {
    return _viewModel;
  }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<plat::ScrollRect> tackleDetailScrollView;
  kiv::ComponentLink<UIRaritySymbol> raritySymbol;
  kiv::ComponentLink<UISellLabel> sellLabel;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<plat::Image> zoneNumImage;
  kiv::ComponentLink<UIText> txtTackleId;
  kiv::ComponentLink<UIText> txtTackleLevelValue;
  kiv::ComponentLink<UIText> txtTackleMintValue;
  std::vector<kiv::ComponentLink<UITackleParts>> tacklePartsArray;
  kiv::ComponentLink<UITackleHp> tackleHp;
  kiv::ComponentLink<plat::Transform> tackleHpBalloon;
  kiv::ComponentLink<UIText> tackleHpBalloonText;
  kiv::ComponentLink<plat::Transform> boostArea;
  kiv::ComponentLink<UIButton> BoostButton;
  kiv::ComponentLink<UITimerText> limitTimer;
  kiv::ComponentLink<plat::Transform> mintBalloon;
  kiv::ComponentLink<UITimerText> mintableTimer;
  kiv::ComponentLink<UIButton> pointBtn;
  kiv::ComponentLink<plat::Transform> pointIcon;
  kiv::ComponentLink<UIText> txtPointIconValue;
  kiv::ComponentLink<plat::Transform> baseBtnSelectedFilterImg;
  kiv::ComponentLink<UIPointValue> lurePointValue;
  kiv::ComponentLink<UIPointValue> reelPointValue;
  kiv::ComponentLink<UIPointValue> linePointValue;
  kiv::ComponentLink<UIPointValue> rodPointValue;
  kiv::ComponentLink<plat::Transform> beforeUnlockSkillArea;
  kiv::ComponentLink<plat::Transform> afterUnlockSkillArea;
  kiv::ComponentLink<UIButton> unlockSkillBtn;
  kiv::ComponentLink<plat::Button> unlockSkillInactiveBtn;
  kiv::ComponentLink<plat::Transform> keyIconObject;
  kiv::ComponentLink<plat::Transform> openKeyIconObject;
  kiv::ComponentLink<plat::Animator> keyIconAnimator;
  kiv::ComponentLink<plat::Transform> lightImgObject;
  kiv::ComponentLink<plat::Transform> concentrationLineImgObject;
  kiv::ComponentLink<plat::PlayableDirector> playableDirector;
  kiv::ComponentLink<UISkillValue> skillEffectValue;
  kiv::ComponentLink<UISkillValue> skillRangeValue;
  kiv::ComponentLink<UISkillValue> skillPowerValue;
  std::vector<kiv::ComponentLink<UITackleDetailCheckLevel>> checkLevelArray;
  kiv::ComponentLink<UIButton> powerUpBtn;
  kiv::ComponentLink<plat::Transform> iconSkillPowerUpExclamation;
  kiv::ComponentLink<UIHelpPopup> lureHelpPopup;
  kiv::ComponentLink<UIHelpPopup> reelHelpPopup;
  kiv::ComponentLink<UIHelpPopup> attributesHelpPopup;
  kiv::ComponentLink<UIHelpPopup> skillHelpPopup;
  kiv::ComponentLink<UIHelpPopup> skillEffectHelpPopup;
  kiv::ComponentLink<UIHelpPopup> mintedFromHelpPopup;
  std::string reelLureIconSpriteAsset;
  std::vector<kiv::ComponentLink<UITackleDetailInfo>> tackleDetailInfoArray;
  kiv::ComponentLink<plat::Transform> footerArea;
  kiv::ComponentLink<plat::Transform> shelfModeButtons;
  kiv::ComponentLink<plat::Transform> sellModeButtons;
  kiv::ComponentLink<UIButton> levelUpBtn;
  kiv::ComponentLink<plat::Button> levelUpInactiveBtn;
  kiv::ComponentLink<UIButton> repairButton;
  kiv::ComponentLink<plat::Button> repairInactiveBtn;
  kiv::ComponentLink<UIButton> mintButton;
  kiv::ComponentLink<plat::Button> mintInactiveBtn;
  kiv::ComponentLink<UIButton> sellButton;
  kiv::ComponentLink<plat::Button> sellInactiveBtn;
  kiv::ComponentLink<UIButton> transferButton;
  kiv::ComponentLink<plat::Button> transferInactiveBtn;
  kiv::ComponentLink<UIButton> revokeButton;
  kiv::ComponentLink<UIButton> editPriceButton;
  kiv::ComponentLink<UIButton> leftArrowButton;
  kiv::ComponentLink<UIButton> rightArrowButton;
  kiv::ComponentLink<plat::Transform> touchGuard;
  kiv::ComponentLink<plat::Transform> touchGuardOver;
  /// The tackle card's heart (durability balloon) and the attribute base-only toggle.
  kiv::ComponentLink<plat::Button> hpButton;
  kiv::ComponentLink<plat::Button> attributeBaseButton;
  /// The address of the page's state-settings asset.
  std::string stateSettings;

  DetailPageActions actions = DetailPageActions::Default();

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  void StartMainUI() override;
  plat::Task<> BackCloseMainUIAnimationAsync(std::string nextPageName, std::string pageName,
                                             plat::CancellationToken token) override;
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }
  void OnEnterForeGround(float backGroundTimeSec) override;

  // --- handlers -------------------------------------------------------------------------------
  void OnClickHpButton();
  void OnClickAttributeBaseButton();
  void OnClickAttributePointButton();
  void OnClickLevelUpButton();
  void OnClickBoostButton();
  void OnClickUnlockSkillButton();
  void OnClickSkillPowerUpButton();
  void OnClickSellButton();
  void OnClickRevokeButton();
  void OnClickEditPriceButton();
  void OnClickRepairButton();
  void OnClickMintButton();
  void OnClickTransferButton();
  void OnClickLeftArrowButton();
  void OnClickRightArrowButton();
  void OnClickInactiveSellButton();
  void OnClickInactiveMintButton();
  void OnClickInactiveRepairButton();
  void OnClickInactiveTransferButton();
  void OnClickInactiveUnlockSkillButton();
  void OnClickInactiveLevelUpButton();
  void OnClickBackButton();
  void OnClickMarketBackButton();
  void OnClickBuyButton();
  /// The level-up's end (its timer, or a boost): the tackle read again.
  void OnUpdateLevel();
  void OnFinishMintCoolTime();
  void OnScrollTackleDetail(float x, float y);
  void OnClickUnlockOkButton();
  plat::Task<> OpenTacklePowerUpDialogRecursionAsync();
  plat::Task<> OnClickPowerUpFinishButton();
  plat::Task<> OnClickArrowButtonImplAsync(std::int32_t direction, plat::CancellationToken token);

  // --- what the flows set ---------------------------------------------------------------------
  void SetDisplayMode(UITackleDetailDisplayMode mode);
  void SetInteractablePointBtn(bool value);
  void SetInteractablePowerUpBtn(bool value);
  void SetSKillLevel(const std::vector<std::int32_t>& standardLevelValueList, std::int32_t skillLevel);
  void SwitchSkillArea(bool isUnlocked);
  void SetSkillUnlockButtonMode(UITackleDetailSKillUnlockButtonMode mode);
  void PlayUnlockAnimation();
  void SetTackleLevelValue(std::int32_t level);
  void SetTackleMintValue(std::int32_t value, std::int32_t maxValue);
  void SetButtonInteractable();
  void SetArrowButtonInteractable();
  /// The unlock-button mode a tackle whose skill is still locked starts with.
  [[nodiscard]] UITackleDetailSKillUnlockButtonMode ChooseSkillUnlockButtonMode() const;

  // --- state machine --------------------------------------------------------------------------
  static void RegisterStateFunctions(kiv::FunctionStateTable<UITackleDetail>& table);
  /// Builds the page's machine from its state settings (DetailPageStates holds the rest).
  void InitState(plat::CancellationToken token);
  [[nodiscard]] bool IsPlayUnlockAnimation() const noexcept { return _isPlayUnlockAnimation; }

  plat::Task<> State_InitStateSelect(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_TackleEdit(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_SellTackleEdit(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_TackleMarketBuy(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_TackleAddPoint(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_TackleLvUp(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_TackleBoost(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_TackleUnlockSkill(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_TacklePowerUp(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_TackleSell(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_SellTackleEditPrice(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_SellTackleRevoke(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_AlertDialog(Machine& machine, std::any parameter, plat::CancellationToken token);

 protected:
  void Awake() override;

 private:
  using Hold = DetailFlowLatch::Hold;
  using Preparation = plat::Task<> (UITackleDetail::*)(plat::CancellationToken);

  void WireButtons();
  void StartPreparedFlow(Preparation prepare, std::int64_t stateId);
  plat::Task<> PrepareLevelUpAsync(plat::CancellationToken token);
  plat::Task<> PrepareBoostAsync(plat::CancellationToken token);
  plat::Task<> PrepareUnlockAsync(plat::CancellationToken token);
  plat::Task<> PreparePowerUpAsync(plat::CancellationToken token);
  void StartArrowStep(std::int32_t direction);
  void SetPair(const kiv::ComponentLink<UIButton>& button, const kiv::ComponentLink<plat::Button>& cover,
               bool available);
  void OpenUnavailableAlertDialog(const std::string& reason);
  void ChangeBack(std::int32_t resultKind);
  plat::Task<> InitializePageFooterAsync(plat::CancellationToken token);
  plat::Task<> OnUpdateLevelImpAsync(plat::CancellationToken token);
  plat::Task<> FinishMintCoolTimeAsync(plat::CancellationToken token);
  plat::Task<> ReloadAsync(plat::CancellationToken token);
  plat::Task<> UnlockAnimationAsync();
  plat::Task<> UnlockOkAsync();
  [[nodiscard]] DetailListingHooks<UITackleDetail> ListingHooks();
  void RemoveScrollListener();
  /// The token of the work a state goes on with after it popped itself.
  [[nodiscard]] plat::CancellationToken FlowToken() const;

  std::shared_ptr<UITackleDetailMainViewModel> _viewModel;
  std::shared_ptr<const ProjectSettings> _projectSettings;
  std::shared_ptr<const kiv::KivStateSettings> _loadedStateSettings;
  plat::CancellationToken initToken_;
  bool _isExclusionAttributeAddValue = false;
  bool _isPlayUnlockAnimation = false;
  std::int32_t _maxSkillLevel = 5;
  std::string _isDisplayKey = "IsDisplayKey";
  std::shared_ptr<plat::Canvas> _touchGuardCanvas;
  bool _isDisplayHpBalloon = false;
  std::optional<int> scrollListenerId_;
  CardZoneIcon zoneIcon_;
  bool buttonsWired_ = false;
  bool directorWired_ = false;
};

}  // namespace nerolu
