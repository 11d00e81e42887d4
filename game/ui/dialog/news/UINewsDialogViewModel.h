#pragma once
// UINewsDialogViewModel: the view model of UINewsDialog, the news dialog (a container singleton
// that the view binds). The framework dialog's texts, and the address of the page to show,
// which the opener writes before each opening and the dialog shows as it stands.

#include <memory>
#include <string>

#include "framework/ui/dialog/UIDialogViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UINewsDialogViewModel : public kiv::UIDialogViewModel {
 public:
  /// The absolute address of the page; empty: the dialog shows no page.
  std::string WebViewUrl;

  /// A new model (it needs nothing from the container).
  [[nodiscard]] static std::shared_ptr<UINewsDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UINewsDialogViewModel>();
  }
  /// Nothing to load: completes at once and marks nothing.
  plat::Task<> LoadAsync(plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
};

}  // namespace nerolu
