#pragma once
// KivExpansionButton: the engine button with press, long-press, exit and click events;
// a click needs the release inside the button, before the long press, within a small
// movement (a fraction of the screen diagonal) of where the press began.
#include <glm/glm.hpp>
#include <optional>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/event/UIEvent.h"

namespace kiv {

/// A button with press, long-press, exit and move-tolerant click events.
class KivExpansionButton : public plat::Cloneable<KivExpansionButton, plat::Button> {
 public:
  KivExpansionButton() = default;
  /// A clone keeps the persistent listeners and the settings, not the press state.
  KivExpansionButton(const KivExpansionButton& other);
  ~KivExpansionButton() override;

  plat::UIEvent<> buttonDownEvent;      ///< at every press
  plat::UIEvent<> buttonLongDownEvent;  ///< when a press is held for the check time inside the button
  plat::UIEvent<> buttonExitEvent;      ///< when the pointer leaves the button
  plat::UIEvent<> buttonClickEvent;     ///< at a release that counts as a click

  /// Sets the long-press time in milliseconds of real time (500).
  void SetLongPointerDownCheckTime(int checkTimeMs) noexcept { longPointerDownCheckTimeMs_ = checkTimeMs; }
  /// Sets the movement allowed for a click, as a fraction of the screen diagonal (0.004).
  void SetEnableClickDistanceRate(float touchEnableDistanceRate) noexcept {
    touchEnableDistanceRate_ = touchEnableDistanceRate;
  }
  /// True when the event lies less than the allowed fraction of the diagonal from the press.
  [[nodiscard]] bool IsClickDistance(const plat::PointerEventData& eventData) const;

  void OnPointerDown(const plat::PointerEventData& eventData) override;
  void OnPointerExit(const plat::PointerEventData& eventData) override;
  void OnPointerUp(const plat::PointerEventData& eventData) override;

 protected:
  void OnDestroy() override;

 private:
  static plat::Task<> WaitLongPressAsync(std::weak_ptr<KivExpansionButton> self, int checkTimeMs,
                                         plat::CancellationToken token);
  void CancelWait();

  bool isInButton_ = false;
  std::optional<plat::CancellationTokenSource> cancellationTokenSource_;
  glm::vec2 downPosition_{0.0f};
  int longPointerDownCheckTimeMs_ = 500;
  float touchEnableDistanceRate_ = 0.004f;
};

}  // namespace kiv
