/*
 * Fills a Material from JSON; the JSON library finds from_json by argument-dependent lookup when a
 * Material is requested. Absent members keep the material's existing values.
 */
#include "platform/assets/MaterialAsset.h"

#include <string>

#include <nlohmann/json.hpp>

namespace plat {

void from_json(const nlohmann::json& j, Material& material) {
  if (!j.is_object()) throw std::invalid_argument("a material asset is a JSON object");
  material.name = j.value("name", material.name);
  material.shader = j.value("shader", material.shader);
  material.mainTexture = j.value("mainTexture", material.mainTexture);
  const auto properties = j.find("properties");
  // Null counts as absent here, but not for the three members above, where it raises a type error.
  if (properties == j.end() || properties->is_null()) return;
  if (!properties->is_object()) throw std::invalid_argument("a material's \"properties\" is a JSON object");
  // Properties are applied as they are read, so a bad one throws with the earlier ones already
  // set.
  for (const auto& [name, value] : properties->items()) {
    if (value.is_number()) {
      material.SetFloat(name, value.get<float>());
    } else if (value.is_string()) {
      material.SetTexture(name, value.get<std::string>());
    } else if (value.is_array() && !value.empty() && value.size() <= 4) {
      // Starting from zeros fills the missing parts: [0.5, 1] becomes (0.5, 1, 0, 0).
      glm::vec4 v(0.0f);
      for (std::size_t i = 0; i < value.size(); ++i) v[static_cast<glm::length_t>(i)] = value[i].get<float>();
      material.SetVector(name, v);
    } else {
      throw std::invalid_argument("the material property \"" + name +
                                  "\" is neither a number, a texture name nor a vector of up to four numbers");
    }
  }
}

}  // namespace plat
