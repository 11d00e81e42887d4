/*
 * Reads a profile from JSON; a key that is absent leaves that field's current value in place.
 */
#include "platform/ui/render/Volume.h"

#include <nlohmann/json.hpp>

namespace plat {

void from_json(const nlohmann::json& j, VolumeProfile& profile) {
  if (const auto it = j.find("name"); it != j.end()) it->get_to(profile.name);
  if (const auto it = j.find("settings"); it != j.end()) it->get_to(profile.settings);
}

}  // namespace plat
