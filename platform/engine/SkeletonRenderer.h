#pragma once
// The 2D skeletal-animation renderer, as far as the game uses it headless: the materials a
// skeleton is drawn with (platform/engine/Material.h), how sprite masks clip it, and the
// renderer's map of material overrides (a material of the
// skeleton to the material drawn in its place); the skeleton's bones in their set-up pose
// and its animations (names, durations), read from a skeleton JSON; and the animation
// state's tracks (an animation by name, loop, mix duration, track time), stepped by the
// frame loop. Nothing is drawn or posed; what would be is what tests read.

#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

namespace plat {

/// One bone of a skeleton in its set-up pose: its local placement under its parent and
/// its world position in the skeleton's space.
struct SkeletonBone {
  std::string name;
  int parent = -1;  ///< index into the bone list, -1 for the root
  float x = 0.0f;
  float y = 0.0f;
  float rotation = 0.0f;  ///< degrees
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  glm::vec2 world{0.0f};
};

/// A skeleton's animation: its name and its duration in seconds.
struct SkeletonAnimationInfo {
  std::string name;
  float duration = 0.0f;
};

/// A skeleton as its JSON describes it: bones in file order (parents first) and animations.
class SkeletonData {
 public:
  /// The scale positions are read at (the skeleton JSON's units to scene units).
  static constexpr float DefaultScale = 0.01f;

  /// Reads "bones" (name, parent, x, y, rotation, scaleX, scaleY) and "animations" (each
  /// one's duration is the latest key time in any of its timelines). Throws
  /// std::invalid_argument for text that is not a skeleton JSON, or a bone whose parent
  /// is not listed before it.
  [[nodiscard]] static std::shared_ptr<SkeletonData> FromJson(const std::string& text, float scale = DefaultScale);

  /// Appends a bone (its parent by name, empty for the root) and recomputes the world
  /// positions; throws std::invalid_argument for an unknown parent.
  void AddBone(std::string name, const std::string& parent, float x, float y, float rotation = 0.0f,
               float scaleX = 1.0f, float scaleY = 1.0f);
  void AddAnimation(std::string name, float duration);

  [[nodiscard]] const std::vector<SkeletonBone>& bones() const noexcept { return bones_; }
  [[nodiscard]] const std::vector<SkeletonAnimationInfo>& animations() const noexcept { return animations_; }
  [[nodiscard]] const SkeletonBone* FindBone(std::string_view name) const noexcept;
  [[nodiscard]] const SkeletonAnimationInfo* FindAnimation(std::string_view name) const noexcept;

 private:
  void UpdateWorld();
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
  };
  std::vector<SkeletonBone> bones_;
  std::vector<Affine> worldTransforms_;
  std::vector<SkeletonAnimationInfo> animations_;
};

/// One track's current entry: the animation it plays and how.
struct SkeletonTrackEntry {
  std::string animationName;
  bool loop = false;
  /// Seconds over which the entry is mixed in from the one it replaced.
  float mixDuration = 0.0f;
  /// Seconds played (set to start part way); stepped by the frame loop.
  float trackTime = 0.0f;
  /// The animation's duration.
  float animationEnd = 0.0f;
  /// The name of the entry this one replaced (empty when the track was empty).
  std::string mixingFrom;

  /// The time into the animation: track time wrapped by the duration when looping, else
  /// held at the duration.
  [[nodiscard]] float AnimationTime() const noexcept;
  [[nodiscard]] bool IsComplete() const noexcept { return !loop && trackTime >= animationEnd; }
};

/// The animation state of one skeleton: a current entry per track.
class SkeletonAnimationState {
 public:
  /// Mix duration of a new entry that replaces another, unless the caller sets its own.
  float defaultMix = 0.0f;

  explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : data_(std::move(data)) {}

  /// Starts `name` on `track` at its beginning; the entry, or null (and the track keeps
  /// what it had) when the skeleton has no animation of that name.
  SkeletonTrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  /// The track's current entry, or null.
  [[nodiscard]] SkeletonTrackEntry* GetCurrent(int track) noexcept;
  [[nodiscard]] const SkeletonTrackEntry* GetCurrent(int track) const noexcept;
  void ClearTrack(int track) noexcept;
  /// Advances every entry's track time.
  void Update(float deltaSeconds) noexcept;
  [[nodiscard]] const std::shared_ptr<const SkeletonData>& data() const noexcept { return data_; }
  void set_data(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::optional<SkeletonTrackEntry>> tracks_;
};

class SkeletonRenderer : public Cloneable<SkeletonRenderer> {
 public:
  using MaterialOverrideMap = std::unordered_map<std::shared_ptr<Material>, std::shared_ptr<Material>>;

  SkeletonRenderer() = default;
  /// A clone shares the skeleton data and gets its own animation state, tracks empty.
  SkeletonRenderer(const SkeletonRenderer& other)
      : Cloneable(other),
        maskInteraction(other.maskInteraction),
        overrides_(other.overrides_),
        data_(other.data_),
        state_(std::make_shared<SkeletonAnimationState>(other.data_)) {}

  /// The skeleton drawn (null until set); a new one gives a new animation state.
  [[nodiscard]] const std::shared_ptr<const SkeletonData>& skeletonData() const noexcept { return data_; }
  void set_skeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    state_ = std::make_shared<SkeletonAnimationState>(data_);
  }
  /// The animation state, stepped each frame by the scaled frame time.
  [[nodiscard]] const std::shared_ptr<SkeletonAnimationState>& AnimationState() const noexcept { return state_; }
  /// The world position of a bone (through the object's transform), or null without one.
  [[nodiscard]] std::optional<glm::vec3> BoneWorldPosition(std::string_view boneName) const;

  /// How the sprite masks that act on the skeleton clip it.
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  /// Materials of the skeleton drawn with another material in their place.
  [[nodiscard]] MaterialOverrideMap& CustomMaterialOverride() noexcept { return overrides_; }
  [[nodiscard]] const MaterialOverrideMap& CustomMaterialOverride() const noexcept { return overrides_; }
  /// The material drawn for `original`: its override, else `original` itself.
  [[nodiscard]] std::shared_ptr<Material> DrawnMaterial(const std::shared_ptr<Material>& original) const {
    const auto it = overrides_.find(original);
    return it == overrides_.end() ? original : it->second;
  }

 protected:
  void Update() override;

 private:
  MaterialOverrideMap overrides_;
  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<SkeletonAnimationState> state_ = std::make_shared<SkeletonAnimationState>();
};

}  // namespace plat
