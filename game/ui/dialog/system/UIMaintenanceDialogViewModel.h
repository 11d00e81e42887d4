#pragma once
// UIMaintenanceDialogViewModel: the view model of UIMaintenanceDialog (a container
// singleton; the server-error reaction writes the window before it opens the dialog).

#include <optional>

#include "framework/ui/view/ViewModelBase.h"
#include "platform/time/DateTime.h"

namespace nerolu {

class UIMaintenanceDialogViewModel : public kiv::ViewModelBase {
 public:
  UIMaintenanceDialogViewModel() : kiv::ViewModelBase(true) {}
  /// The start of the maintenance (local time); none when the server gave none.
  std::optional<plat::DateTime> StartDate;
  /// Its end; none while the end is open.
  std::optional<plat::DateTime> EndDate;
  /// Whether EndDate has a value, as the opener wrote it (the drawing reads EndDate).
  bool IsEndTimeDetermined = false;
};

}  // namespace nerolu
