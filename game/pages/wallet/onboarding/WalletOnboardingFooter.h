#pragma once
// WalletOnboardingFooter: the page footer the onboarding steps drive (their back, Confirm
// and Import buttons): the current page's footer unless a source is set in its place.

#include <functional>
#include <memory>

namespace nerolu {

class UIPageFooter;

class WalletOnboardingFooter {
 public:
  using FooterSource = std::function<std::shared_ptr<UIPageFooter>()>;
  /// Replaces the source (none: the current page's footer again).
  static void SetSource(FooterSource source);
  /// The footer to drive, or null when the page shows none.
  [[nodiscard]] static std::shared_ptr<UIPageFooter> Get();

 private:
  static FooterSource& Source();
};

}  // namespace nerolu
