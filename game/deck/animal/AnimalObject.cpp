/*
 * Implements the ambient animals, their provider and the two calls that show and remove them. An
 * animal records its position when it wakes, and ActiveAnimalAsync later places it relative to
 * that. The seagull group plays its clips by index and remembers the entry it drew so that the
 * exit matches. The random source is shared by the whole program and can be replaced.
 */
#include "game/deck/animal/AnimalObject.h"

#include <chrono>
#include <random>
#include <utility>

#include "framework/core/lifetime/LifeTime.h"
#include "framework/page/change/PageChanger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace nerolu {

namespace {
// The function-local static is built on first use, so SetRandomSource can be called at any time,
// even during static initialisation.
SeagullObject::RandomIndex& SeagullRandom() {
  static SeagullObject::RandomIndex source;
  return source;
}

// Returns a value that callers use directly as an array index, so an installed source must stay
// within 0 to count - 1, and count must be at least 1.
int SeagullDraw(int count) {
  if (const auto& source = SeagullRandom()) return source(count);
  std::mt19937 generator(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return std::uniform_int_distribution<int>(0, count - 1)(generator);
}

void SeagullPlay(const std::shared_ptr<plat::ClipAnimation>& player, std::string_view clip) {
  if (player) player->Play(clip, false, false);  // from where it stands, unless already playing
}
}  // namespace

void AnimalObject::Awake() {
  SceneObjectData::Awake();
  defaultPosition_ = transform().position();
}

void AnimalService::SetGamePlayLifeTimeScope(std::shared_ptr<plat::di::LifetimeScope> scope) {
  gamePlayLifeTimeScope_ = std::move(scope);
  SetInjectionLifeTimeScope(gamePlayLifeTimeScope_);
}

void AnimalService::Awake() {
  Cloneable::Awake();
  SetInjectionLifeTimeScope(gamePlayLifeTimeScope_);
}

void SeagullObject::SetRandomSource(RandomIndex source) { SeagullRandom() = std::move(source); }

// The links are rebuilt for the copy through CopyFor. The drawn entry index is not carried over,
// so a clone starts at 0.
SeagullObject::SeagullObject(const SeagullObject& other)
    : Cloneable(other),
      seagullAnimationPlayer(kiv::ComponentLink<plat::ClipAnimation>::CopyFor(other.seagullAnimationPlayer, other)),
      seagullCrossAnimationPlayer(
          kiv::ComponentLink<plat::ClipAnimation>::CopyFor(other.seagullCrossAnimationPlayer, other)) {}

// A draw of 1 plays "Seagull2Entry", and the stored 1 makes PlayExitAnim choose "Seagull2Exit".
void SeagullObject::PlayEntryAnim() {
  currentEntryAnimation_ = SeagullDraw(3);
  SeagullPlay(seagullAnimationPlayer.Get(*this), SeagullGroupAnimConst::SeagullEntry[currentEntryAnimation_]);
}

void SeagullObject::PlayExitAnim() {
  SeagullPlay(seagullAnimationPlayer.Get(*this), SeagullGroupAnimConst::SeagullExit[currentEntryAnimation_]);
}

void SeagullObject::PlayCrossAnim() {
  SeagullPlay(seagullCrossAnimationPlayer.Get(*this), SeagullGroupAnimConst::SeagullCross[SeagullDraw(3)]);
}

void SeagullObject::PlayCrossDefaultAnim() {
  SeagullPlay(seagullCrossAnimationPlayer.Get(*this), SeagullGroupAnimConst::SeagullCrossDefault);
}

plat::Task<> AnimalUtil::ActiveAnimalAsync(std::shared_ptr<AnimalService> animalService, std::int64_t animalNameHash,
                                           glm::vec3 offset, plat::CancellationToken cancelToken) {
  if (!animalService) co_return;
  std::shared_ptr<kiv::ILifeTimeHandle> lifeTime = kiv::PageChanger::PageLifeTimeHandle();
  // Without a current page handle a new page-lifetime handle stands in, so the provider gets a
  // lifetime in either case.
  if (!lifeTime) lifeTime = std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Page);
  auto get = animalService->GetSceneObjectAsync(animalNameHash, nullptr, lifeTime, cancelToken);
  const auto result = co_await get;
  const auto& animal = result.first;
  // The object may have been destroyed during the wait, so it is checked again before its scene
  // object is touched.
  if (!animal || !animal->IsAlive()) co_return;
  animal->gameObject().SetActive(true);
  animal->transform().set_localPosition(animal->DefaultPosition() + offset);
}

void AnimalUtil::DeActiveAnimal(const std::shared_ptr<AnimalService>& animalService, std::int64_t animalNameHash) {
  if (animalService) animalService->Remove(animalNameHash);
}

}  // namespace nerolu
