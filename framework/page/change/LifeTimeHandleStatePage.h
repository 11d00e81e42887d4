#pragma once
// LifeTimeHandleStatePage: the lifetime handle bound to one page. Its lifetime is the
// page lifetime (Kiv::H("LifeTimePage")); a handle that names a page matches only the
// end of that page, a handle without a name (null, not the empty text) the end of
// every page.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/lifetime/LifeTime.h"

namespace kiv {

class LifeTimeHandleStatePage : public ILifeTimeHandle {
 public:
  /// A handle for any page.
  LifeTimeHandleStatePage() = default;
  /// A handle for the page named `createPageName` (the empty text is a name too).
  explicit LifeTimeHandleStatePage(std::string createPageName) : createPageName_(std::move(createPageName)) {}

  /// Always the page lifetime's id.
  [[nodiscard]] std::int64_t LifeTimeId() const noexcept override { return LifeTime::Page; }
  /// True for a page lifetime end whose "PageName" equals this handle's page name
  /// (ordinal), or for any page end when the handle has no name.
  [[nodiscard]] bool IsMatchLifeTime(const CommonParameter& ep) const noexcept override;
  /// True for another LifeTimeHandleStatePage with the same page name (two unnamed
  /// handles match); false for null and other handle types.
  [[nodiscard]] bool IsMatchLifeTime(const ILifeTimeHandle* other) const noexcept override;

  /// The name of the page that created the handle; empty optional for any page.
  [[nodiscard]] const std::optional<std::string>& CreatePageName() const noexcept { return createPageName_; }

 private:
  std::optional<std::string> createPageName_;
};

}  // namespace kiv
