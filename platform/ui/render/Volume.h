#pragma once
// Volume and VolumeProfile: the render pipeline's post-processing. A profile is a
// settings asset naming the effects it applies with their settings; a volume applies
// its profile to the cameras that render post-processing while its object is active.
// Headless, nothing is drawn: tests read which profile a volume holds.

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Component.h"

namespace plat {

/// A post-processing profile: effect names with their settings (as the asset gives them).
struct VolumeProfile {
  std::string name;
  std::map<std::string, float> settings;
};

void from_json(const nlohmann::json& j, VolumeProfile& profile);

class Volume : public Cloneable<Volume> {
 public:
  Volume() = default;
  Volume(const Volume& other) = default;

  /// Applies everywhere (true) or inside the object's bounds only.
  bool isGlobal = true;
  /// How much of the profile applies, 0..1.
  float weight = 1.0f;
  /// The profile applied (may be null).
  std::shared_ptr<VolumeProfile> profile;
};

}  // namespace plat
