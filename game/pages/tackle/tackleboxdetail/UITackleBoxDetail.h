#pragma once
// UITackleBoxDetail: the view of the tackle box detail page. It shows one box (rarity,
// "#" and its id, picture, listing label, the two tackles it was minted from, the
// probability balloon) and runs its actions: open the box (the server's open, then the
// box-opening cut scene, whose close shows the new tackle's detail page without keeping
// this page in the history), list it, change its price, withdraw the listing, and move it
// to the wallet page. Each market action is a state stacked on the page's base state
// (shelf or sell mode). One action runs at a time: a press while another runs does
// nothing, so each action opens one dialog and commits once. The arrows step through the
// opening list in place (wrapping), stopping the previous state machine first.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "game/pages/tackle/detailflow/DetailFlowLatch.h"
#include "game/pages/tackle/detailflow/DetailPageActions.h"
#include "game/pages/tackle/detailflow/DetailPageStates.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include <glm/vec2.hpp>

namespace kiv {
struct KivStateSettings;
}
namespace plat {
class Button;
}

namespace nerolu {

class UIButton;
class UIHelpPopup;
class UIRaritySymbol;
class UISellLabel;
class UITackleBoxDetailMainViewModel;
class UITackleDetailInfo;
class UITackleDetailInfoViewModel;
class UIText;
class UIUrlImage;
enum class UITackleBoxDetailDisplayMode : std::int32_t;

class UITackleBoxDetail final : public plat::Cloneable<UITackleBoxDetail, kiv::UIMainBase>,
                                public plat::di::IInjectable,
                                public DetailPageStates<UITackleBoxDetail> {
 public:
  UITackleBoxDetail() = default;
  UITackleBoxDetail(const UITackleBoxDetail& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UITackleBoxDetailMainViewModel>& ViewModelOfPage() const noexcept {
    return _viewModel;
  }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<UIRaritySymbol> raritySymbol;
  kiv::ComponentLink<UIText> assetIdTxt;
  kiv::ComponentLink<UISellLabel> sellLabel;
  kiv::ComponentLink<UIUrlImage> urlImage;
  std::vector<kiv::ComponentLink<UITackleDetailInfo>> tackleDetailInfoArray;
  kiv::ComponentLink<UIButton> openlBtn;
  kiv::ComponentLink<plat::Transform> shelfModeButtons;
  kiv::ComponentLink<plat::Transform> sellModeButtons;
  kiv::ComponentLink<plat::Transform> FooterButtonAreaObj;
  kiv::ComponentLink<UIButton> sellButton;
  kiv::ComponentLink<UIButton> transferButton;
  kiv::ComponentLink<plat::Transform> transferInactiveBtn;
  kiv::ComponentLink<UIHelpPopup> probabilityPopup;
  kiv::ComponentLink<UIButton> leftArrowButton;
  kiv::ComponentLink<UIButton> rightArrowButton;
  /// The buttons of the sell mode and the probability "i" (the scene binds their handlers).
  kiv::ComponentLink<UIButton> revokeButton;
  kiv::ComponentLink<UIButton> editPriceButton;
  kiv::ComponentLink<plat::Button> probabilityButton;
  kiv::ComponentLink<plat::Button> transferInactiveButton;
  /// The address of the page's state-settings asset.
  std::string stateSettings;

  /// The dialogs, cut scene, alert and page changes the page asks for.
  DetailPageActions actions = DetailPageActions::Default();

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  void StartMainUI() override {}
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  // --- handlers -------------------------------------------------------------------------------
  void OnClickOpenButton();
  void OnClickSellButton();
  void OnClickTransferButton();
  void OnClickInactiveTransferButton();
  void OnClickRevokeButton();
  void OnClickEditPriceButton();
  void OnClickLeftArrowButton();
  void OnClickRightArrowButton();
  void OnClickProbabilityButton();
  /// The box-opening cut scene's close: the new tackle's detail page.
  void OnClickCloseBtn();

  plat::Task<> OnClickOpenButtonImplAsync(plat::CancellationToken token);
  plat::Task<> OnClickArrowButtonImplAsync(std::int32_t direction, plat::CancellationToken token);
  void SetDisplayMode(UITackleBoxDetailDisplayMode mode);

  // --- state machine --------------------------------------------------------------------------
  static void RegisterStateFunctions(kiv::FunctionStateTable<UITackleBoxDetail>& table);
  /// Builds the page's machine from its state settings (DetailPageStates holds the rest).
  void InitState(plat::CancellationToken token);

  plat::Task<> State_InitStateSelect(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_TackleBoxEdit(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_SellTackleBoxEdit(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_TackleBoxSell(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_SellTackleBoxEditPrice(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_SellTackleBoxRevoke(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_AlertDialog(Machine& machine, std::any parameter, plat::CancellationToken token);

 protected:
  void Awake() override;

 private:
  plat::Task<> SetMintedFromTackleDetailInfoListAsync(std::vector<std::shared_ptr<UITackleDetailInfoViewModel>> list,
                                                      plat::CancellationToken token);
  void WireButtons();
  void StartHeldTask(DetailFlowLatch::Hold hold,
                     plat::Task<> (UITackleBoxDetail::*work)(DetailFlowLatch::Hold, plat::CancellationToken));
  plat::Task<> OpenHeldAsync(DetailFlowLatch::Hold hold, plat::CancellationToken token);
  plat::Task<> StepLeftHeldAsync(DetailFlowLatch::Hold hold, plat::CancellationToken token);
  plat::Task<> StepRightHeldAsync(DetailFlowLatch::Hold hold, plat::CancellationToken token);
  [[nodiscard]] DetailListingHooks<UITackleBoxDetail> ListingHooks();

  std::shared_ptr<UITackleBoxDetailMainViewModel> _viewModel;
  std::shared_ptr<const kiv::KivStateSettings> _loadedStateSettings;
  glm::vec2 sellButtonDefaultPosition{};
  glm::vec2 transferButtonDefaultPosition{};
  bool buttonsWired_ = false;
};

}  // namespace nerolu
