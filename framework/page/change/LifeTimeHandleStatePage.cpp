/*
 * Matches a page's lifetime handle against lifetime events and other handles.
 */
#include "framework/page/change/LifeTimeHandleStatePage.h"

#include <any>

#include "framework/core/event/KivFrameworkEventParameterId.h"

namespace kiv {

bool LifeTimeHandleStatePage::IsMatchLifeTime(const CommonParameter& ep) const noexcept {
  if (ep.Id != LifeTime::Page) return false;
  // Tested before the parameter, so an unnamed handle also matches a page end that carries none.
  if (!createPageName_) return true;
  if (!ep.Parameter) return false;
  const auto it = ep.Parameter->find(KivFrameworkEventParameterId::PageName);
  if (it == ep.Parameter->end()) return false;
  // The pointer form gives null for another stored type, where the reference form would throw
  // inside a noexcept method.
  const auto* name = std::any_cast<std::string>(&it->second);
  return name && *name == *createPageName_;
}

bool LifeTimeHandleStatePage::IsMatchLifeTime(const ILifeTimeHandle* other) const noexcept {
  const auto* page = dynamic_cast<const LifeTimeHandleStatePage*>(other);
  return page && page->createPageName_ == createPageName_;
}

}  // namespace kiv
