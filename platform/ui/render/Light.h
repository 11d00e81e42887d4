#pragma once
// Light: a light source of the scene. Headless, it is its settings.

#include "platform/engine/Component.h"
#include "platform/ui/base/Color.h"

namespace plat {

enum class LightType : int { Spot = 0, Directional = 1, Point = 2 };

class Light : public Cloneable<Light> {
 public:
  Light() = default;
  Light(const Light& other) = default;

  LightType type = LightType::Directional;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float intensity = 1.0f;
};

}  // namespace plat
