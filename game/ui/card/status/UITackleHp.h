#pragma once
// UITackleHp: a tackle's durability as five hearts filled in quarter steps: whole hearts
// filled, the fraction as one partial-heart overlay (stage 0 for a quarter or less up to
// stage 3 above three quarters), the rest empty; filled hearts take the broken colour
// for a broken tackle. An animated update eases the value over 0.5 s once the object is
// switched on; a newer update or the heart's end stops the running one where it stands.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ease/Ease.h"
#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UITackleHp : public plat::Cloneable<UITackleHp> {
 public:
  static constexpr std::int32_t kHeartCount = 5;
  static constexpr float AnimationSeconds = 0.5f;

  UITackleHp() = default;
  UITackleHp(const UITackleHp& other);

  /// The five heart images, first heart first.
  std::vector<kiv::ComponentLink<plat::Image>> hpImageArray;
  /// One partial-heart overlay per heart.
  std::vector<kiv::ComponentLink<plat::Image>> hpStageImageArray;
  /// The four partial-heart pictures, stage 0 to stage 3.
  std::vector<std::string> hpStageSpriteArray;
  kiv::Ease easeType = kiv::Ease::Linear;
  /// Cross-fade seconds of the heart clips "Hp1" .. "Hp5".
  float addAnimFade = 0.2f;
  kiv::ComponentLink<plat::ClipAnimation> animationPlayer;

  /// Animates from `preHpValue` to `hpValue` (returns at once).
  void SetHp(float hpValue, float preHpValue, bool isBroken);
  /// Animated from 0 with `isPlayAnimation`, else drawn at once without heart animation.
  void SetHp(float hpValue, bool isPlayAnimation, bool isBroken);
  /// Draws at once and cross-fades the heart clip (for animation data).
  void OnSetHp(float hp, bool isBroken);
  /// True when the heart's object is gone or switched on itself.
  [[nodiscard]] bool CheckActiveSelf() const;
  /// One draw of `hp`; `isPlayHeartAnimation` cross-fades the clip of the first unfilled heart.
  void SetHpImplement(float hp, bool isBroken, bool isPlayHeartAnimation);
  /// The partial-heart stage of a value's fraction: 0..3, or none for a whole value.
  [[nodiscard]] static std::optional<std::int32_t> StageOf(float hp) noexcept;
  /// A partial heart was drawn by the last draw.
  [[nodiscard]] bool IsShowHpStageImage() const noexcept { return _isShowHpStageImage; }

 protected:
  void OnDestroy() override;

 private:
  plat::Task<> AnimateAsync(float hpValue, float preHpValue, bool isBroken, plat::CancellationToken token);

  bool _isShowHpStageImage = false;
  /// The heart itself, remembered by SetHp: it lives as long as its object.
  std::weak_ptr<UITackleHp> _self;
  std::optional<plat::CancellationTokenSource> _animCancelTokenSource;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
