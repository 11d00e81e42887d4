#include "platform/assets/MaterialAsset.h"

#include <nlohmann/json.hpp>

namespace plat {

void from_json(const nlohmann::json& j, Material& material) {
  if (!j.is_object()) throw std::invalid_argument("a material asset is a JSON object");
  material.name = j.value("name", material.name);
  material.shader = j.value("shader", material.shader);
  material.mainTexture = j.value("mainTexture", material.mainTexture);
}

}  // namespace plat
