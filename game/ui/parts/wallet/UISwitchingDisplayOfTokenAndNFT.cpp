/*
 * Shows a wallet's tokens and NFTs as two tabs over two list areas and fills both lists from one
 * view model. InitializeAsync does the work under a mutex: it builds or rebinds the token rows and
 * rebuilds the NFT pull-downs together, then selects the starting tab and binds the view model.
 * Tab presses and the starting tab share one path, SelectTab and then SetDisplayMode, which
 * switches the areas and reports the change. The view can be destroyed during a wait, so the list
 * builders hold it weakly and look it up again afterwards.
 */
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFT.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/version/VersionInfo.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/parts/wallet/WalletPartChainColor.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

template <class T>
kiv::ComponentLink<T> SwitchCopy(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

// A part that is not linked or already destroyed is skipped.
void SwitchShow(const std::shared_ptr<plat::Transform>& part, bool shown) {
  if (part && part->IsAlive()) part->gameObject().SetActive(shown);
}

/// The template at `address`, loaded (the store keeps it while the address is used).
plat::Task<std::shared_ptr<plat::GameObject>> LoadSwitchTemplateAsync(std::string address, plat::CancellationToken token) {
  // The address is taken by value because the coroutine may still be running after the caller's
  // string is gone. A failed load is rethrown as its own error, while a load that ended in neither
  // failure nor success gives null.
  auto handle = co_await kiv::AddressableController::LoadAssetAsync<plat::GameObject>(address, token);
  if (handle.Status() == plat::AsyncOperationStatus::Failed) std::rethrow_exception(handle.OperationException());
  auto templateObject = handle.Status() == plat::AsyncOperationStatus::Succeeded ? handle.Result() : nullptr;
  co_return templateObject;
}

// NUM stands for "no type" here: a null model or one without a type view model gets it.
ETokenType SwitchRowType(const std::shared_ptr<UIDisplayTokenViewModel>& model) {
  return model && model->TokenTypeViewModel ? model->TokenTypeViewModel->TokenType() : ETokenType::NUM;
}

// Compares the type each row's model has now, not the one it had when the row was made. The first
// match in list order wins.
template <class Row>
std::shared_ptr<Row> SwitchFirstRowOf(const std::vector<UISwitchingDisplayOfTokenAndNFT::RowEntry<Row>>& rows, ETokenType type) {
  for (const auto& [model, row] : rows)
    if (row && SwitchRowType(model) == type) return row;
  return nullptr;
}

/// The rebound rows in list order, then the rows no model of the new list took, as they were.
template <class Row>
std::vector<UISwitchingDisplayOfTokenAndNFT::RowEntry<Row>> SwitchMergeRows(
    std::vector<UISwitchingDisplayOfTokenAndNFT::RowEntry<Row>> rebound,
    const std::vector<UISwitchingDisplayOfTokenAndNFT::RowEntry<Row>>& previous) {
  for (const auto& entry : previous) {
    // Rows are compared by identity, not by model, since a rebound row now carries a new model.
    // With rows A, B, C and a new list that took C and then A, the result is C, A, B.
    const bool taken = std::any_of(rebound.begin(), rebound.end(), [&](const auto& r) { return r.second == entry.second; });
    if (!taken) rebound.push_back(entry);
  }
  return rebound;
}

}  // namespace

// Copies the links, fonts, templates and colours. Rows, pull-downs, button bindings and the report
// callbacks are left at their defaults, because they belong to the original view; the clone binds
// its own tabs in Awake.
UISwitchingDisplayOfTokenAndNFT::UISwitchingDisplayOfTokenAndNFT(const UISwitchingDisplayOfTokenAndNFT& other)
    : Cloneable(other),
      tabTokenBtn(SwitchCopy(other.tabTokenBtn, other)),
      tabNftBtn(SwitchCopy(other.tabNftBtn, other)),
      tabTokenText(SwitchCopy(other.tabTokenText, other)),
      tabNftText(SwitchCopy(other.tabNftText, other)),
      boldFont(other.boldFont),
      normalFont(other.normalFont),
      tabBtnSelectedLine(SwitchCopy(other.tabBtnSelectedLine, other)),
      tokenListArea(SwitchCopy(other.tokenListArea, other)),
      nftListArea(SwitchCopy(other.nftListArea, other)),
      displayTokenTemplate(other.displayTokenTemplate),
      bridgeTokenTemplate(other.bridgeTokenTemplate),
      transferNftPullDownTemplate(other.transferNftPullDownTemplate),
      colorDataList(other.colorDataList) {}

