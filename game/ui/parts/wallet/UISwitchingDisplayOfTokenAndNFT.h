#pragma once
// UISwitchingDisplayOfTokenAndNFT: the holdings part of both wallet tabs: a token side (one
// token row per token, each followed by its bridge row when the token has a bridge chain
// and the server enables the bridge) and an NFT side (one pull-down per NFT kind, at most
// one open), behind two tab buttons. All its data comes from its view model; the tab hears
// only of a real change of side (OnChangeDisplayModeAction) and of pull-downs opening and
// closing (OnChangeNftPullDownAction, true when none is left open).
//
// InitializeAsync(model, isInit): with isInit the first call builds the token rows from the
// model's list (later calls with isInit leave them bound to their models); without, every
// row is bound to the model of its token type (a type without a row gets none, a row whose
// type is missing stays as it was) and redraws on the next frame, its bridge row at once.
// The pull-downs are rebuilt by every call. Calls run one after another: a call made while
// another one (a build awaiting its rows, say) still runs waits for it, so the later
// models are the ones the rows end with.
//
// Colours: the wallet form takes the entry of the chain in force (its NoChain entry, warned
// once, when the list has none), the spending form the NoChain entry: the tab underline's
// colour and the pull-down buttons' sprite.
//
// Templates: the part itself at TemplateAddress (InstantiateAsync places a copy under a
// tab's transform); its token rows, bridge rows and pull-downs are copies of the templates
// at displayTokenTemplate, bridgeTokenTemplate and transferNftPullDownTemplate.
//
// Template fields ("UISwitchingDisplayOfTokenAndNFT"): "tabTokenBtn", "tabNftBtn"
// (UIButtons whose engine buttons are bound to the tab handlers), "tabTokenText",
// "tabNftText", "boldFont", "normalFont" (font materials), "tabBtnSelectedLine" (an image),
// "tokenListArea", "nftListArea", "displayTokenTemplate", "bridgeTokenTemplate",
// "transferNftPullDownTemplate" (addresses), "colorDataList": [{"chainEnum",
// "pullDownSprite"}].

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "game/app/util/ChangeColorDefine.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/parts/wallet/UIBridgeToken.h"
#include "game/ui/parts/wallet/UIDisplayToken.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFTViewModel.h"
#include "game/ui/parts/wallet/UITransferNFTPullDown.h"
#include "platform/async/AsyncMutex.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Material.h"
#include "platform/engine/Transform.h"
#include "platform/ui/base/Color.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UISwitchingDisplayOfTokenAndNFT : public plat::Cloneable<UISwitchingDisplayOfTokenAndNFT, kiv::ViewBase> {
 public:
  static constexpr const char* TemplateAddress = "Game/UI/Parts/Wallet/UISwitchingDisplayOfTokenAndNFT.prefab";

  struct UISwitchingDisplayOfTokenAndNFTColorData {
    ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
    /// The pull-down buttons' sprite name.
    std::string pullDownSprite;
  };
  /// A model and the row bound to it, in display order.
  template <class Row>
  using RowEntry = std::pair<std::shared_ptr<UIDisplayTokenViewModel>, std::shared_ptr<Row>>;

  UISwitchingDisplayOfTokenAndNFT() = default;
  UISwitchingDisplayOfTokenAndNFT(const UISwitchingDisplayOfTokenAndNFT& other);

  /// Loads the part's template and places a copy under `parent` (keeping its local
  /// placement); the copy's part. Fails as the asset load fails.
  [[nodiscard]] static plat::Task<std::shared_ptr<UISwitchingDisplayOfTokenAndNFT>> InstantiateAsync(
      plat::Transform& parent, plat::CancellationToken cancelToken);

  kiv::ComponentLink<UIButton> tabTokenBtn;
  kiv::ComponentLink<UIButton> tabNftBtn;
  kiv::ComponentLink<UIText> tabTokenText;
  kiv::ComponentLink<UIText> tabNftText;
  std::shared_ptr<plat::Material> boldFont;
  std::shared_ptr<plat::Material> normalFont;
  kiv::ComponentLink<plat::Image> tabBtnSelectedLine;
  kiv::ComponentLink<plat::Transform> tokenListArea;
  kiv::ComponentLink<plat::Transform> nftListArea;
  std::string displayTokenTemplate = UIDisplayToken::TemplateAddress;
  std::string bridgeTokenTemplate = UIBridgeToken::TemplateAddress;
  std::string transferNftPullDownTemplate = UITransferNFTPullDown::TemplateAddress;
  std::vector<UISwitchingDisplayOfTokenAndNFTColorData> colorDataList;

  /// Set by the tab: true when no pull-down is left open.
  std::function<void(bool isAllClose)> OnChangeNftPullDownAction;
  /// Set by the tab: the side shown now, on a real change only.
  std::function<void(UISwitchingDisplayOfTokenAndNFTDisplayMode)> OnChangeDisplayModeAction;

  [[nodiscard]] std::shared_ptr<UISwitchingDisplayOfTokenAndNFTViewModel> CurrentViewModel() const {
    return ViewModelAs<UISwitchingDisplayOfTokenAndNFTViewModel>();
  }
  [[nodiscard]] UISwitchingDisplayOfTokenAndNFTDisplayMode CurrentUISwitchingDisplayOfTokenAndNftDisplayMode() const noexcept {
    return currentMode_;
  }
  /// Whether the token rows have been built.
  [[nodiscard]] bool IsInited() const noexcept { return _isInited; }
  /// The token rows and bridge rows with their models, in display order.
  [[nodiscard]] const std::vector<RowEntry<UIDisplayToken>>& DisplayTokenRows() const noexcept { return _displayTokenDictionary; }
  [[nodiscard]] const std::vector<RowEntry<UIBridgeToken>>& BridgeTokenRows() const noexcept { return _bridgeTokenDictionary; }
  /// The pull-downs in display order.
  [[nodiscard]] std::vector<std::shared_ptr<UITransferNFTPullDown>> PullDowns() const;
  /// The colour entry of the last redraw, or null.
  [[nodiscard]] const UISwitchingDisplayOfTokenAndNFTColorData* ColorData() const noexcept { return _colorData; }

  /// Builds or rebinds the token rows, rebuilds the pull-downs, selects InitDisplayTab and
  /// binds the model (drawing at once); nothing for no model. See the header comment.
  plat::Task<> InitializeAsync(std::shared_ptr<UISwitchingDisplayOfTokenAndNFTViewModel> viewModel, bool isInit,
                               plat::CancellationToken cancelToken);
  /// Shows one side (reporting a real change first); the token side closes every pull-down.
  void SetDisplayMode(UISwitchingDisplayOfTokenAndNFTDisplayMode mode, plat::CancellationToken cancellationToken = {});
  void OnSelectTokenBtn();
  void OnSelectNftBtn();
  /// Closes every pull-down without reports.
  void CloseAllNftPullDown();
  [[nodiscard]] bool IsOpenNftPullDown() const;
  /// Binds every token row to its model again, drawing at once, and marks the model changed.
  plat::Task<> UpdateDisplayTokenList(plat::CancellationToken cancelToken);
  /// Sets the model's select and pre-open actions, then initialises `targetPullDown` with it.
  plat::Task<> SetTransferNftPullDownAsync(std::shared_ptr<UITransferNFTPullDown> targetPullDown,
                                           std::shared_ptr<UITransferNFTPullDownViewModel> uiTransferNftPullDownViewModel,
                                           std::function<void()> closeAllPullDownAction,
                                           UICommonListBase::SelectAction onSelectionAction, plat::CancellationToken cancelToken);
  plat::Task<> RefreshNftTacklePullDown(plat::CancellationToken cancelToken);
  plat::Task<> RefreshNftTackleBoxPullDown(plat::CancellationToken cancelToken);
  plat::Task<> RefreshNftItemsPullDown(plat::CancellationToken cancelToken);
  /// The colours of the form (see the header comment).
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  plat::Task<> SetDisplayTokenListAsync(std::vector<std::shared_ptr<UIDisplayTokenViewModel>> inputViewModelList,
                                        UIDisplayTokenDisplayMode displayMode, bool isInit, plat::CancellationToken cancelToken);
  plat::Task<> SetDisplayNftListAsync(std::vector<std::shared_ptr<UITransferNFTPullDownViewModel>> inputDataList,
                                      plat::CancellationToken cancelToken);
  void OnOpenTransferNFTPullDown(UITransferNFTPullDown& openedPullDown);
  void OnCloseTransferNFTPullDown(UITransferNFTPullDown& pullDown);
  void OnChangeNftPullDown();
  void SelectTab(bool token);
  void DestroyTokenRows();

  UISwitchingDisplayOfTokenAndNFTDisplayMode currentMode_ = UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList;
  plat::Color _selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
  plat::Color _nonSelectedColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool _isInited = false;
  std::vector<RowEntry<UIDisplayToken>> _displayTokenDictionary;
  std::vector<RowEntry<UIBridgeToken>> _bridgeTokenDictionary;
  std::vector<std::pair<std::shared_ptr<UITransferNFTPullDownViewModel>, std::weak_ptr<UITransferNFTPullDown>>>
      _displayNftDictionary;
  std::vector<std::weak_ptr<UIButton>> _pullDownButtonList;
  const UISwitchingDisplayOfTokenAndNFTColorData* _colorData = nullptr;
  bool missingColorWarned_ = false;
  /// One initialisation at a time.
  plat::AsyncMutex initializeMutex_;
  struct Binding {
    std::weak_ptr<plat::Button> button;
    plat::Button::ButtonClickedEvent::ListenerId id = 0;
  };
  std::vector<Binding> bindings_;
};

}  // namespace nerolu
