#pragma once
// UINewsDialogViewModel: the view model of UINewsDialog, the news dialog (a container singleton
// that the view binds).

#include <string>

#include "framework/ui/dialog/UIDialogViewModel.h"

namespace nerolu {

class UINewsDialogViewModel : public kiv::UIDialogViewModel {
 public:
  std::string WebViewUrl;
};

}  // namespace nerolu