plat::Task<std::shared_ptr<UISwitchingDisplayOfTokenAndNFT>> UISwitchingDisplayOfTokenAndNFT::InstantiateAsync(
    plat::Transform& parent, plat::CancellationToken cancelToken) {
  // The parent is passed by reference and may be destroyed while the template loads. The weak
  // handle is taken before the wait, and the reference is not used again until that handle has
  // been checked; a parent that is gone counts as a cancellation.
  const std::weak_ptr<plat::Object> parentAlive = parent.WeakSelf();
  plat::Task<std::shared_ptr<plat::GameObject>> load = LoadSwitchTemplateAsync(TemplateAddress, cancelToken);
  const auto templateObject = co_await load;
  if (!plat::IsAlive(parentAlive)) throw plat::OperationCanceledException();
  co_return kiv::Kiv::InstantiatePrefab<UISwitchingDisplayOfTokenAndNFT>(templateObject, &parent);
}

void UISwitchingDisplayOfTokenAndNFT::Awake() {
  kiv::ViewBase::Awake();
  const std::weak_ptr<UISwitchingDisplayOfTokenAndNFT> weak = WeakSelfOf(*this);
  // One handler serves both tabs, with the flag telling them apart. A tab without a wrapper or an
  // inner button is left unbound.
  const auto bind = [&](const kiv::ComponentLink<UIButton>& link, bool token) {
    const auto wrapper = link.Get(*this);
    const auto button = wrapper ? wrapper->Button() : nullptr;
    if (!button) return;
    const auto id = button->onClick().AddListener([weak, token] {
      const auto self = weak.lock();
      if (!self || !self->IsAlive()) return;
      if (token) self->OnSelectTokenBtn();
      else self->OnSelectNftBtn();
    });
    bindings_.push_back({button, id});
  };
  bind(tabTokenBtn, true);
  bind(tabNftBtn, false);
}

void UISwitchingDisplayOfTokenAndNFT::OnDestroy() {
  // Takes off the tab listeners from the buttons that still live, before the base class tears down
  // the rest.
  for (const Binding& binding : bindings_)
    if (const auto button = binding.button.lock(); button && button->IsAlive()) button->onClick().RemoveListener(binding.id);
  bindings_.clear();
  kiv::ViewBase::OnDestroy();
}

// The dictionary holds pull-downs weakly, so destroyed ones drop out here. Callers get strong
// pointers and can loop safely even if closing one pull-down changes the dictionary.
std::vector<std::shared_ptr<UITransferNFTPullDown>> UISwitchingDisplayOfTokenAndNFT::PullDowns() const {
  std::vector<std::shared_ptr<UITransferNFTPullDown>> pullDowns;
  for (const auto& [model, weak] : _displayNftDictionary)
    if (auto pullDown = weak.lock(); pullDown && pullDown->IsAlive()) pullDowns.push_back(std::move(pullDown));
  return pullDowns;
}

