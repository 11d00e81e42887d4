#pragma once
// UILongTapButton: a button that repeats its action while held. A press (bound to the
// button's pointer-down) runs the action at once, again after pressMs + intervalMs, then
// every intervalMs of game time, until the release (pointer-up) or until the button stops
// being interactable. A press on a non-interactable button does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Component.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

class PlayCommonSoundComponent;

class UILongTapButton : public plat::Cloneable<UILongTapButton> {
 public:
  UILongTapButton() = default;
  UILongTapButton(const UILongTapButton& other)
      : Cloneable(other),
        button(kiv::ComponentLink<plat::Button>::CopyFor(other.button, other)),
        pressMs(other.pressMs),
        intervalMs(other.intervalMs) {}

  kiv::ComponentLink<plat::Button> button;
  /// The wait after the first run, before the repeats begin.
  std::int32_t pressMs = 400;
  /// The wait before each repeat.
  std::int32_t intervalMs = 100;

  void SetOnClickFunc(std::function<void()> action) { onClickFunc_ = std::move(action); }
  void SetInteractable(bool value);
  [[nodiscard]] bool IsInteractable() const;
  /// Starts a hold (only while the button is interactable).
  void OnButtonDown();
  /// Ends the hold.
  void OnButtonUp();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::function<void()> onClickFunc_;
  std::optional<plat::CancellationTokenSource> holdSource_;
  std::weak_ptr<PlayCommonSoundComponent> playCommonSoundComponent_;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
