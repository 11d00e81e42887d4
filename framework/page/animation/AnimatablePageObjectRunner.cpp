/*
 * Starts page object animations for the four phases of the page stack and collects their tasks
 * without awaiting them, so the caller can let them run together with others. Opening, covering
 * and revealing leave the page's list as it is; closing empties it. Null entries are skipped, so
 * fewer tasks than entries may be added.
 */
#include "framework/page/animation/AnimatablePageObjectRunner.h"

namespace kiv {

void AnimatablePageObjectRunner::StartOpen(const PageChanger::PageData& pushed, bool isBack,
                                           std::vector<plat::Task<>>& tasks) {
  // Opening uses the page's own token, while the other phases run under the token the caller
  // passes in.
  const plat::CancellationToken token = pushed.PageToken();
  for (const auto& object : pushed.AnimatablePageObjectList) {
    if (!object) continue;
    tasks.push_back(isBack ? object->BackOpenAsync({}, token) : object->OpenAsync({}, token));
  }
}

void AnimatablePageObjectRunner::StartClose(PageChanger::PageData& popped, bool isBack, bool isHide,
                                            plat::CancellationToken token, std::vector<plat::Task<>>& tasks) {
  // The list is taken first: an object that registers again from its close call joins
  // the next visit, not this one.
  const auto objects = std::move(popped.AnimatablePageObjectList);
  popped.AnimatablePageObjectList.clear();
  for (const auto& object : objects) {
    if (!object) continue;
    tasks.push_back(isBack ? object->BackCloseAsync(isHide, {}, token) : object->CloseAsync(isHide, {}, token));
  }
}

// The covering page's name goes first and the covered page's own name second; StartPopOpen keeps
// the same order, with the removed overlay first.
void AnimatablePageObjectRunner::StartPushOpen(const PageChanger::PageData& covered, const std::string& nextPageName,
                                               plat::CancellationToken token, std::vector<plat::Task<>>& tasks) {
  for (const auto& object : covered.AnimatablePageObjectList) {
    if (object) tasks.push_back(object->OnPushOpenAnimationAsync(nextPageName, covered.PageName(), token));
  }
}

void AnimatablePageObjectRunner::StartPopOpen(const PageChanger::PageData& revealed, const std::string& beforePageName,
                                              plat::CancellationToken token, std::vector<plat::Task<>>& tasks) {
  for (const auto& object : revealed.AnimatablePageObjectList) {
    if (object) tasks.push_back(object->OnPopOpenAnimationAsync(beforePageName, revealed.PageName(), token));
  }
}

}  // namespace kiv