plat::Task<> UISwitchingDisplayOfTokenAndNFT::InitializeAsync(std::shared_ptr<UISwitchingDisplayOfTokenAndNFTViewModel> viewModel,
                                                              bool isInit, plat::CancellationToken cancelToken) {
  if (!viewModel) co_return;
  const auto weak = WeakSelfOf(*this);
  plat::Task<plat::AsyncMutex::Lock> turn = initializeMutex_.LockAsync(cancelToken);
  // Held until the coroutine ends, so a second call waits for the whole of the first one. Without
  // it two runs could interleave at their waits and mix their rows and pull-downs.
  const plat::AsyncMutex::Lock lock = co_await turn;
  auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  // SelectTab reads both colours, so they must be set before the starting tab is chosen below.
  // They are fetched again on each call.
  self->_selectedColor = Style::GetTextColor(kiv::Kiv::H("TextMainColor"));
  self->_nonSelectedColor = Style::GetTextColor(kiv::Kiv::H("TextSub1Color"));
  std::vector<plat::Task<>> steps;
  steps.push_back(self->SetDisplayTokenListAsync(viewModel->DisplayTokenDataList, viewModel->DisplayMode, isInit, cancelToken));
  steps.push_back(self->SetDisplayNftListAsync(viewModel->DisplayTransferNftPullDownDataList, cancelToken));
  // Both lists are filled side by side; they write to separate fields, so their order does not
  // matter.
  plat::Task<> both = plat::WhenAll(std::move(steps));
  co_await both;
  self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  // The tab is chosen once both lists exist, because selecting the token tab also closes the
  // pull-downs. A value that is neither tab leaves the selection as it was.
  switch (viewModel->InitDisplayTab) {
    case UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList: self->OnSelectTokenBtn(); break;
    case UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList: self->OnSelectNftBtn(); break;
    default: break;
  }
  // Comes last because it moves the view model away, and because UpdateViewAsync can colour just
  // those pull-down buttons that are already in the list.
  plat::Task<> bind = self->SetViewModelAsync(std::move(viewModel), std::move(cancelToken), true);
  co_await bind;
}

// Destroys the scene objects first, then drops the strong pointers that the two lists hold.
void UISwitchingDisplayOfTokenAndNFT::DestroyTokenRows() {
  for (const auto& [model, row] : _displayTokenDictionary)
    if (row && row->IsAlive()) plat::Object::Destroy(row->gameObject().SharedFromThis());
  for (const auto& [model, row] : _bridgeTokenDictionary)
    if (row && row->IsAlive()) plat::Object::Destroy(row->gameObject().SharedFromThis());
  _displayTokenDictionary.clear();
  _bridgeTokenDictionary.clear();
}

