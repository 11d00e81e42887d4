#pragma once
// The shop card's bonus balloon. BonusBalloonLayout sizes the balloon around its text: a
// fixed width (the row's paddings, the icon and the gap between icon and text) plus the
// text's width, capped so the balloon never exceeds its maximum (a longer text wraps and
// grows in height), and never lower than its minimum height; it returns how far the
// balloon reaches below its anchor. BonusBalloonAnimation bobs the balloon up and down
// around the position it had when first enabled.

#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class BonusBalloonLayout {
 public:
  /// Sizes `balloon` to its text and returns its protrusion below the anchor (0 when it
  /// stays above); 0 and nothing sized without balloon, text, label or horizontal row.
  static float Adjust(const std::shared_ptr<plat::RectTransform>& balloon, const std::shared_ptr<UIText>& text, float maxWidth,
                      float iconWidth, float iconTextMargin, float verticalPadding, float minHeight);
};

class BonusBalloonAnimation : public plat::Cloneable<BonusBalloonAnimation, plat::Behaviour> {
 public:
  BonusBalloonAnimation() = default;
  BonusBalloonAnimation(const BonusBalloonAnimation& other);

  /// The rectangle to move; the component's own when not set.
  kiv::ComponentLink<plat::RectTransform> target;
  float amplitude = 6.0f;
  /// Seconds of one bob; 0 or less keeps the balloon still.
  float period = 1.5f;

  [[nodiscard]] float Elapsed() const noexcept { return _elapsed; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Apply();
  [[nodiscard]] std::shared_ptr<plat::RectTransform> Target() const;

  glm::vec2 _basePosition{0.0f, 0.0f};
  bool _captured = false;
  float _elapsed = 0.0f;
};

}  // namespace nerolu
