/*
 * Lets debug code request page changes through one process-wide page changer, held weakly so that
 * this utility does not keep it alive. Requests are started and not awaited, and do nothing once
 * the changer is gone or disposed.
 */
#include "framework/page/PageDebugUtil.h"

namespace kiv {

namespace {
std::weak_ptr<PageChanger> g_rootPageChanger;
const PageDebugUtil* g_owner = nullptr;

void Start(std::int64_t pageNameHash, std::int64_t eventHash) {
  auto changer = g_rootPageChanger.lock();
  if (!changer || changer->IsDisposed()) return;
  changer
      ->ChangePageName(pageNameHash, eventHash, nullptr, false, false, PageTransitionType::OutAndIn, false, false,
                       std::string(PageChanger::DefaultFadeName), nullptr, true, false)
      .Forget();
}
}  // namespace

PageDebugUtil::PageDebugUtil(std::shared_ptr<PageChanger> pageChanger) : isBound_(true) {
  g_rootPageChanger = std::move(pageChanger);
  g_owner = this;
}

PageDebugUtil::~PageDebugUtil() { Dispose(); }

void PageDebugUtil::Dispose() noexcept {
  if (!isBound_) return;
  isBound_ = false;
  // Only the latest instance may clear the globals: if A is created, then B, disposing A leaves
  // B's changer in place.
  if (g_owner != this) return;
  g_rootPageChanger.reset();
  g_owner = nullptr;
}

void PageDebugUtil::ChangePageNameImplAsync(const std::string& pageName) { Start(Kiv::H(pageName), Kiv::HashEmpty); }

void PageDebugUtil::ChangePageEventImplAsync(const std::string& pageName, const std::string& eventName) {
  Start(Kiv::H(pageName), Kiv::H(eventName));
}

void PageDebugUtil::AddDebugMenu(const std::shared_ptr<plat::Object>&) {}

}  // namespace kiv
