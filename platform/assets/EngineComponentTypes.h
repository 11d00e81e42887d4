#pragma once
// EngineComponentTypes: names the engine's component types for templates and scenes. The
// engine lies below the component registry, so the registry's own library names them:
//   "SpriteRenderer"                       no fields
//   "MeshRenderer", "ParticleSystemRenderer"  {"sortingLayerName", "sortingOrder"}
//   "SkeletonRenderer"  {"skeleton": the skeleton's JSON object, read at the default scale}
//   "SpriteMask"        {"enabled", "sprite", "alphaCutoff", "isCustomRangeActive",
//                        "frontSortingLayer"/"backSortingLayer" (layer names),
//                        "frontSortingOrder"/"backSortingOrder"}
//   "LineRenderer"      {"useWorldSpace", "startWidth", "endWidth", "startColor"/"endColor"
//                        (four numbers)}
//   "ParticleSystem"    {"duration", "loop"}
// The framework's start calls it (kiv::FrameworkComponentRegistry), as does the lowest
// framework registry whose scenes hold these types; registering again replaces the
// entries with the same ones. A field of the wrong kind fails the template's read with
// std::invalid_argument or the JSON library's type error. Main thread only.

namespace plat {

class EngineComponentTypes {
 public:
  static void RegisterAll();
};

}  // namespace plat
