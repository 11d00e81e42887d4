#pragma once
// Material assets (".mat"): a JSON object {"name", "shader", "mainTexture", "properties"},
// each member optional, read by a typed load (AssetStore::LoadAssetAsync<plat::Material>).
// "properties" maps shader property names to a number (a float), a string (a texture
// name) or a list of one to four numbers (a colour or vector, missing parts 0).

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Material.h"

namespace plat {

void from_json(const nlohmann::json& j, Material& material);

}  // namespace plat
