#include "framework/page/debug/PageDebugUtil.h"

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {

namespace {
FacadeSlot<PageChanger> g_pageDebugUtilRootPageChanger{"PageDebugUtil.PageChanger"};
FacadeSlot<const PageDebugUtil> g_pageDebugUtilOwner{"PageDebugUtil"};

void Start(std::int64_t pageNameHash, std::int64_t eventHash) {
  auto changer = g_pageDebugUtilRootPageChanger.Get();
  if (!changer) return;
  changer
      ->ChangePageName(pageNameHash, eventHash, nullptr, false, false, PageTransitionType::OutAndIn, false, false,
                       std::string(PageChanger::DefaultFadeName), nullptr, true, false)
      .Forget();  // forget: the change holds the page changer and takes its arguments by value
}
}  // namespace

PageDebugUtil::PageDebugUtil(std::shared_ptr<PageChanger> pageChanger) : isBound_(true) {
  g_pageDebugUtilRootPageChanger.Bind(pageChanger, this);
  g_pageDebugUtilOwner.Bind(this);
}

PageDebugUtil::~PageDebugUtil() { Dispose(); }

void PageDebugUtil::Dispose() noexcept {
  if (!isBound_) return;
  isBound_ = false;
  if (g_pageDebugUtilOwner.Raw() != this) return;
  g_pageDebugUtilRootPageChanger.Unbind(this);
  g_pageDebugUtilOwner.Unbind(this);
}

void PageDebugUtil::ChangePageNameImplAsync(const std::string& pageName) { Start(Kiv::H(pageName), Kiv::HashEmpty); }

void PageDebugUtil::ChangePageEventImplAsync(const std::string& pageName, const std::string& eventName) {
  Start(Kiv::H(pageName), Kiv::H(eventName));
}

void PageDebugUtil::AddDebugMenu(const std::shared_ptr<plat::Object>&) {}

}  // namespace kiv
