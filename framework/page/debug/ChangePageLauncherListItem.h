#pragma once
// ChangePageLauncherListItem: one row of the page launcher: a button labelled with the
// event's name ("[P]:" before a pop row, "[O]:" before an overlay) that fires the event
// through KivPage. "[ CLOSE ]" destroys the launcher and "[ BACK ]" fires "back".

#include <any>
#include <memory>

#include "framework/page/debug/ChangePageLauncher.h"
#include "framework/page/debug/ChangePageLauncherListItemViewModel.h"
#include "framework/ui/view/ViewBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/ui/text/Text.h"

namespace kiv {

class ChangePageLauncherListItem : public plat::Cloneable<ChangePageLauncherListItem, ViewBase> {
 public:
  ChangePageLauncherListItem() = default;
  ChangePageLauncherListItem(const ChangePageLauncherListItem& other) = default;

  /// The button's label.
  std::weak_ptr<plat::Text> buttonText;

  /// Activates the row; when `data` holds a row model (a
  /// std::shared_ptr<ChangePageLauncherListItemViewModel>), remembers `owner` when it is
  /// a launcher, labels the button and binds the model (no forced update).
  plat::Task<> UpdateItemData(const std::any& data, const std::shared_ptr<plat::Object>& owner,
                              plat::CancellationToken cancelToken);
  /// Fires the row's event (see the class comment).
  void OnClickChangePageButton();
  void SetActiveIfLoaded();
  void Hide();
  /// Completes at once.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// The bound model as its own type, or null.
  [[nodiscard]] std::shared_ptr<ChangePageLauncherListItemViewModel> CurrentViewModel() const;

 private:
  std::weak_ptr<ChangePageLauncher> owner_;
};

}  // namespace kiv
