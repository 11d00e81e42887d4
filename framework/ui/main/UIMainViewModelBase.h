#pragma once
// UIMainViewModelBase: the base of every page's main view model. It starts changed, so
// the first view-updater pass after its view registers draws it.

#include "framework/ui/view/ViewModelBase.h"

namespace kiv {

class UIMainViewModelBase : public ViewModelBase {
 public:
  UIMainViewModelBase() noexcept : ViewModelBase(true) {}
};

}  // namespace kiv
