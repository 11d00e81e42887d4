/*
 * Puts a press animation and an input block between a tap on an engine button and the listeners
 * that react to it. Awake moves the button's listeners into keptClick_ and leaves OnTap as the
 * entry point, which animates through ScaleActionAsync and then invokes the kept listeners. The
 * work of a tap runs in the control's task scope, which OnDestroy disposes of. Cleanup sits in
 * destructors, so it also happens when a tap is cut short.
 */
#include "game/ui/controls/button/UIButton.h"

#include "framework/ui/facade/KivUI.h"
#include "game/app/sound/PlayCommonSoundComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/timeline/Tween.h"

namespace nerolu {

namespace {

void SetLoadingDisplayEnable(bool value) {
  if (const auto provider = kiv::KivUI::LoadingProvider()) provider->SetLoadingDisplayEnable(value);
}

void SetLoadingDisplayEnableForce(bool value) {
  if (const auto provider = kiv::KivUI::LoadingProvider()) provider->SetLoadingDisplayEnableForce(value);
}

/// The blocking overlay of one tap: opened invisibly on construction (when blocking),
/// closed on every exit with its display switched on again.
class TapOverlay {
 public:
  explicit TapOverlay(bool blocking) : blocking_(blocking) {
    if (!blocking_) return;
    // The display goes off before the overlay opens, so that it does not flash up on each tap.
    SetLoadingDisplayEnable(false);
    kiv::KivUI::OpenLoading();
  }
  ~TapOverlay() {
    if (!blocking_) return;
    SetLoadingDisplayEnable(true);
    kiv::KivUI::CloseLoading(false);
    SetLoadingDisplayEnableForce(true);
  }
  TapOverlay(const TapOverlay&) = delete;
  TapOverlay& operator=(const TapOverlay&) = delete;

