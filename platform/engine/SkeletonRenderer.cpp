/*
 * Loads a skeleton's bones and animation lengths from JSON, places the bones in skeleton space and
 * tracks which animation plays on each track. Parents must precede their children, which lets one
 * forward pass compute the world transforms. The animation state advances clocks and notes what an
 * entry mixes from; in this code, playing an animation does not move the bones. The renderer feeds
 * frame time to the state and converts bone positions to world space through its own transform.
 */
#include "platform/engine/SkeletonRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace plat {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// The latest "time" of any key below `node` (a key without one is at 0).
float LatestKeyTime(const nlohmann::json& node) {
  // Starts at 0, so negative times never win. For {"rotate": [{"angle": 5}, {"time": 0.5}]} the
  // recursion returns 0.5.
  float latest = 0.0f;
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (key == "time" && value.is_number()) {
        latest = std::max(latest, value.get<float>());
      } else {
        latest = std::max(latest, LatestKeyTime(value));
      }
    }
  } else if (node.is_array()) {
    for (const auto& value : node) latest = std::max(latest, LatestKeyTime(value));
  }
  return latest;
}

float NumberOr(const nlohmann::json& object, const char* key, float fallback) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  // Only an absent key gets the fallback; one present with another type, null included, is an
  // error.
  if (!it->is_number()) throw std::invalid_argument(std::string("skeleton JSON: \"") + key + "\" is not a number");
  return it->get<float>();
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const std::string& text, float scale) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw std::invalid_argument("skeleton JSON: not a JSON object");
  auto data = std::make_shared<SkeletonData>();
  if (const auto bones = json.find("bones"); bones != json.end()) {
    if (!bones->is_array()) throw std::invalid_argument("skeleton JSON: \"bones\" is not a list");
    for (const auto& bone : *bones) {
      if (!bone.is_object() || !bone.contains("name") || !bone["name"].is_string()) {
        throw std::invalid_argument("skeleton JSON: a bone without a name");
      }
      // A parent that is missing or not a string makes the bone a root.
      const std::string parent = bone.contains("parent") && bone["parent"].is_string() ? bone["parent"].get<std::string>()
                                                                                        : std::string();
      // The import scale applies to positions only; rotation and the bone's own scale have no
      // length unit.
      data->AddBone(bone["name"].get<std::string>(), parent, NumberOr(bone, "x", 0.0f) * scale,
                    NumberOr(bone, "y", 0.0f) * scale, NumberOr(bone, "rotation", 0.0f), NumberOr(bone, "scaleX", 1.0f),
                    NumberOr(bone, "scaleY", 1.0f));
    }
  }
  if (const auto animations = json.find("animations"); animations != json.end()) {
    if (!animations->is_object()) throw std::invalid_argument("skeleton JSON: \"animations\" is not an object");
    // An animation lasts until its latest key, so one without timed keys has length 0.
    for (const auto& [name, timelines] : animations->items()) data->AddAnimation(name, LatestKeyTime(timelines));
  }
  return data;
}

void SkeletonData::AddBone(std::string name, const std::string& parent, float x, float y, float rotation,
                           float scaleX, float scaleY) {
  SkeletonBone bone;
  if (!parent.empty()) {
    // Searching only the bones added so far keeps each parent's index below its child's and rules
    // out cycles.
    const auto it = std::find_if(bones_.begin(), bones_.end(), [&](const SkeletonBone& b) { return b.name == parent; });
    if (it == bones_.end()) {
      throw std::invalid_argument("skeleton: bone \"" + name + "\" names the parent \"" + parent +
                                  "\", which is not listed before it");
    }
    bone.parent = static_cast<int>(it - bones_.begin());
  }
  bone.name = std::move(name);
  bone.x = x;
  bone.y = y;
  bone.rotation = rotation;
  bone.scaleX = scaleX;
  bone.scaleY = scaleY;
  bones_.push_back(std::move(bone));
  // Recomputing after each bone keeps the world positions current for bones added by hand as well
  // as from JSON.
  UpdateWorld();
}

void SkeletonData::AddAnimation(std::string name, float duration) {
  animations_.push_back({std::move(name), duration});
}

