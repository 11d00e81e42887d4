#pragma once
// UIMaintenanceDialog, a system dialog: announces the server's maintenance with its start and
// end. The times show as the view model holds them (local times), both followed by the local
// zone's name in force at the start (its daylight-saving name when the start falls into
// daylight saving time); in English form ("Jan 5, 2025 09:30") for the locale "en-US", else
// as "2025-01-05 09:30". An open end shows "ToBeDetermined" of "TitleString"; with no start
// only the undetermined block shows.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/system/UIMaintenanceDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIMaintenanceDialog : public UIGameDialog<UIMaintenanceDialog, UIMaintenanceDialogViewModel> {
 public:
  UIMaintenanceDialog() = default;
  UIMaintenanceDialog(const UIMaintenanceDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields
  /// ("startDateText", "endDateText": UITexts; "dateObject", "determinedCenterObject":
  /// objects) and its handlers.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton) and, once the container is
  /// built, hands the server-error reactions this dialog for the maintenance notice.
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  /// The decision: closes with "Decision".
  void OnClickDecision();

  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  kiv::ComponentLink<UIText> startDateText;
  kiv::ComponentLink<UIText> endDateText;
  kiv::ComponentLink<plat::Transform> dateObject;
  kiv::ComponentLink<plat::Transform> determinedCenterObject;
};

/// The results UIMaintenanceDialog closes with.
struct UIMaintenanceDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