 private:
  bool blocking_;
};

/// Scales `contents` from its scale to `to` and awaits the tween (killed on cancellation).
plat::Task<> ScaleTo(std::weak_ptr<plat::GameObject> contents, float to, float seconds, int loops,
                     plat::CancellationToken token) {
  const auto object = contents.lock();
  if (!object) co_return;
  // Only x is read and then written to all three axes, so the contents are taken to be scaled
  // uniformly.
  const float from = object->transform().localScale().x;
  auto tween = plat::TweenRunner::To<float>(
      [contents](const float& s) {
        // The contents may be gone while the tween still runs, so they are looked up on each step.
        if (const auto o = contents.lock()) o->transform().set_localScale({s, s, s});
      },
      from, to, seconds);
  tween->SetEase(&plat::TweenEase::InOutSine);
  // Two yoyo loops go to the target and back, each taking the given seconds; a single loop ends at
  // the target.
  if (loops > 1) tween->SetLoops(loops, plat::TweenLoopType::Yoyo);
  plat::Task<> wait = plat::TweenRunner::WaitForCompletionAsync(tween, token);
  co_await wait;
}

}  // namespace

UIButton::UIButton(const UIButton& other)
    : Cloneable(other),
      text(kiv::ComponentLink<plat::Text>::CopyFor(other.text, other)),
      image(kiv::ComponentLink<plat::Image>::CopyFor(other.image, other)),
      button(kiv::ComponentLink<plat::Button>::CopyFor(other.button, other)),
      isScaleAnimationDisable(other.isScaleAnimationDisable),
      isScaleAnimationNotAwait(other.isScaleAnimationNotAwait) {}

void UIButton::SetText(std::string value) {
  if (const auto label = text.Get(*this)) label->set_text(std::move(value));
}

std::string UIButton::GetText() const {
  const auto label = text.Get(*this);
  return label ? label->text() : std::string();
}

void UIButton::SetColor(const plat::Color& color) {
  if (const auto label = text.Get(*this)) label->set_color(color);
}

void UIButton::SetInteractable(bool value) {
  if (const auto b = Button()) b->set_interactable(value);
}

std::string UIButton::GetImage() const {
  const auto face = Image();
  return face ? face->spriteName() : std::string();
}

void UIButton::SetImage(const std::shared_ptr<plat::Sprite>& sprite) {
  if (const auto face = Image()) face->set_spriteName(sprite ? sprite->name() : std::string());
}

// Each call adds another listener. Before Awake has moved the listeners, the sound becomes one of
// the kept ones and plays after the animation; later, it plays directly on the click.
void UIButton::SetPlayCommonSound() {
  const auto sound = gameObject().GetComponent<PlayCommonSoundComponent>();
  playCommonSoundComponent_ = sound;
  const auto b = Button();
  if (!sound || !b) return;
  std::weak_ptr<PlayCommonSoundComponent> weakSound = sound;
  std::weak_ptr<UIButton> weakSelf = WeakSelfOf(*this);
  b->onClick().AddListener([weakSound, weakSelf] {
    const auto s = weakSound.lock();
    const auto self = weakSelf.lock();
    if (!s || !self || !self->IsAlive()) return;
    // In the control's scope, so that its end stops the sound's wait.
    self->tasks_.Start([s](plat::CancellationToken token) -> plat::Task<> {
      plat::Task<> play = s->PlayAsync(token);
      co_await play;
    });
  });
}

void UIButton::Awake() {
  const auto b = Button();
  if (!b) return;
  // Must come before the listeners are copied, so that the sound is kept with them; the check
  // avoids adding it twice.
  if (playCommonSoundComponent_.expired()) SetPlayCommonSound();
  keptClick_ = b->onClick();
  // Without this the old listeners would run on the raw click and again at the end of the tap.
  b->set_onClick({});
  std::weak_ptr<UIButton> weak = WeakSelfOf(*this);
  b->onClick().AddListener([weak] {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->OnTap();
  });
}

void UIButton::OnTap() {
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UIButton> self, plat::CancellationToken token) -> plat::Task<> {
    // The flags, listeners and object are copied up front, so one tap keeps the same settings
    // throughout and nothing after the await has to reach back into the button.
    const bool notAwait = self->isScaleAnimationNotAwait;
    const bool disabled = self->isScaleAnimationDisable;
    const plat::Button::ButtonClickedEvent click = self->keptClick_;
    const std::weak_ptr<plat::GameObject> object = std::static_pointer_cast<plat::GameObject>(self->gameObject().SharedSelf());
    ++self->runningTaps_;
    // Lowers the count on every way out of the tap. As the overlay is declared later, it is
    // destroyed first, so the overlay has closed by the time the count drops.
    struct TapCount {
      std::weak_ptr<UIButton> owner;
      ~TapCount() {
        if (const auto o = owner.lock()) --o->runningTaps_;
      }
    } count{self.weak()};
    TapOverlay overlay(!notAwait);
    bool played = false;
    if (!disabled) {
      if (notAwait) {
        // Started as a task of its own, so the listeners below do not wait for the animation.
        self->tasks_.Start([object](plat::CancellationToken t) -> plat::Task<> {
          plat::Task<bool> scale = ScaleActionAsync(object, t);
          co_await scale;
        });
      } else {
        plat::Task<bool> scale = ScaleActionAsync(object, token);
        played = co_await scale;
      }
    }
    // A finished animation has already switched the display on; this covers a disabled animation
    // and a button without "Contents", so the display is on in each case before the listeners run.
    if (!notAwait && !played) SetLoadingDisplayEnable(true);
    click.Invoke();
  }));
}

plat::Task<bool> UIButton::ScaleActionAsync(std::weak_ptr<plat::GameObject> object, plat::CancellationToken token) {
  const auto owner = object.lock();
  if (!owner) co_return false;
  plat::Transform* found = owner->transform().Find("Contents");
  if (!found) co_return false;
  const std::weak_ptr<plat::GameObject> contents =
      std::static_pointer_cast<plat::GameObject>(found->gameObject().SharedSelf());
  plat::Task<> up = ScaleTo(contents, PressScale, PressHalfSeconds, 2, token);
  co_await up;
  // The yoyo returns to the scale it started from, which need not be 1: a press that begins at
  // 1.05 ends at 1.05, and this step brings it to 1. The whole animation takes 0.2 + 0.08 = 0.28
  // s.
  plat::Task<> settle = ScaleTo(contents, 1.0f, SettleSeconds, 1, token);
  co_await settle;
  SetLoadingDisplayEnable(true);
  co_return true;
}

void UIButton::OnDestroy() { tasks_.Dispose(); }

}  // namespace nerolu
