#pragma once
// The view models of the "Maintenance" and "ForcedUpdate" dialogs, which the root
// service holds and the server-error reactions fill before they open the dialog (shown
// as plain alerts until the dialog layer gives them their own views).

#include <optional>
#include <string>

#include "platform/time/DateTime.h"

namespace nerolu {

struct UIMaintenanceDialogViewModel {
  std::optional<plat::DateTime> StartDate;
  std::optional<plat::DateTime> EndDate;
  bool IsEndTimeDetermined = false;
};

struct UIForcedUpdateDialogViewModel {
  std::string MessageText;
  std::string DownloadUrl;
};

}  // namespace nerolu
