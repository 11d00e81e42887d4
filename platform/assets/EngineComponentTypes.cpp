/*
 * Gives the component registry a reader for engine component types, so that JSON descriptions can
 * set their fields. RegisterAll pairs a type name with a reader function, and the registry later
 * hands that reader a component and its JSON object. The readers change only fields the JSON
 * names, so an absent one keeps the value the component was constructed with. They differ in
 * strictness: some treat null as absent or pass over a value of the wrong shape, while others
 * throw.
 */
#include "platform/assets/EngineComponentTypes.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/engine/SpriteMask.h"
#include "platform/engine/Time.h"

namespace plat {
namespace {

// Absent and null both leave the value alone, so the caller passes in the field that already holds
// its default. A wrong kind throws with the key in the message, which the JSON library's own type
// error would not give.
void Number(const nlohmann::json& j, const char* key, float& value) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (!it->is_number()) throw std::invalid_argument(std::string(key) + " must be a number");
  value = it->get<float>();
}

// Whole numbers only: 3 is accepted, but 3.0 is stored by the JSON library as a floating-point
// number and is refused.
void Number(const nlohmann::json& j, const char* key, int& value) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (!it->is_number_integer()) throw std::invalid_argument(std::string(key) + " must be a whole number");
  // Read at 64 bits first so that the range check sees the real number: 3000000000 is above the
  // int maximum of 2147483647 and throws, where a direct read as int would have silently narrowed
  // it.
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw std::invalid_argument(std::string(key) + " is out of range");
  value = static_cast<int>(v);
}

// Shared by the renderer types that have a sorting layer and order. A layer name that is not a
// string is passed over and the layer kept, whereas a sorting order of the wrong kind throws.
template <class T>
void ReadSorting(T& renderer, const nlohmann::json& j) {
  if (const auto it = j.find("sortingLayerName"); it != j.end() && it->is_string())
    renderer.set_sortingLayerName(it->template get<std::string>());
  Number(j, "sortingOrder", renderer.sortingOrder);
}

void ReadSkeleton(SkeletonRenderer& renderer, const nlohmann::json& j) {
  const auto it = j.find("skeleton");
  if (it == j.end() || it->is_null()) return;
  if (!it->is_object()) throw std::invalid_argument("SkeletonRenderer: \"skeleton\" is not an object");
  // FromJson is given text, so the parsed object is written back out as a string and parsed a
  // second time there.
  renderer.set_skeletonData(SkeletonData::FromJson(it->dump(), SkeletonData::DefaultScale));
}

// The plain fields go through value(), which falls back to the current value only when the key is
// absent; an explicit null there raises the JSON library's type error. The two layer fields do
// accept null as absent.
void ReadSpriteMask(SpriteMask& mask, const nlohmann::json& j) {
  mask.enabled = j.value("enabled", mask.enabled);
  mask.sprite = j.value("sprite", mask.sprite);
  mask.alphaCutoff = j.value("alphaCutoff", mask.alphaCutoff);
  mask.isCustomRangeActive = j.value("isCustomRangeActive", mask.isCustomRangeActive);
  // Layers are named in the JSON but held as ids in the mask, so the name is translated here, and
  // the current id is returned when no name is given.
  auto layer = [&j](const char* key, int current) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return current;
    return SortingLayer::NameToID(it->get<std::string>());
  };
  mask.frontSortingLayerID = layer("frontSortingLayer", mask.frontSortingLayerID);
  mask.frontSortingOrder = j.value("frontSortingOrder", mask.frontSortingOrder);
  mask.backSortingLayerID = layer("backSortingLayer", mask.backSortingLayerID);
  mask.backSortingOrder = j.value("backSortingOrder", mask.backSortingOrder);
}

void ReadLine(LineRenderer& line, const nlohmann::json& j) {
  line.useWorldSpace = j.value("useWorldSpace", line.useWorldSpace);
  line.startWidth = j.value("startWidth", line.startWidth);
  line.endWidth = j.value("endWidth", line.endWidth);
  // Only an array of exactly four is applied: [1, 0, 0] is ignored and the colour stays as it was.
  // An element that is not a number still throws, after the ones before it have been written.
  const auto colour = [&j](const char* key, glm::vec4& target) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 4) return;
    for (glm::length_t i = 0; i < 4; ++i) target[i] = (*it)[static_cast<std::size_t>(i)].get<float>();
  };
  colour("startColor", line.startColor);
  colour("endColor", line.endColor);
}

void ReadParticles(ParticleSystem& particles, const nlohmann::json& j) {
  Number(j, "duration", particles.duration);
  if (const auto it = j.find("loop"); it != j.end() && !it->is_null()) particles.loop = it->get<bool>();
  if (const auto it = j.find("emission"); it != j.end() && !it->is_null()) particles.set_emissionEnabled(it->get<bool>());
  if (const auto it = j.find("playOnAwake"); it != j.end() && !it->is_null()) particles.playOnAwake = it->get<bool>();
  // Unlike a line's colours, a wrong shape here throws. With three numbers the loop stops before
  // the fourth component, so [1, 0, 0] sets red, green and blue and keeps the alpha the system
  // already had.
  if (const auto it = j.find("startColor"); it != j.end() && !it->is_null()) {
    if (!it->is_array() || it->size() < 3 || it->size() > 4)
      throw std::invalid_argument("startColor must be [r, g, b] or [r, g, b, a]");
    for (std::size_t i = 0; i < it->size(); ++i) particles.startColor[static_cast<int>(i)] = (*it)[i].get<float>();
  }
}

}  // namespace

void EngineComponentTypes::RegisterAll() {
  // The empty reader makes the type creatable by name while ignoring whatever fields its JSON
  // holds.
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer&, const nlohmann::json&) {});
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer", ReadSorting<MeshRenderer>);
  ComponentRegistry::Register<ParticleSystemRenderer>("ParticleSystemRenderer", ReadSorting<ParticleSystemRenderer>);
  ComponentRegistry::Register<SkeletonRenderer>("SkeletonRenderer", ReadSkeleton);
  ComponentRegistry::Register<SpriteMask>("SpriteMask", ReadSpriteMask);
  ComponentRegistry::Register<LineRenderer>("LineRenderer", ReadLine);
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem", ReadParticles);
}

}  // namespace plat
