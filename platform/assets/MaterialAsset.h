#pragma once
// Material assets (".mat"): a JSON object {"name", "shader", "mainTexture"}, each member
// optional, read by a typed load (AssetStore::LoadAssetAsync<plat::Material>).

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/SkeletonRenderer.h"

namespace plat {

void from_json(const nlohmann::json& j, Material& material);

}  // namespace plat