// Works in two ways. With isInit it builds the rows, once in the view's life; later calls with
// isInit return at once. Without isInit it creates nothing and binds the new models to existing
// rows of the same token type, so a type without a row stays unshown.
plat::Task<> UISwitchingDisplayOfTokenAndNFT::SetDisplayTokenListAsync(
    std::vector<std::shared_ptr<UIDisplayTokenViewModel>> inputViewModelList, UIDisplayTokenDisplayMode displayMode,
    bool isInit, plat::CancellationToken cancelToken) {
  const auto weak = WeakSelfOf(*this);
  if (isInit && _isInited) co_return;
  if (isInit) {
    // Removes rows left by an earlier build that stopped half-way, for example by a cancelled
    // load; _isInited was not set then, so this call starts over.
    DestroyTokenRows();
    if (!inputViewModelList.empty()) {
      plat::Task<std::shared_ptr<plat::GameObject>> rowLoad = LoadSwitchTemplateAsync(displayTokenTemplate, cancelToken);
      const auto rowTemplate = co_await rowLoad;
      // Loaded at the first token that needs it and reused after that, so a list without bridge
      // rows never loads it.
      std::shared_ptr<plat::GameObject> bridgeTemplate;
      for (const auto& model : inputViewModelList) {
        auto self = weak.lock();
        if (!self || !self->IsAlive()) co_return;
        const auto area = self->tokenListArea.Get(*self);
        const auto row = kiv::Kiv::InstantiatePrefab<UIDisplayToken>(rowTemplate, area.get());
        // A bridge row needs a bridge view model with a chain id and the bridge feature switched
        // on. If one of these is absent, the token gets just its own row.
        const bool canBridge = model && model->BridgeTokenViewModel && !model->BridgeTokenViewModel->ChainId.empty() &&
                               VersionInfoUtil::IsWalletBridgeEnable();
        row->CurrentDisplayMode = displayMode;
        // Recorded before the row is initialised, so that DestroyTokenRows can find it if
        // initialising fails.
        self->_displayTokenDictionary.emplace_back(model, row);
        // The strong pointer is dropped before the wait, so this loop does not itself keep the
        // view in memory; it is taken again and checked afterwards.
        self.reset();
        plat::Task<> rowInit = row->InitializeAsync(model, cancelToken);
        co_await rowInit;
        if (!canBridge) continue;
        if (!bridgeTemplate) {
          plat::Task<std::shared_ptr<plat::GameObject>> bridgeLoad = LoadSwitchTemplateAsync(bridgeTokenTemplate, cancelToken);
          bridgeTemplate = co_await bridgeLoad;
        }
        self = weak.lock();
        if (!self || !self->IsAlive()) co_return;
        const auto bridgeArea = self->tokenListArea.Get(*self);
        // Made straight after its token's row and in the same area, and stored under the token's
        // model so that a later rebind finds it by the token's type.
        const auto bridge = kiv::Kiv::InstantiatePrefab<UIBridgeToken>(bridgeTemplate, bridgeArea.get());
        self->_bridgeTokenDictionary.emplace_back(model, bridge);
        self.reset();
        plat::Task<> bridgeInit = bridge->InitializeAsync(model->BridgeTokenViewModel, cancelToken);
        co_await bridgeInit;
      }
    }
    // Set after the last row, so a build that throws or finds the view gone does not count as
    // done.
    if (const auto self = weak.lock()) self->_isInited = true;
    co_return;
  }
  // The results are gathered in local lists and put in place at the end. If the view is destroyed
  // on the way, its own lists stay unchanged.
  std::vector<RowEntry<UIDisplayToken>> rebound;
  std::vector<RowEntry<UIBridgeToken>> reboundBridges;
  for (const auto& model : inputViewModelList) {
    if (!model) continue;
    auto self = weak.lock();
    if (!self || !self->IsAlive()) co_return;
    const ETokenType type = SwitchRowType(model);
    // Both rows are looked up before the first wait and held by strong pointers, so a change to
    // the view's lists during the wait cannot invalidate them.
    const auto row = SwitchFirstRowOf(self->_displayTokenDictionary, type);
    const auto bridge = SwitchFirstRowOf(self->_bridgeTokenDictionary, type);
    self.reset();
    if (row && row->IsAlive()) {
      row->CurrentDisplayMode = displayMode;
      plat::Task<> bind = row->SetViewModelAsync(model, cancelToken, false);
      co_await bind;
      model->SetChanged();
      // Pairs the row with its new model, so the next rebind looks at the new type and
      // UpdateDisplayTokenList uses the new data.
      rebound.emplace_back(model, row);
    }
    if (bridge && bridge->IsAlive()) {
      plat::Task<> bind = bridge->SetViewModelAsync(model->BridgeTokenViewModel, cancelToken, true);
      co_await bind;
      reboundBridges.emplace_back(model, bridge);
    }
  }
  const auto self = weak.lock();
  if (!self) co_return;
  // Rows whose type was absent from the new list are kept with their old model and moved behind
  // the rebound ones in this list; they are not hidden or destroyed.
  self->_displayTokenDictionary = SwitchMergeRows(std::move(rebound), self->_displayTokenDictionary);
  self->_bridgeTokenDictionary = SwitchMergeRows(std::move(reboundBridges), self->_bridgeTokenDictionary);
}

// Unlike the token rows, the pull-downs are destroyed and made again on each call, whatever isInit
// was. An empty list therefore just clears the area and loads no template.
plat::Task<> UISwitchingDisplayOfTokenAndNFT::SetDisplayNftListAsync(
    std::vector<std::shared_ptr<UITransferNFTPullDownViewModel>> inputDataList, plat::CancellationToken cancelToken) {
  const auto weak = WeakSelfOf(*this);
  for (const auto& pullDown : PullDowns()) plat::Object::Destroy(pullDown->gameObject().SharedFromThis());
  _displayNftDictionary.clear();
  _pullDownButtonList.clear();
  if (inputDataList.empty()) co_return;
  plat::Task<std::shared_ptr<plat::GameObject>> load = LoadSwitchTemplateAsync(transferNftPullDownTemplate, cancelToken);
  const auto pullDownTemplate = co_await load;
  for (const auto& model : inputDataList) {
    auto self = weak.lock();
    if (!self || !self->IsAlive()) co_return;
    const auto area = self->nftListArea.Get(*self);
    const auto pullDown = kiv::Kiv::InstantiatePrefab<UITransferNFTPullDown>(pullDownTemplate, area.get());
    // The callbacks are set before the pull-down is initialised, so an open or close during that
    // is already reported. They hold the view weakly, because a pull-down may outlive it.
    pullDown->OnOpenPullDownAction = [weak](UITransferNFTPullDown& opened) {
      if (const auto owner = weak.lock(); owner && owner->IsAlive()) owner->OnOpenTransferNFTPullDown(opened);
    };
    pullDown->OnClosePullDownAction = [weak](UITransferNFTPullDown& closed) {
      if (const auto owner = weak.lock(); owner && owner->IsAlive()) owner->OnCloseTransferNFTPullDown(closed);
    };
    self->_displayNftDictionary.emplace_back(model, pullDown);
    self.reset();
    plat::Task<> init = pullDown->InitializeAsync(model, cancelToken);
    co_await init;
    self = weak.lock();
    if (!self) co_return;
    // Added once the pull-down is initialised. UpdateViewAsync goes through this list to set the
    // sprite, so a button that is not yet here keeps its template look.
    self->_pullDownButtonList.push_back(pullDown->PullDownButton());
  }
}