void SkeletonData::UpdateWorld() {
  worldTransforms_.assign(bones_.size(), Affine{});
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    SkeletonBone& bone = bones_[i];
    const float r = bone.rotation * kDegreesToRadians;
    // Rotation times scale, row by row: a and b form the x row, c and d the y row, followed by the
    // offset.
    Affine local{std::cos(r) * bone.scaleX, -std::sin(r) * bone.scaleY, std::sin(r) * bone.scaleX,
                 std::cos(r) * bone.scaleY, bone.x, bone.y};
    Affine& world = worldTransforms_[i];
    if (bone.parent < 0) {
      world = local;
    } else {
      // Already computed in this pass, because the parent has a lower index.
      const Affine& p = worldTransforms_[static_cast<std::size_t>(bone.parent)];
      // With an unscaled root at (10, 0) turned 90 degrees, a child at (5, 0) lands at (10, 5).
      world.x = p.a * bone.x + p.b * bone.y + p.x;
      world.y = p.c * bone.x + p.d * bone.y + p.y;
      world.a = p.a * local.a + p.b * local.c;
      world.b = p.a * local.b + p.b * local.d;
      world.c = p.c * local.a + p.d * local.c;
      world.d = p.c * local.b + p.d * local.d;
    }
    bone.world = {world.x, world.y};
  }
}

const SkeletonBone* SkeletonData::FindBone(std::string_view name) const noexcept {
  for (const SkeletonBone& bone : bones_) {
    // Names are not checked for duplicates when added, so the first match wins.
    if (bone.name == name) return &bone;
  }
  return nullptr;
}

const SkeletonAnimationInfo* SkeletonData::FindAnimation(std::string_view name) const noexcept {
  for (const SkeletonAnimationInfo& animation : animations_) {
    if (animation.name == name) return &animation;
  }
  return nullptr;
}

float SkeletonTrackEntry::AnimationTime() const noexcept {
  // An empty animation stays at 0; fmod by zero would give NaN.
  if (animationEnd <= 0.0f) return 0.0f;
  // At track time 2.5 with an end of 1.0, a loop gives 0.5 and a single play holds 1.0.
  if (loop) return std::fmod(trackTime, animationEnd);
  return std::min(trackTime, animationEnd);
}

SkeletonTrackEntry* SkeletonAnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  // A negative track, missing data or an unknown animation returns null and leaves the tracks as
  // they were.
  if (track < 0 || !data_) return nullptr;
  const SkeletonAnimationInfo* animation = data_->FindAnimation(name);
  if (animation == nullptr) return nullptr;
  // Starting track 2 on an empty state makes three slots, with 0 and 1 left empty.
  if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(static_cast<std::size_t>(track) + 1);
  auto& slot = tracks_[static_cast<std::size_t>(track)];
  SkeletonTrackEntry entry;
  entry.animationName = animation->name;
  entry.loop = loop;
  entry.animationEnd = animation->duration;
  if (slot) {
    // The outgoing name must be read before the slot is overwritten below. An empty track has
    // nothing to mix from.
    entry.mixingFrom = slot->animationName;
    entry.mixDuration = defaultMix;
  }
  slot = std::move(entry);
  // Points into the slot, so the next SetAnimation on this track replaces the entry it refers to.
  return &*slot;
}

SkeletonTrackEntry* SkeletonAnimationState::GetCurrent(int track) noexcept {
  if (track < 0 || tracks_.size() <= static_cast<std::size_t>(track)) return nullptr;
  auto& slot = tracks_[static_cast<std::size_t>(track)];
  return slot ? &*slot : nullptr;
}

const SkeletonTrackEntry* SkeletonAnimationState::GetCurrent(int track) const noexcept {
  // Casting const away is sound here because the other overload modifies nothing.
  return const_cast<SkeletonAnimationState*>(this)->GetCurrent(track);
}

void SkeletonAnimationState::ClearTrack(int track) noexcept {
  // The slot stays but becomes empty, so the next animation on it starts without a mix.
  if (track >= 0 && static_cast<std::size_t>(track) < tracks_.size()) tracks_[static_cast<std::size_t>(track)].reset();
}

void SkeletonAnimationState::Update(float deltaSeconds) noexcept {
  for (auto& slot : tracks_) {
    // The clock keeps growing past the end; AnimationTime does the wrapping or clamping.
    if (slot) slot->trackTime += deltaSeconds;
  }
}

std::optional<glm::vec3> SkeletonRenderer::BoneWorldPosition(std::string_view boneName) const {
  const SkeletonBone* bone = data_ ? data_->FindBone(boneName) : nullptr;
  if (bone == nullptr) return std::nullopt;
  // The bone lies in the z = 0 plane, and w = 1 makes the matrix apply its translation too.
  return glm::vec3(transform().localToWorldMatrix() * glm::vec4(bone->world.x, bone->world.y, 0.0f, 1.0f));
}

void SkeletonRenderer::Update() {
  if (state_) state_->Update(Time::deltaTime());
}

}  // namespace plat
