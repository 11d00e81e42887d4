#pragma once
// Ambient animals: scene objects that decorate the fishing scene, made on demand by the
// animal service (a scene-object provider) and placed relative to where their template
// put them. One kind exists, the seagull group, whose clips the game's seagull
// presentation plays: an entry clip chosen at random, the exit clip matching it, a random
// crossing clip and the crossing gull's resting pose.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/sceneobject/SceneObjectData.h"
#include "framework/ui/sceneobject/SceneObjectProvider.h"
#include "platform/ui/animation/ClipAnimation.h"

namespace nerolu {

class AnimalObject : public plat::Cloneable<AnimalObject, kiv::SceneObjectData> {
 public:
  AnimalObject() = default;
  AnimalObject(const AnimalObject& other) : Cloneable(other) {}
  /// The object's world position when it was created.
  [[nodiscard]] const glm::vec3& DefaultPosition() const noexcept { return defaultPosition_; }

 protected:
  void Awake() override;

 private:
  glm::vec3 defaultPosition_{0.0f};
};

class SeagullObject : public plat::Cloneable<SeagullObject, AnimalObject> {
 public:
  struct SeagullGroupAnimConst {
    static constexpr std::array<std::string_view, 3> SeagullEntry{"Seagull1Entry", "Seagull2Entry", "Seagull3Entry"};
    static constexpr std::array<std::string_view, 3> SeagullExit{"Seagull1Exit", "Seagull2Exit", "Seagull3Exit"};
    static constexpr std::array<std::string_view, 3> SeagullCross{"Seagull1Cross", "Seagull2Cross", "Seagull3Cross"};
    static constexpr std::string_view SeagullCrossDefault = "SeagullCrossDefault";
  };
  /// Draws an index from 0 to count - 1; by default a generator seeded from the clock.
  using RandomIndex = std::function<int(int count)>;
  static void SetRandomSource(RandomIndex source);

  SeagullObject() = default;
  SeagullObject(const SeagullObject& other);

  kiv::ComponentLink<plat::ClipAnimation> seagullAnimationPlayer;
  kiv::ComponentLink<plat::ClipAnimation> seagullCrossAnimationPlayer;

  void PlayEntryAnim();
  void PlayExitAnim();
  void PlayCrossAnim();
  void PlayCrossDefaultAnim();

 private:
  int currentEntryAnimation_ = 0;
};

/// The game-play scope's animal provider: every animal it creates is injected from the
/// game-play scope it was given.
class AnimalService : public plat::Cloneable<AnimalService, kiv::SceneObjectProvider<AnimalObject>> {
 public:
  AnimalService() = default;
  AnimalService(const AnimalService& other) : Cloneable(other) {}

  /// The scope the created animals are injected from; the provider takes it at once, and
  /// again when the service's object wakes.
  void SetGamePlayLifeTimeScope(std::shared_ptr<plat::di::LifetimeScope> scope);
  [[nodiscard]] const std::shared_ptr<plat::di::LifetimeScope>& GamePlayLifeTimeScope() const noexcept {
    return gamePlayLifeTimeScope_;
  }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<plat::di::LifetimeScope> gamePlayLifeTimeScope_;
};

class AnimalUtil {
 public:
  /// Gets or creates the animal for the page's lifetime, activates it and puts it at its
  /// default position plus `offset`; nothing when the provider gives no object.
  static plat::Task<> ActiveAnimalAsync(std::shared_ptr<AnimalService> animalService, std::int64_t animalNameHash,
                                        glm::vec3 offset, plat::CancellationToken cancelToken);
  /// Removes every object of the animal.
  static void DeActiveAnimal(const std::shared_ptr<AnimalService>& animalService, std::int64_t animalNameHash);
};

}  // namespace nerolu