plat::Task<> UISwitchingDisplayOfTokenAndNFT::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = CurrentViewModel();
  // The current chain's colours are used in Wallet mode; another mode, or no view model at all,
  // gets the NoChain entry.
  const bool wallet = model && model->DisplayMode == UIDisplayTokenDisplayMode::Wallet;
  const ChangeColorChainEnum chain = wallet ? ProjectUtil::GetCurrentChainKind() : ChangeColorChainEnum::NoChain;
  _colorData = WalletPartChainColor::Pick(colorDataList, chain, "The token and NFT display switch", missingColorWarned_);
  // Without a matching colour entry the line and the buttons keep the look they have.
  if (!_colorData) return plat::Task<>::CompletedTask();
  if (const auto line = tabBtnSelectedLine.Get(*this))
    line->set_color(ChangeColorDefine::GetColor(_colorData->chainEnum, ChangeColorDefineColorType::Main));
  // The buttons are held weakly, so those of pull-downs destroyed since the last build are passed
  // over.
  for (const auto& weakButton : _pullDownButtonList)
    if (const auto button = weakButton.lock(); button && button->IsAlive())
      if (const auto face = button->Image()) face->set_spriteName(_colorData->pullDownSprite);
  return plat::Task<>::CompletedTask();
}

// Sets the look of both tabs on each call, the one losing the selection included, so it does not
// need to know which tab was chosen before.
void UISwitchingDisplayOfTokenAndNFT::SelectTab(bool token) {
  const auto tokenButton = tabTokenBtn.Get(*this);
  const auto nftButton = tabNftBtn.Get(*this);
  if (tokenButton) tokenButton->SetColor(token ? _selectedColor : _nonSelectedColor);
  if (nftButton) nftButton->SetColor(token ? _nonSelectedColor : _selectedColor);
  const auto chosen = token ? tokenButton : nftButton;
  if (const auto line = tabBtnSelectedLine.Get(*this); line && chosen && chosen->IsAlive()) {
    // There is one line for both tabs: it is moved under the chosen button rather than shown and
    // hidden. As first sibling it comes before the button's other children.
    line->transform().SetParent(&chosen->transform(), false);
    line->transform().SetAsFirstSibling();
  }
  const auto setFont = [](const std::shared_ptr<UIText>& text, const std::shared_ptr<plat::Material>& font) {
    if (const auto label = text ? text->Text() : nullptr) label->set_fontSharedMaterial(font);
  };
  setFont(tabTokenText.Get(*this), token ? boldFont : normalFont);
  setFont(tabNftText.Get(*this), token ? normalFont : boldFont);
  // Comes after the colours, line and fonts, so a listener told of the change finds the tabs
  // already redrawn.
  SetDisplayMode(token ? UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList : UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList);
}

void UISwitchingDisplayOfTokenAndNFT::OnSelectTokenBtn() { SelectTab(true); }

void UISwitchingDisplayOfTokenAndNFT::OnSelectNftBtn() { SelectTab(false); }

