#pragma once
// UIOtherDetail: the view of the other-item detail page. It shows one item of the
// inventory's "other" tab: picture, name, rarity, "#" and its id with its weight for an
// item without a skill, or the skill's effect, range and power with their stars, the deck
// cell that holds it and, while it is listed, the listing label (drawn a little
// transparent where it overlaps the title, measured once the frame's layout has settled).
// Its actions (list, change the price, withdraw, move to the wallet page) are states
// stacked on the base state of its display mode; one runs at a time, so each opens one
// dialog and commits once. A lone footer button is centred by widening the row's insets.
// The arrows step through the opening list in place, stopping the previous state machine.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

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
class Button;
class CanvasGroup;
class HorizontalLayoutGroup;
class Image;
class RawImage;
}  // namespace plat

namespace nerolu {

class UIButton;
class UIHelpPopup;
class UIOtherDetailMainViewModel;
class UIRaritySymbol;
class UISellLabel;
class UISkillValue;
class UIText;
class UIUrlImage;
enum class UIOtherDetailDisplayMode : std::int32_t;

class UIOtherDetail final : public plat::Cloneable<UIOtherDetail, kiv::UIMainBase>,
                            public plat::di::IInjectable,
                            public DetailPageStates<UIOtherDetail> {
 public:
  /// The label's opacity where it overlaps the title.
  static constexpr float SellLabelAlpha = 0.9f;

  UIOtherDetail() = default;
  UIOtherDetail(const UIOtherDetail& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIOtherDetailMainViewModel>& ViewModelOfPage() const noexcept {
    return _viewModel;
  }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<UIRaritySymbol> raritySymbol;
  kiv::ComponentLink<UIText> assetIdTxt;
  kiv::ComponentLink<UISellLabel> sellLabel;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UIText> titleText;
  kiv::ComponentLink<plat::Transform> shelfModeButtons;
  kiv::ComponentLink<plat::Transform> sellModeButtons;
  kiv::ComponentLink<plat::Transform> FooterButtonAreaObj;
  kiv::ComponentLink<UIButton> sellButton;
  kiv::ComponentLink<plat::Button> sellInactiveBtn;
  kiv::ComponentLink<UIButton> transferButton;
  kiv::ComponentLink<plat::Button> transferInactiveBtn;
  kiv::ComponentLink<plat::Image> zoneNumImage;
  kiv::ComponentLink<plat::Transform> weightArea;
  kiv::ComponentLink<UIText> weightTxt;
  kiv::ComponentLink<plat::Transform> skillArea;
  kiv::ComponentLink<UIRaritySymbol> skillEffectRaritySymbol;
  kiv::ComponentLink<UIRaritySymbol> skillRangeRaritySymbol;
  kiv::ComponentLink<UISkillValue> skillEffectValue;
  kiv::ComponentLink<UISkillValue> skillRangeValue;
  kiv::ComponentLink<UISkillValue> skillPowerValue;
  kiv::ComponentLink<UIHelpPopup> skillEffectHelpPopup;
  kiv::ComponentLink<plat::RawImage> itemImage;
  kiv::ComponentLink<plat::RawImage> noSkillImage;
  kiv::ComponentLink<UIButton> leftArrowButton;
  kiv::ComponentLink<UIButton> rightArrowButton;
  kiv::ComponentLink<plat::Transform> titleRect;
  kiv::ComponentLink<plat::Transform> sellLabelRect;
  kiv::ComponentLink<plat::CanvasGroup> sellLabelCanvasGroup;
  /// The sell-mode buttons and the skill effect's "i" (the scene binds their handlers).
  kiv::ComponentLink<UIButton> revokeButton;
  kiv::ComponentLink<UIButton> editPriceButton;
  kiv::ComponentLink<plat::Button> skillEffectInfoButton;
  /// The address of the page's state-settings asset.
  std::string stateSettings;

  DetailPageActions actions = DetailPageActions::Default();

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  void StartMainUI() override {}
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  // --- handlers -------------------------------------------------------------------------------
  void OnClickSkillEffectInformation();
  void OnClickSellButton();
  void OnClickInactiveSellButton();
  void OnClickTransferButton();
  void OnClickInactiveTransferButton();
  void OnClickRevokeButton();
  void OnClickEditPriceButton();
  void OnClickLeftArrowButton();
  void OnClickRightArrowButton();
  plat::Task<> OnClickArrowButtonImplAsync(std::int32_t direction, plat::CancellationToken token);

  void SetDisplayMode(UIOtherDetailDisplayMode mode);
  /// 0.9 when the title's and the label's world rectangles overlap, else 1.
  void SetSellLabelAlpha();
  /// After the frame's last late update: lays the title and the label out and sets the
  /// label's opacity (once the page is active).
  plat::Task<> ExecuteOnceAfterLateUpdate(plat::CancellationToken token);

  // --- state machine --------------------------------------------------------------------------
  static void RegisterStateFunctions(kiv::FunctionStateTable<UIOtherDetail>& table);
  /// Builds the page's machine from its state settings (DetailPageStates holds the rest).
  void InitState(plat::CancellationToken token);

  plat::Task<> State_InitStateSelect(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_OtherEdit(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_SellOtherEdit(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_OtherSell(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_SellOtherEditPrice(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_SellOtherRevoke(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_AlertDialog(Machine& machine, std::any parameter, plat::CancellationToken token);

 protected:
  void Awake() override;

 private:
  void WireButtons();
  void StartArrowStep(std::int32_t direction);
  void OpenUnavailableAlertDialog(const std::string& reason);
  void SetListingButtons();
  [[nodiscard]] DetailListingHooks<UIOtherDetail> ListingHooks();

  std::shared_ptr<UIOtherDetailMainViewModel> _viewModel;
  std::shared_ptr<const kiv::KivStateSettings> _loadedStateSettings;
  std::shared_ptr<plat::HorizontalLayoutGroup> shelfModeButtonsLayoutGroup;
  float shelfModeButtonsDefaultPaddingLeft = 0.0f;
  float shelfModeButtonsDefaultPaddingRight = 0.0f;
  CardZoneIcon zoneIcon_;
  bool buttonsWired_ = false;
};

}  // namespace nerolu
