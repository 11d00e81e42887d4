#pragma once
// The base of the game's dialog views: what the facade calls on a dialog besides the
// provider's opening (IGameDialogView, which notes each call for the opening's checks),
// and UIGameDialog, which binds the view model that the container injects, binds the
// template's buttons to handlers by name and guards the decisions.
//
// Handlers by name: a template's button names its handler
// ({"$type": "Button", "onClick": "OnClickDecision"}); each view passes its table of names
// and member functions without arguments when it registers (RegisterGameDialogComponent,
// GameDialogRegistration.h). When the dialog is created from its template, every button of
// its tree that names a handler is bound to it; "OnClickCancel" (the base's cancel) is in
// every table; a name the table does not have fails the creation (std::invalid_argument,
// which the engine logs) and then every initialisation and opening of the dialog.
//
// The decision guard: StartDecision(work) runs `work` on the dialog's destruction token.
// While it runs, presses of the bound buttons are ignored and those buttons are not
// interactable, whatever the view draws meanwhile (a switched-off canvas group on each
// button's object holds them off; a redraw's own switch shows once the decision has
// ended). When it ends they are as the view left them. A failed work leaves the dialog
// open with the result it held before the press ("Selecting": every opening puts the
// result back to it), so the player can try again or cancel; the failure goes on to the
// unobserved-failure hook; a cancellation (the dialog destroyed) ends quietly. A decision
// that runs its delegate and then closes ends with FinishDecisionAsync.
//
// One press, one action: while a close runs (a decision taken, a cancel) and whenever the
// dialog is not open, that is from the start of a close until the next opening,
// TakesPresses() is false: no bound button, no button bound through ListenButton and no
// long-press close (UIDialogLongPressClose) takes a press, and StartDecision starts
// nothing while a close runs. A press that a game button's press animation hands on late,
// after the first decision has closed the dialog, so counts for nothing. (Work that a
// dialog starts by itself before it opens, such as a sign-in that runs on alone, still
// starts.)

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/ui/dialog/UIDialogBase.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/ClickHandlerName.h"

namespace nerolu {

/// What the facade calls on a game dialog besides the provider's opening.
class IGameDialogView {
 public:
  virtual ~IGameDialogView() = default;
  /// Prepares the view and binds its view model with an immediate redraw.
  virtual plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) = 0;
  /// One call the view saw: its name ("InitializeAsync", "Initialize", "OpenAsync") and token.
  struct Call {
    std::string name;
    plat::CancellationToken token;
  };
  [[nodiscard]] const std::vector<Call>& CallLog() const noexcept { return callLog_; }
  void ClearCallLog() noexcept { callLog_.clear(); }
  /// True while a decision started by StartDecision runs.
  [[nodiscard]] virtual bool IsDecisionRunning() const noexcept = 0;
  /// Whether a press may start anything now (see UIGameDialog::TakesPresses).
  [[nodiscard]] virtual bool TakesPresses() const = 0;

 protected:
  void NoteCall(const char* name, const plat::CancellationToken& token) { callLog_.push_back(Call{name, token}); }

 private:
  std::vector<Call> callLog_;
};

/// One entry of a view's handler table: the name a template gives and the member function.
template <class Self>
struct GameDialogHandler {
  const char* name;
  void (Self::*handler)();
};

/// The base of the game's dialogs: binds the view model of type VM (none for void) that the
/// container injects; `Base` is the framework dialog it derives.
template <class Self, class VM, class Base = kiv::UIDialogBase>
class UIGameDialog : public plat::Cloneable<Self, Base>, public IGameDialogView, public plat::di::IInjectable {
 public:
  using Handler = GameDialogHandler<Self>;
  /// The work of a decision, run on the dialog's destruction token.
  using DecisionWork = std::function<plat::Task<>(plat::CancellationToken)>;

  UIGameDialog() = default;
  /// A copy for a clone: the view model; the bindings are made again when the copy wakes.
  UIGameDialog(const UIGameDialog& other) : plat::Cloneable<Self, Base>(other), viewModel_(other.viewModel_) {}

