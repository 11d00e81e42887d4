#pragma once
// UIButton: the wrapper of every tappable engine button. When it wakes, it takes the
// button's click listeners (those of the layout data, plus the common sound of its
// object) aside and leaves one listener in their place, the tap handler:
//   1. input is blocked under the loading overlay, opened with its visible part off;
//   2. the press animation scales the "Contents" child to 1.11 and back (0.2 s) and
//      settles (0.08 s);
//   3. the kept listeners run once;
//   4. the overlay closes once and the visible part of every overlay still open is shown
//      (so one that a listener opened stays visible).
// isScaleAnimationNotAwait passes the tap on at once (the animation plays alongside, the
// overlay is not opened); isScaleAnimationDisable plays no animation. The overlay is
// closed and its display switched on again on every exit: the button destroyed during
// the animation, or a listener that throws (whose failure still reaches the exception
// handler). Listeners added to the engine button after the wake-up are not wrapped.

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/engine/Component.h"
#include "platform/image/Sprite.h"
#include "platform/ui/base/Color.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class PlayCommonSoundComponent;

class UIButton : public plat::Cloneable<UIButton> {
 public:
  /// The press animation's peak scale, its half-loop and settle times.
  static constexpr float PressScale = 1.11f;
  static constexpr float PressHalfSeconds = 0.1f;
  static constexpr float SettleSeconds = 0.08f;

  UIButton() = default;
  UIButton(const UIButton& other);

  /// The label (set as it is, without fitting).
  kiv::ComponentLink<plat::Text> text;
  /// The button face.
  kiv::ComponentLink<plat::Image> image;
  kiv::ComponentLink<plat::Button> button;
  /// No press animation.
  bool isScaleAnimationDisable = false;
  /// The animation plays, but the tap is passed on at once and input is not blocked.
  bool isScaleAnimationNotAwait = false;

  void SetText(std::string value);
  /// Replaces "{0}", "{1}", … in order by the arguments' texts, then sets the label.
  template <class... Args>
  void SetText(std::string_view format, const Args&... args) {
    SetText(ReplacePlaceholders(std::string(format), {ArgumentText(args)...}));
  }
  [[nodiscard]] std::string GetText() const;
  void SetColor(const plat::Color& color);
  void SetInteractable(bool value);
  /// The face's sprite name; SetImage shows `sprite` (none: no sprite).
  [[nodiscard]] std::string GetImage() const;
  void SetImage(const std::shared_ptr<plat::Sprite>& sprite);
  /// Finds the object's common sound and adds a click listener that plays it.
  void SetPlayCommonSound();

  [[nodiscard]] std::shared_ptr<plat::Image> Image() const { return image.Get(*this); }
  [[nodiscard]] std::shared_ptr<plat::Button> Button() const { return button.Get(*this); }
  /// Taps whose handling has not ended yet.
  [[nodiscard]] int RunningTaps() const noexcept { return runningTaps_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnTap();
  /// Plays the press animation; false when there is no "Contents" child.
  [[nodiscard]] static plat::Task<bool> ScaleActionAsync(std::weak_ptr<plat::GameObject> object, plat::CancellationToken token);

  std::weak_ptr<PlayCommonSoundComponent> playCommonSoundComponent_;
  plat::Button::ButtonClickedEvent keptClick_;
  int runningTaps_ = 0;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
