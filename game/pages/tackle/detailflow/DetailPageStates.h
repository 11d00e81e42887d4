#pragma once
// DetailPageStates: the state machine of a detail page and its one flow at a time, held once
// for the tackle, tackle box and other-item detail pages. A page derives from it with its own
// type (DetailPageStates<UITackleDetail>); the machine runs the page's "State_" methods, and
// each press pushes its overlay state under the page's latch (DetailFlowLatch), whose hold
// the state's method takes before its first wait. The steps the pages' market states share
// are here too: the listing and the price change (the price dialog, the preview, the refusal
// alert or the confirmation, then the sell label), the withdrawal (its dialog, then the
// commit) and the alert that pops every stacked state. What a page shows after each is its
// own and comes in as hooks.
//
//   class UITackleBoxDetail : public ..., public DetailPageStates<UITackleBoxDetail> { ... };
//   void OnClickSellButton() { PushFlowState(BoxConst::TackleBoxSell); }
//   plat::Task<> State_AlertDialog(Machine&, std::any, plat::CancellationToken token) {
//     return RunAlertStateAsync(KivLocalize::Str("TackleBoxDetailString", "TackleBoxDetail"), std::move(token));
//   }
//
// The page type provides ViewModelOfPage() (a view model with TackleSellDialogViewModel,
// EditTacklePriceDialogViewModel, ConfirmTackleSellDialogViewModel, SellLabelViewModel,
// IsEnableListing and AlertDialogMessage), `sellLabel` and `actions` (DetailPageActions).

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "framework/logic/statemachine/KivStateSettings.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/pages/tackle/detailflow/DetailFlowLatch.h"
#include "game/pages/tackle/detailflow/DetailListingFlow.h"
#include "game/pages/tackle/detailflow/DetailPageActions.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/time/DateTime.h"

namespace nerolu {

/// What a page does around the shared listing steps.
template <class Page>
struct DetailListingHooks {
  /// The view model's listing preview with the typed price.
  std::function<plat::Task<>(std::string, plat::CancellationToken)> Prepare;
  /// Reads after a new listing, before the sell label is set (none: nothing).
  std::function<plat::Task<>(plat::CancellationToken)> BeforeLabel;
  /// Reads after a new listing, after the sell label is set (none: nothing).
  std::function<plat::Task<>(plat::CancellationToken)> AfterLabel;
  /// The page's buttons after a new listing (none: nothing).
  std::function<void(Page&)> ShowListed;
  /// The refusal alert's state, and the base state a new listing changes to.
  std::int64_t alertState = 0;
  std::int64_t sellState = 0;
};

template <class Page>
class DetailPageStates {
 public:
  using Machine = kiv::FunctionStateMachine<Page>;

  DetailPageStates() = default;
  DetailPageStates(const DetailPageStates&) = delete;
  DetailPageStates& operator=(const DetailPageStates&) = delete;

  void StartState() {
    if (_stateMachine) _stateMachine->Start();
  }
  void StopState() {
    if (_stateMachine) _stateMachine->Stop();
  }
  [[nodiscard]] bool CheckState(std::int64_t stateId) const {
    return _stateMachine && _stateMachine->CurrentStateId() == stateId;
  }
  /// Changes the base state at once (execution mode Exec, the queue kept).
  void ChangeState(std::int64_t stateId, std::any parameter = {}, bool isCurrentStateEnd = true,
                   bool isNotAddHistory = false, bool isForceChange = false) {
    if (const auto machine = _stateMachine)
      machine->PushNextStateName(stateId, std::move(parameter), isCurrentStateEnd, true, Machine::ExecMode::Exec, false,
                                 isNotAddHistory, isForceChange);
  }
  /// Stacks an overlay state on the current one and starts its method at once.
  void PushState(std::int64_t stateId, std::any parameter = {}) {
    if (const auto machine = _stateMachine) machine->PushStateStack(stateId, std::move(parameter));
  }
  void PopState() {
    if (const auto machine = _stateMachine) machine->PopStateStack();
  }
  void AllPopState() {
    if (const auto machine = _stateMachine) machine->AllPopStackState();
  }
  [[nodiscard]] const std::shared_ptr<Machine>& StateMachine() const noexcept { return _stateMachine; }
  /// A press's flow runs (a preview, a dialog, a commit or an arrow step).
  [[nodiscard]] bool IsFlowRunning() const noexcept { return latch_.IsHeld(); }

 protected:
  ~DetailPageStates() = default;

  /// A new machine loaded from `settings` (none without them). A step in place builds one
  /// each time: the old machine stops stepping and forgets the page.
  void BuildStateMachine(const kiv::KivStateSettings* settings, plat::CancellationToken token) {
    if (const auto old = std::exchange(_stateMachine, nullptr)) {
      old->Release();
      old->Dispose();
    }
    if (!settings) return;
    const std::shared_ptr<Page> owner = WeakSelfOf(AsPage()).lock();
    _stateMachine = Machine::Create(owner, "", nullptr, true, "", "", 0, true, std::move(token));
    _stateMachine->LoadSettings(*settings);
  }

  /// A press that stacks `stateId`: nothing while another flow of the page runs.
  void PushFlowState(std::int64_t stateId) {
    auto hold = latch_.TryHold();
    if (!hold) return;  // another action of the page runs
    latch_.PushWithHold(std::move(*hold), [this, stateId] { PushState(stateId); });
  }