  /// The handler table of Self, filled by its registration.
  [[nodiscard]] static std::vector<Handler>& HandlerTable() {
    static std::vector<Handler> table;
    return table;
  }
  /// The handler named `name`: the table's, else the base's cancel for "OnClickCancel";
  /// null when neither.
  [[nodiscard]] static void (Self::*FindHandler(const std::string& name))() {
    for (const Handler& entry : HandlerTable())
      if (name == entry.name) return entry.handler;
    if (name == "OnClickCancel") return &Self::OnClickCancel;
    return nullptr;
  }

  [[nodiscard]] bool IsDecisionRunning() const noexcept override { return decisionRunning_; }
  /// True while a close runs (a decision taken, a cancel): this showing takes no more presses.
  [[nodiscard]] bool IsClosing() const noexcept { return closing_; }
  /// Whether a press may start anything now: the dialog alive and open, no decision
  /// running, no close running.
  [[nodiscard]] bool TakesPresses() const override {
    return this->IsAlive() && this->IsOpen() && !decisionRunning_ && !closing_;
  }

  void Inject(plat::di::IObjectResolver& resolver) override {
    if constexpr (!std::is_void_v<VM>) viewModel_ = resolver.TryResolve<VM>();
  }
  /// The injected view model (null before injection or without one).
  [[nodiscard]] auto DialogViewModel() const {
    if constexpr (std::is_void_v<VM>) {
      return nullptr;
    } else {
      return viewModel_;
    }
  }
  void SetDialogViewModel(std::shared_ptr<std::conditional_t<std::is_void_v<VM>, int, VM>> viewModel) {
    if constexpr (!std::is_void_v<VM>) viewModel_ = std::move(viewModel);
  }

  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override {
    NoteCall("InitializeAsync", cancelToken);
    ThrowIfBindingFailed();
    if constexpr (std::is_base_of_v<kiv::IViewModelBase, std::conditional_t<std::is_void_v<VM>, kiv::ViewModelBase, VM>> &&
                  !std::is_void_v<VM>) {
      if (viewModel_) return this->SetViewModelAsync(viewModel_, cancelToken, true);
    }
    return plat::Task<>::CompletedTask();
  }
  plat::Task<> OpenAsync(plat::CancellationToken cancelToken) override {
    NoteCall("OpenAsync", cancelToken);
    ThrowIfBindingFailed();
    closing_ = false;
    // A showing is in progress until it closes: the last showing's result does not stay
    // behind (a failed decision would read as taken).
    if (this->IsAlive() && this->gameObjectOrNull()) this->SetDialogResult(kiv::UIDialogResult::Selecting);
    return Base::OpenAsync(std::move(cancelToken));
  }
  /// Every close of the dialog passes here: while it runs the dialog takes no press (once
  /// it has ended the dialog is not open, which refuses them in turn).
  plat::Task<> ExecuteCloseAsync(std::string animName, bool isHide, bool isDeActive,
                                 plat::CancellationToken cancelToken) override {
    const auto keepAlive = this->SharedSelf();
    closing_ = true;
    ++closes_;
    plat::Task<> close = Base::ExecuteCloseAsync(std::move(animName), isHide, isDeActive, std::move(cancelToken));
    co_await close;
    closing_ = false;
  }
  /// The game's views draw themselves from their own view models; nothing of the
  /// framework dialog's texts.
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }

 protected:
  void NoteInitialize(const plat::CancellationToken& token) { NoteCall("Initialize", token); }

  /// Starts `work` (nothing while another decision runs) under the guard described above;
  /// `work` is kept alive until its task has ended.
  void StartDecision(DecisionWork work) {
    if (decisionRunning_ || closing_ || !work) return;
    // forget: it keeps the dialog alive and ends with its destruction; failures go to the hook
    RunDecisionAsync(std::move(work)).Forget();
  }

  /// The end of a decision: `run` (the delegate's task) awaited, then the close with
  /// `result`, once: a press that arrived while the close began, or a cancel meanwhile,
  /// closes nothing again. A failing `run` leaves the dialog open. The caller keeps the
  /// delegate that made `run` alive until this task has ended.
  plat::Task<> FinishDecisionAsync(plat::Task<> run, std::int64_t result, plat::CancellationToken token) {
    const auto keepAlive = this->SharedSelf();
    co_await run;
    if (!this->TryDecide()) co_return;
    plat::Task<> close = this->CloseAsync(result, nullptr, std::move(token));
    co_await close;
  }

  /// The base's binding of a button, under the same guard as the named buttons: a press
  /// while the dialog takes none counts for nothing.
  void ListenButton(const kiv::ComponentLink<plat::Button>& link, std::function<void(kiv::UIDialogBase&)> onClick) {
    Base::ListenButton(link, [onClick = std::move(onClick)](kiv::UIDialogBase& dialog) {
      if (auto* self = dynamic_cast<Self*>(&dialog); self && !self->TakesPresses()) return;
      onClick(dialog);
    });
  }

  /// The base's creation, then every named button of the tree bound to its handler.
  void Awake() override {
    Base::Awake();
    BindNamedHandlers();
  }
  /// Unbinds the named buttons, then the base's destruction.
  void OnDestroy() override {
    for (const Binding& binding : bindings_) {
      if (auto button = binding.button.lock(); button && button->IsAlive()) button->onClick().RemoveListener(binding.id);
    }
    bindings_.clear();
    Base::OnDestroy();
  }

 private:
  struct Binding {
    std::weak_ptr<plat::Button> button;
    plat::Button::ButtonClickedEvent::ListenerId id = 0;
    /// The group on the button's object that holds it off while a decision runs (made at
    /// the first decision).
    std::weak_ptr<plat::CanvasGroup> guard;
  };

  void BindNamedHandlers() {
    std::weak_ptr<plat::Object> weakSelf = this->WeakSelf();
    for (const auto& named : this->gameObject().template GetComponentsInChildren<plat::ClickHandlerName>(true)) {
      auto button = named->gameObject().template GetComponent<plat::Button>();
      if (!button) continue;
      auto handler = FindHandler(named->handlerName);
      if (!handler) {
        bindingFailure_ = "the dialog " + this->gameObject().name() + " has no handler named \"" + named->handlerName +
                          "\" (button " + named->gameObject().name() + ")";
        throw std::invalid_argument(bindingFailure_);
      }
      const auto id = button->onClick().AddListener([weakSelf, handler] {
        auto self = std::dynamic_pointer_cast<Self>(weakSelf.lock());
        if (!self || !self->TakesPresses()) return;
        ((*self).*handler)();
      });
      bindings_.push_back({button, id, {}});
    }
  }

  /// The engine only logs a failure of the creation step: the template's fault fails every
  /// initialisation and opening of the dialog too, so that its opener fails.
  void ThrowIfBindingFailed() const {
    if (!bindingFailure_.empty()) throw std::invalid_argument(bindingFailure_);
  }

  /// Holds the bound buttons off (or lets them be as the view left them) through their guards.
  void SetBoundInteractable(bool isInteractable) {
    for (Binding& binding : bindings_) {
      auto button = binding.button.lock();
      if (!button || !button->IsAlive()) continue;
      auto guard = binding.guard.lock();
      if (!guard || !guard->IsAlive()) {
        if (isInteractable) continue;
        guard = button->gameObject().template AddComponent<plat::CanvasGroup>();
        binding.guard = guard;
      }
      guard->set_interactable(isInteractable);
    }
  }

  plat::Task<> RunDecisionAsync(DecisionWork work) {
    const auto keepAlive = this->SharedSelf();
    const plat::CancellationToken token = this->DestroyCancellationToken();
    const std::int64_t resultBefore = this->DialogResult();
    const std::uint64_t closesBefore = closes_;
    decisionRunning_ = true;
    SetBoundInteractable(false);
    std::exception_ptr failure;
    try {
      plat::Task<> run = work(token);
      co_await run;
    } catch (const plat::OperationCanceledException&) {
      // the dialog was destroyed, or the work gave up: nothing to report
    } catch (...) {
      failure = std::current_exception();
    }
    decisionRunning_ = false;
    if (this->IsAlive()) {
      // A failure before any close: the dialog stays as it was before the press. (After a
      // close the result is the close's, which the opener's wait reads.)
      if (failure && closes_ == closesBefore) this->SetDialogResult(resultBefore);
      SetBoundInteractable(true);
    }
    if (failure) std::rethrow_exception(failure);
  }

  std::shared_ptr<std::conditional_t<std::is_void_v<VM>, int, VM>> viewModel_;
  std::vector<Binding> bindings_;
  std::string bindingFailure_;
  bool decisionRunning_ = false;
  bool closing_ = false;
  std::uint64_t closes_ = 0;
};

}  // namespace nerolu
