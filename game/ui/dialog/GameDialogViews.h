#pragma once
// The registrations of every game dialog view: each view named for templates under its class
// name, each view model registered with the container (DialogBuilder). The views live one per
// file under game/ui/dialog/<subject>/ (their view models beside them); the nine
// sort-filter dialogs are built in game/ui/sortfilter.

#include "platform/di/Container.h"

namespace nerolu {

/// The component names of the dialog views, and the view models' registrations.
class GameDialogViews {
 public:
  static void RegisterComponents();
  static void RegisterViewModels(plat::di::ContainerBuilder& builder);
};

}  // namespace nerolu
