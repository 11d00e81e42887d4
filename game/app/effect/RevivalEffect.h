#pragma once
// RevivalEffect: the effect shown over a tackle the server revived during a catch: the
// particle systems play and a balloon with the localised "Revival" text pops up (scale 0
// to 1 over ScaleInDuration with a slight overshoot), holds for HoldDuration and fades
// out over FadeOutDuration. The effect is alive while that sequence runs, so its pool's
// automatic release takes it back once the balloon has faded (or after Stop).
//
// Scene data: "visualRoot", "bgRenderer" and "label", paths (child names joined by '/')
// of the objects holding the scaled transform, the balloon's sprite renderer and its text,
// below the effect's object; resolved at the first play unless set directly.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/presentation/effect/Effect.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/timeline/Tween.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class RevivalEffect final : public plat::Cloneable<RevivalEffect, kiv::Effect> {
 public:
  static constexpr float ScaleInDuration = 0.5f;
  static constexpr float HoldDuration = 1.2f;
  static constexpr float FadeOutDuration = 0.3f;

  RevivalEffect() = default;
  /// A copy for a cloned object: the scene data only, no sequence and no resolved parts.
  RevivalEffect(const RevivalEffect& other);

  std::shared_ptr<plat::Transform> visualRoot;
  std::shared_ptr<plat::SpriteRenderer> bgRenderer;
  std::shared_ptr<plat::Text> label;
  std::string visualRootPath;
  std::string bgRendererPath;
  std::string labelPath;

  /// Plays the particle systems, sets the label's text, starts the revival sound (bound
  /// to the effect's destruction, not awaited) and the balloon.
  void Play() override;
  /// Stops the particle systems and kills the balloon where it stands.
  void Stop() override;
  /// True while the balloon's sequence runs.
  [[nodiscard]] bool IsAlive() override;

  /// Restarts the balloon from scale 0 and alpha 1.
  void PlayBalloon();
  /// Keeps the balloon's colour, replaces its alpha; sets the label's alpha.
  void SetAlpha(float alpha);

 private:
  void ResolveParts();
  std::shared_ptr<plat::Sequence> _sequence;
};

void from_json(const nlohmann::json& j, RevivalEffect& effect);

}  // namespace nerolu
