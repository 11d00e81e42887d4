/*
 * Gives the onboarding steps their footer through one replaceable static source: Get asks the
 * source set last, or UIUtil when that function is empty.
 */
#include "game/pages/wallet/onboarding/WalletOnboardingFooter.h"

#include <utility>

#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"

namespace nerolu {

WalletOnboardingFooter::FooterSource& WalletOnboardingFooter::Source() {
  static FooterSource source;
  return source;
}

void WalletOnboardingFooter::SetSource(FooterSource source) { Source() = std::move(source); }

std::shared_ptr<UIPageFooter> WalletOnboardingFooter::Get() {
  if (const auto& source = Source()) return source();
  return UIUtil::GetPageFooter();
}

}  // namespace nerolu
