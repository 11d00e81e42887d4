#pragma once
// The registrations of the nine sort-filter dialogs, whose views and view models are in
// game/ui/sortfilter: each view named for templates under its class name (the dialog's,
// the controls' and the pop-ups' fields read), each view model made by its Create.

#include "platform/di/Container.h"

namespace nerolu {

class SortFilterDialogRegistrations {
 public:
  static void RegisterComponents();
  static void RegisterViewModels(plat::di::ContainerBuilder& builder);
};

}  // namespace nerolu
