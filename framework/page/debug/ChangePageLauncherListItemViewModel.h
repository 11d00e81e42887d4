#pragma once
// ChangePageLauncherListItemViewModel: the model of one row of the page launcher: one
// event of the current page.

#include "framework/page/settings/PageSettings.h"
#include "framework/ui/view/ViewModelBase.h"

namespace kiv {

class ChangePageLauncherListItemViewModel : public ViewModelBase {
 public:
  explicit ChangePageLauncherListItemViewModel(PageEventData data) : pageEventData(std::move(data)) {}

  /// The event the row fires.
  PageEventData pageEventData;
};

}  // namespace kiv
