#include "framework/ui/fade/UIFadeBase.h"

namespace kiv {

plat::Task<> UIFadeBase::InitializeFadeAsync(plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

plat::Task<> UIFadeBase::FadeInAsync(float, float, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIFadeBase::OnFadeInAsync(float, float, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIFadeBase::FadeOutAsync(float, float, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIFadeBase::OnFadeOutAsync(float, float, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

}  // namespace kiv
