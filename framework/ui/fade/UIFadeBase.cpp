/*
 * Gives a fade its log name and inert asynchronous operations, so a derived fade overrides only
 * what it plays.
 */
#include "framework/ui/fade/UIFadeBase.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace kiv {

// An empty stored name counts as unset, so the object's name is used.
std::string UIFadeBase::FadeName() const {
  if (!fadeName_.empty()) return fadeName_;
  return gameObject().name();
}

void UIFadeBase::LogFade(std::string_view what) const {
  plat::Debug::Log("fade " + FadeName() + " " + std::string(what) + " at frame " + std::to_string(plat::Time::frameCount()));
}

plat::Task<> UIFadeBase::InitializeFadeAsync(plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

// The callback is dropped, not run, although the task completes; a derived fade that accepts
// callbacks has to store and run them itself.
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
