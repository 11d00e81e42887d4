#pragma once
// AnimatablePageObjectRunner: starts the animations of the objects registered with a
// page (PageChanger::SetAnimatablePageObject) in the phases of the page stack; each call
// adds the started tasks to `tasks`, to be awaited with the page's other animations.
// The page changer passes no callback.

#include <string>
#include <vector>

#include "framework/page/change/PageChanger.h"

namespace kiv {

class AnimatablePageObjectRunner {
 public:
  AnimatablePageObjectRunner() = delete;

  /// Push: BackOpenAsync (by "back") or OpenAsync of each object, with the page's token.
  static void StartOpen(const PageChanger::PageData& pushed, bool isBack, std::vector<plat::Task<>>& tasks);
  /// Pop: BackCloseAsync or CloseAsync with `isHide` and the change's token; then the
  /// page's list is emptied (objects register anew on every visit).
  static void StartClose(PageChanger::PageData& popped, bool isBack, bool isHide, plat::CancellationToken token,
                         std::vector<plat::Task<>>& tasks);
  /// An overlay named `nextPageName` covers the page.
  static void StartPushOpen(const PageChanger::PageData& covered, const std::string& nextPageName,
                            plat::CancellationToken token, std::vector<plat::Task<>>& tasks);
  /// The page is shown again after the overlay `beforePageName` was removed.
  static void StartPopOpen(const PageChanger::PageData& revealed, const std::string& beforePageName,
                           plat::CancellationToken token, std::vector<plat::Task<>>& tasks);
};

}  // namespace kiv
