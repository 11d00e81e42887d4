#pragma once
// The component names of the nine sort-filter dialogs, whose views and view models are in
// game/ui/sortfilter: each view named for templates under its class name (the dialog's,
// the controls' and the pop-ups' fields read). DialogBuilder registers their view models,
// each made by its Create.

namespace nerolu {

class SortFilterDialogRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
