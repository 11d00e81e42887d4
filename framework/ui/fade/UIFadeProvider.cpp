/*
 * Looks up registered fades and waits for them to end, filtering out those whose object is
 * destroyed while a pointer to them still exists.
 */
#include "framework/ui/fade/UIFadeProvider.h"

#include "framework/core/event/KivEvent.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"

namespace kiv {

std::shared_ptr<UIFadeBase> UIFadeProvider::Get(std::int64_t fadeNameHash) const {
  auto fade = FindNamed(fadeNameHash);
  return fade && fade->IsAlive() ? fade : nullptr;
}

std::vector<std::shared_ptr<UIFadeBase>> UIFadeProvider::GetFadeUIList() const {
  std::vector<std::shared_ptr<UIFadeBase>> fades;
  fades.reserve(LoadedInfoMap().size());
  for (const auto& [key, info] : LoadedInfoMap()) {
    if (auto fade = info.ui.lock(); fade && fade->IsAlive()) fades.push_back(std::move(fade));
  }
  return fades;
}

plat::Task<> UIFadeProvider::WaitCloseAsync(std::int64_t fadeNameHash, plat::CancellationToken cancelToken) {
  const std::shared_ptr<UIFadeBase> fade = Get(fadeNameHash);
  // If OnError returns, `weak` below stays empty and the wait's condition holds at its first test.
  if (!fade) {
    KivEvent::OnError("F0027", ProviderName(), "", "dialog not loaded.", true, plat::CurrentStackTrace());
  }
  std::weak_ptr<UIFadeBase> weak = fade;
  auto wait = plat::WaitUntil(
      [weak] {
        // The local `fade` keeps the C++ object in memory for the whole wait, so lock() still
        // succeeds after the fade is destroyed; the IsAlive test is what ends the wait then.
        const auto target = weak.lock();
        return !target || !target->IsAlive() || target->IsEnd();
      },
      plat::PlayerLoopTiming::Update, std::move(cancelToken));
  co_await wait;
}

plat::Task<> UIFadeProvider::InitializeUIAsync(UIFadeBase& ui, plat::CancellationToken token) {
  return ui.InitializeFadeAsync(std::move(token));
}

}  // namespace kiv
