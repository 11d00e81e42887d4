#pragma once
// ChangePageLauncher: the debugging list of the current page's events; each row fires
// its event. Which events become rows, and when, is not decided in this build: the list
// starts empty.

#include <memory>
#include <vector>

#include "framework/page/change/PageChanger.h"
#include "framework/page/debug/ChangePageLauncherListItemViewModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/list/ScrollRect.h"

namespace kiv {

class ChangePageLauncher : public plat::Cloneable<ChangePageLauncher> {
 public:
  /// The row that fires "back".
  static constexpr const char* BackName = "[ BACK ]";
  /// The row that closes the launcher.
  static constexpr const char* CloseName = "[ CLOSE ]";

  ChangePageLauncher() = default;
  ChangePageLauncher(const ChangePageLauncher& other) = default;

  /// The list's scroll view and its rectangle.
  std::weak_ptr<plat::ScrollRect> scrollRect;
  std::weak_ptr<plat::RectTransform> scrollRectTransform;
  /// The rows' models.
  std::vector<std::shared_ptr<ChangePageLauncherListItemViewModel>> ResultList;
  /// The page the list was made for.
  std::shared_ptr<PageChanger::PageData> CurrentPage;
};

}  // namespace kiv