  /// The listing (or, with `isPriceChange`, the price change) of the page's holding: the
  /// shared steps, the refusal alert keeping the press's flow until it closes, then the sell
  /// label; a price change notifies and pops, a new listing shows the page's buttons,
  /// notifies and changes to the sell state.
  plat::Task<> RunListingStateAsync(bool isPriceChange, DetailListingHooks<Page> hooks, plat::CancellationToken token) {
    auto hold = std::make_shared<std::optional<DetailFlowLatch::Hold>>(latch_.TakeHandedHold());
    const auto viewModel = AsPage().ViewModelOfPage();
    if (!viewModel) co_return;
    const std::weak_ptr<Page> weak = WeakSelfOf(AsPage());
    const DetailPageActions& actions = AsPage().actions;
    DetailListingFlow flow;
    flow.OpenPriceDialog = isPriceChange ? actions.OpenEditTacklePriceDialog : actions.OpenTackleSellDialog;
    flow.TypedPrice = [viewModel, isPriceChange] {
      if (isPriceChange)
        return viewModel->EditTacklePriceDialogViewModel ? viewModel->EditTacklePriceDialogViewModel->Price : std::string();
      return viewModel->TackleSellDialogViewModel ? viewModel->TackleSellDialogViewModel->Price : std::string();
    };
    flow.Prepare = hooks.Prepare;
    flow.IsEnableListing = [viewModel] { return viewModel->IsEnableListing; };
    flow.OpenConfirmDialog = actions.OpenConfirmTackleSellDialog;
    flow.PushAlert = [weak, hold, alertState = hooks.alertState] {
      const auto page = weak.lock();
      if (!page) return;
      // The alert keeps the page's one flow until it closes.
      if (hold->has_value()) {
        page->latch_.PushWithHold(std::move(**hold), [&page, alertState] { page->PushState(alertState); });
      } else {
        page->PushState(alertState);
      }
    };
    flow.Pop = [weak] {
      if (const auto page = weak.lock()) page->PopState();
    };
    plat::Task<DetailListingOutcome> run = RunDetailListingFlowAsync(std::move(flow), token);
    const DetailListingOutcome outcome = co_await run;
    if (outcome != DetailListingOutcome::Listed) co_return;
    if (!isPriceChange && hooks.BeforeLabel) {
      plat::Task<> before = hooks.BeforeLabel(token);
      co_await before;
    }
    {
      const auto self = weak.lock();
      if (!self) co_return;
      if (const auto label = self->sellLabel.Get(*self)) {
        label->SetPriceAndSoldDayTxt(
            viewModel->ConfirmTackleSellDialogViewModel ? viewModel->ConfirmTackleSellDialogViewModel->ListPriceValue
                                                        : std::string(),
            viewModel->SellLabelViewModel ? viewModel->SellLabelViewModel->SoldDay : plat::DateTime());
        if (!isPriceChange) label->gameObject().SetActive(true);
      }
      if (isPriceChange) {
        if (self->actions.Notify) self->actions.Notify(kiv::KivLocalize::CommonStr("PriceChangedSuccessfully"));
        self->PopState();
        co_return;
      }
    }
    if (hooks.AfterLabel) {
      plat::Task<> after = hooks.AfterLabel(token);
      co_await after;
    }
    const auto self = weak.lock();
    if (!self) co_return;
    if (hooks.ShowListed) hooks.ShowListed(*self);
    if (self->actions.Notify) self->actions.Notify(kiv::KivLocalize::CommonStr("ListingSuccessfully"));
    self->ChangeState(hooks.sellState);
  }

  /// The withdrawal of the page's listing: its confirmation ("Cancel" pops, any answer but
  /// "Decision" leaves the state stacked), then `commit` (the withdrawal and the reads after
  /// it), then `shelf` with the page.
  plat::Task<> RunRevokeStateAsync(std::function<plat::Task<>(plat::CancellationToken)> commit,
                                   std::function<void(Page&)> shelf, plat::CancellationToken token) {
    const auto hold = latch_.TakeHandedHold();
    const auto open = AsPage().actions.OpenRevokeTackleSellDialog;
    if (!AsPage().ViewModelOfPage() || !open) co_return;
    const std::weak_ptr<Page> weak = WeakSelfOf(AsPage());
    plat::Task<std::int64_t> dialog = open(token);
    const std::int64_t result = co_await dialog;
    if (result == kiv::Kiv::H("Cancel")) {
      if (const auto self = weak.lock()) self->PopState();
      co_return;
    }
    if (result != kiv::Kiv::H("Decision")) co_return;
    plat::Task<> withdraw = commit(token);
    co_await withdraw;
    if (const auto self = weak.lock()) shelf(*self);
  }

  /// The refusal alert titled `title` with the view model's message; its close pops every
  /// stacked state, the listing state below it too.
  plat::Task<> RunAlertStateAsync(std::string title, plat::CancellationToken token) {
    const auto hold = latch_.TakeHandedHold();
    const auto viewModel = AsPage().ViewModelOfPage();
    const auto alert = AsPage().actions.OpenAlert;
    const std::weak_ptr<Page> weak = WeakSelfOf(AsPage());
    if (alert) {
      plat::Task<std::int64_t> open =
          alert(std::move(title), viewModel ? viewModel->AlertDialogMessage : std::string(), token);
      co_await open;
    }
    if (const auto self = weak.lock()) self->AllPopState();
  }

  std::shared_ptr<Machine> _stateMachine;
  DetailFlowLatch latch_;

 private:
  [[nodiscard]] Page& AsPage() noexcept { return static_cast<Page&>(*this); }
  [[nodiscard]] const Page& AsPage() const noexcept { return static_cast<const Page&>(*this); }
};

}  // namespace nerolu
