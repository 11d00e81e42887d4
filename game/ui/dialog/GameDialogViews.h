#pragma once
// The component names of every game dialog view: each view named for templates under its
// class name (DialogBuilder registers their view models). The views live one per file under
// game/ui/dialog/<subject>/ (their view models beside them); the nine sort-filter dialogs are
// built in game/ui/sortfilter.

namespace nerolu {

/// The component names of the dialog views.
class GameDialogViews {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
