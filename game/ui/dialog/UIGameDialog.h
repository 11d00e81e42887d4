#pragma once
// The base of the game's dialog views: what the facade calls on a dialog besides the
// provider's opening (IGameDialogView, which notes each call for the opening's checks),
// and UIGameDialog, which binds the view model that the container injects.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/ui/dialog/UIDialogBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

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

 protected:
  void NoteCall(const char* name, const plat::CancellationToken& token) { callLog_.push_back(Call{name, token}); }

 private:
  std::vector<Call> callLog_;
};

/// The base of the game's dialogs: binds the view model of type VM (none for void) that the
/// container injects; `Base` is the framework dialog it derives.
template <class Self, class VM, class Base = kiv::UIDialogBase>
class UIGameDialog : public plat::Cloneable<Self, Base>, public IGameDialogView, public plat::di::IInjectable {
 public:
  UIGameDialog() = default;
  UIGameDialog(const UIGameDialog& other) : plat::Cloneable<Self, Base>(other), viewModel_(other.viewModel_) {}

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
    if constexpr (std::is_base_of_v<kiv::IViewModelBase, std::conditional_t<std::is_void_v<VM>, kiv::ViewModelBase, VM>> &&
                  !std::is_void_v<VM>) {
      if (viewModel_) return this->SetViewModelAsync(viewModel_, cancelToken, true);
    }
    return plat::Task<>::CompletedTask();
  }
  plat::Task<> OpenAsync(plat::CancellationToken cancelToken) override {
    NoteCall("OpenAsync", cancelToken);
    return Base::OpenAsync(std::move(cancelToken));
  }
  /// The game's views draw themselves from their own view models; nothing of the
  /// framework dialog's texts.
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }

 protected:
  void NoteInitialize(const plat::CancellationToken& token) { NoteCall("Initialize", token); }

 private:
  std::shared_ptr<std::conditional_t<std::is_void_v<VM>, int, VM>> viewModel_;
};

}  // namespace nerolu
