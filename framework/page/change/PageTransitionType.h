#pragma once
// PageTransitionType: how a page change replaces the current page.

#include <cstdint>

namespace kiv {

enum class PageTransitionType : std::int32_t {
  /// The old page is closed and removed, then the new one is loaded and opened.
  OutAndIn = 0,
  /// Closing the old page and opening the new one overlap.
  CrossFade = 1,
  /// The new page takes the old page's place on the stack without closing it.
  OverWrite = 2,
};

}  // namespace kiv