void UISwitchingDisplayOfTokenAndNFT::SetDisplayMode(UISwitchingDisplayOfTokenAndNFTDisplayMode mode, plat::CancellationToken) {
  // A mode other than the two tabs is ignored, leaving the areas and the current mode alone.
  if (mode != UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList && mode != UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList)
    return;
  // Reports just a real change, but the areas below are set in any case, so selecting the mode
  // that is already current still brings them into the right state.
  if (mode != currentMode_ && OnChangeDisplayModeAction) {
    // Called through a copy, since the listener may replace or clear the action while it runs.
    // During the call currentMode_ still holds the old mode.
    const auto report = OnChangeDisplayModeAction;
    report(mode);
  }
  currentMode_ = mode;
  const bool token = mode == UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList;
  SwitchShow(tokenListArea.Get(*this), token);
  SwitchShow(nftListArea.Get(*this), !token);
  // Leaving the NFT list closes its pull-downs, so none is found open when the player comes back.
  if (token) CloseAllNftPullDown();
}

// Keeps at most one pull-down open: the others are closed before the change is reported, so the
// report describes the final state.
void UISwitchingDisplayOfTokenAndNFT::OnOpenTransferNFTPullDown(UITransferNFTPullDown& openedPullDown) {
  for (const auto& pullDown : PullDowns())
    if (pullDown.get() != &openedPullDown) pullDown->ClosePullDown(false);
  OnChangeNftPullDown();
}

void UISwitchingDisplayOfTokenAndNFT::OnCloseTransferNFTPullDown(UITransferNFTPullDown&) { OnChangeNftPullDown(); }

void UISwitchingDisplayOfTokenAndNFT::OnChangeNftPullDown() {
  if (!OnChangeNftPullDownAction) return;
  const auto report = OnChangeNftPullDownAction;
  // The listener gets true when no pull-down is open and false while one is. With three pull-downs
  // of which one is open, it gets false.
  report(!IsOpenNftPullDown());
}

void UISwitchingDisplayOfTokenAndNFT::CloseAllNftPullDown() {
  for (const auto& pullDown : PullDowns()) pullDown->ClosePullDown(false);
}

// Without pull-downs the answer is false, so OnChangeNftPullDown would then report true.
bool UISwitchingDisplayOfTokenAndNFT::IsOpenNftPullDown() const {
  const auto pullDowns = PullDowns();
  return std::any_of(pullDowns.begin(), pullDowns.end(), [](const auto& p) { return p->IsOpenPullDown(); });
}

plat::Task<> UISwitchingDisplayOfTokenAndNFT::UpdateDisplayTokenList(plat::CancellationToken cancelToken) {
  // A copy, because SetDisplayTokenListAsync can replace the list during a wait and break a loop
  // over the original. The copied strong pointers also keep the rows in memory, and IsAlive skips
  // those destroyed meanwhile.
  const auto rows = _displayTokenDictionary;
  for (const auto& [model, row] : rows) {
    if (!model || !row || !row->IsAlive()) continue;
    plat::Task<> bind = row->SetViewModelAsync(model, cancelToken, true);
    co_await bind;
    model->SetChanged();
  }
}

plat::Task<> UISwitchingDisplayOfTokenAndNFT::SetTransferNftPullDownAsync(
    std::shared_ptr<UITransferNFTPullDown> targetPullDown, std::shared_ptr<UITransferNFTPullDownViewModel> uiTransferNftPullDownViewModel,
    std::function<void()> closeAllPullDownAction, UICommonListBase::SelectAction onSelectionAction, plat::CancellationToken cancelToken) {
  // Without a target or a view model nothing is set and the task simply completes.
  if (!targetPullDown || !uiTransferNftPullDownViewModel) co_return;
  // Both actions are stored before InitializeAsync, which takes the view model over: the pointer
  // is moved from and must not be used afterwards.
  uiTransferNftPullDownViewModel->OnSelectAction = std::move(onSelectionAction);
  uiTransferNftPullDownViewModel->PreOpenPullDownAction = std::move(closeAllPullDownAction);
  plat::Task<> init = targetPullDown->InitializeAsync(std::move(uiTransferNftPullDownViewModel), std::move(cancelToken));
  co_await init;
}

plat::Task<> UISwitchingDisplayOfTokenAndNFT::RefreshNftTacklePullDown(plat::CancellationToken) { co_return; }
plat::Task<> UISwitchingDisplayOfTokenAndNFT::RefreshNftTackleBoxPullDown(plat::CancellationToken) { co_return; }
plat::Task<> UISwitchingDisplayOfTokenAndNFT::RefreshNftItemsPullDown(plat::CancellationToken) { co_return; }

}  // namespace nerolu
