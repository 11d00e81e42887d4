#pragma once
// PageDebugUtil: debugging shortcuts that change page by name or by a page's event
// without waiting. A failure of such a change goes to the task library's report of
// unobserved failures; nothing is shown.

#include <memory>
#include <string>

#include "framework/page/change/PageChanger.h"

namespace kiv {

class PageDebugUtil {
 public:
  explicit PageDebugUtil(std::shared_ptr<PageChanger> pageChanger);
  ~PageDebugUtil();
  PageDebugUtil(const PageDebugUtil&) = delete;
  PageDebugUtil& operator=(const PageDebugUtil&) = delete;
  /// Forgets the page changer this instance set.
  void Dispose() noexcept;

  /// Starts a direct change to `pageName` (OutAndIn, no fade, history pushed).
  static void ChangePageNameImplAsync(const std::string& pageName);
  /// The same, with Kiv::H(`eventName`) as the change's event hash.
  static void ChangePageEventImplAsync(const std::string& pageName, const std::string& eventName);
  /// Does nothing.
  static void AddDebugMenu(const std::shared_ptr<plat::Object>& owner);

 private:
  bool isBound_ = false;
};

}  // namespace kiv
