// One frame with 1,000 running plays of the presentation event players against a plain
// loop over 1,000 timers making the same pool and source calls, with the heap
// allocations per frame once warm.
//
//   BM_EventPlayersFrame   334 endless effect loops (0.5 s apart, warm pools, effects
//                          released once dead), 333 endless repeating sound effects
//                          (0.5 s apart) and 333 endless vibration patterns (0.25 s
//                          pulses of strength 0, so no vibrator call) in one frame
//   BM_PlainTimersFrame    1,000 timers with the same intervals: effect timers take an
//                          effect from the same pool and arm its release, sound timers
//                          make the same one-shot call, pattern timers only count
// The frame step is 1/30 s; both also run the engine's frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/EventDispatcher.h"
#include "framework/presentation/component/PresentationComponentRegistry.h"
#include "framework/presentation/effect/EffectEventPlayer.h"
#include "framework/presentation/sound/SoundEventPlayer.h"
#include "framework/presentation/vibration/VibrationEventPlayer.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

std::atomic<std::size_t> g_allocations{0};

[[gnu::noinline]] void* Allocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }

namespace {

constexpr float kStep = 1.0f / 30.0f;
constexpr int kEffects = 334;
constexpr int kSounds = 333;
constexpr int kPatterns = 333;

/// An effect that gives itself back to its pool once its particles have died.
class SelfReleasingEffect : public plat::Cloneable<SelfReleasingEffect, kiv::Effect> {
 public:
  SelfReleasingEffect() = default;
  SelfReleasingEffect(const SelfReleasingEffect& other) = default;
  void Play() override {
    kiv::Effect::Play();
    SetAutoRelease();
  }
};

/// The engine, an asset root with the settings, clip and template, and the six services.
struct World {
  World() {
    root_ = std::filesystem::temp_directory_path() / ("kiv-bench-" + std::to_string(::getpid()));
    Put("Effects/Spark.prefab", {{"name", "Spark"},
                                 {"components",
                                  {{{"$type", "SelfReleasingEffect"}}, {{"$type", "ParticleSystem"}, {"duration", 0.25}}}}});
    Put("Sound/Tap.asset", {{"name", "Tap"}, {"length", 0.3}});
    Put("Settings/Effects.asset", {{"eventList",
                                    {{{"effectEventName", "Spark"}, {"type", "Loop"},
                                      {"effectAssetRef", "Effects/Spark.prefab"}, {"intervalTime", 0.5},
                                      {"playCount", 0}}}}});
    Put("Settings/Sound.asset", {{"eventList",
                                  {{{"soundEventName", "Tap"}, {"type", "SE"}, {"audioFile", "Sound/Tap.asset"},
                                    {"intervalTime", 0.5}, {"playCount", 0}}}}});
    Put("Settings/Vibration.asset", {{"eventList",
                                      {{{"vibrationName", "Hum"}, {"intensity", 0.0}, {"duration", 0.25},
                                        {"intervalTime", 0.25}, {"maxCount", 0}}}}});
    store = std::make_unique<plat::AssetStore>(plat::AssetStoreSettings{root_, root_ / "cache", nullptr});
    kiv::PresentationComponentRegistry::RegisterAll();
    plat::ComponentRegistry::Register<SelfReleasingEffect>("SelfReleasingEffect");
    object = plat::GameObject::Create("KivFramework");
    effects = object->AddComponent<kiv::EffectPlayer>();
    effects->maxSize = 1024;
    effectEvents = object->AddComponent<kiv::EffectEventPlayer>();
    effectEvents->effectEventSettingsList = {{false, plat::AssetReferenceT<kiv::EffectEventSettings>("Settings/Effects.asset")}};
    sound = object->AddComponent<kiv::SoundPlayer>();
    soundEvents = object->AddComponent<kiv::SoundEventPlayer>();
    soundEvents->soundEventSettingsList = {{false, plat::AssetReferenceT<kiv::SoundEventSettings>("Settings/Sound.asset")}};
    pulses = object->AddComponent<kiv::VibrationPlayer>();
    vibrationEvents = object->AddComponent<kiv::VibrationEventPlayer>();
    vibrationEvents->vibrationSettingsList = {{false, plat::AssetReferenceT<kiv::VibrationSettings>("Settings/Vibration.asset")}};
    for (kiv::IService* service : std::initializer_list<kiv::IService*>{effects.get(), effectEvents.get(), sound.get(),
                                                                         soundEvents.get(), vibrationEvents.get()}) {
      auto first = service->InitializeServiceAsync({});
      engine.RunUntilComplete(first);
      auto second = service->OnAllServiceInitializedAsync({});
      engine.RunUntilComplete(second);
    }
    auto loadEffect = effectEvents->LoadAsync(kiv::Kiv::H("Spark"), {});
    engine.RunUntilComplete(loadEffect);
    auto loadSound = soundEvents->LoadAsync(kiv::Kiv::H("Tap"), {});
    engine.RunUntilComplete(loadSound);
  }
  ~World() {
    effectEvents->Dispose();
    soundEvents->Dispose();
    vibrationEvents->Dispose();
    effects->Dispose();
    sound->Dispose();
    plat::Object::DestroyImmediate(object.get());
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  void Put(const std::string& address, const nlohmann::json& content) {
    const auto path = root_ / address;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << content.dump();
  }
  /// One frame, with the record of the effect source emptied (its room kept).
  void Frame() {
    engine.RunFrame(kStep);
    sound->SeSource()->ClearCalls();
  }

  plat::Engine engine;
  std::filesystem::path root_;
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  std::unique_ptr<plat::AssetStore> store;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<kiv::EffectPlayer> effects;
  std::shared_ptr<kiv::EffectEventPlayer> effectEvents;
  std::shared_ptr<kiv::SoundPlayer> sound;
  std::shared_ptr<kiv::SoundEventPlayer> soundEvents;
  std::shared_ptr<kiv::VibrationPlayer> pulses;
  std::shared_ptr<kiv::VibrationEventPlayer> vibrationEvents;
};

void Warm(World& world) {
  for (int i = 0; i < 150; ++i) world.Frame();  // five seconds: pools, queues and records at their size
}

void Report(benchmark::State& state, std::size_t before) {
  state.counters["allocs/frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_EventPlayersFrame(benchmark::State& state) {
  World world;
  for (int i = 0; i < kEffects; ++i) {
    // Spread over the interval, as plays started at different times would be.
    if (i % 15 == 0) world.Frame();
    world.effectEvents->Play(kiv::Kiv::H("Spark"), glm::vec3(static_cast<float>(i), 0, 0), nullptr, 0, 1.0f, {});
  }
  for (int i = 0; i < kSounds; ++i) {
    if (i % 15 == 0) world.Frame();
    world.soundEvents->Play(kiv::Kiv::H("Tap"), {});
  }
  for (int i = 0; i < kPatterns; ++i) {
    if (i % 8 == 0) world.Frame();
    world.vibrationEvents->Play(kiv::Kiv::H("Hum"), {});
  }
  Warm(world);
  const std::size_t before = g_allocations.load();
  for (auto _ : state) world.Frame();
  Report(state, before);
  state.counters["plays"] = static_cast<double>(world.effectEvents->PlayingEffects().size() +
                                                world.soundEvents->PlayingSounds().size() +
                                                world.vibrationEvents->PlayingVibrations().size());
}
BENCHMARK(BM_EventPlayersFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainTimersFrame(benchmark::State& state) {
  World world;
  struct Timer {
    int kind;  // 0 effect, 1 sound, 2 pattern
    double elapsed;
    double interval;
    std::int64_t count;
  };
  std::vector<Timer> timers;
  timers.reserve(1000);
  for (int i = 0; i < kEffects; ++i) timers.push_back({0, 0.5 - (i / 15) * kStep, 0.5, 0});
  for (int i = 0; i < kSounds; ++i) timers.push_back({1, 0.5 - (i / 15) * kStep, 0.5, 0});
  for (int i = 0; i < kPatterns; ++i) timers.push_back({2, 0.5 - (i / 8) * kStep, 0.5, 0});
  const std::int64_t pool = kiv::Kiv::H("Effects/Spark.prefab");
  const auto clip = world.soundEvents->FindEvent(kiv::Kiv::H("Tap"))->LoadedClip;
  auto step = [&] {
    world.Frame();
    const double dt = plat::Time::deltaTime();
    for (Timer& timer : timers) {
      timer.elapsed += dt;
      if (timer.elapsed < timer.interval) continue;
      timer.elapsed = 0;
      ++timer.count;
      if (timer.kind == 0) {
        world.effects->Play(pool, glm::vec3(0.0f), nullptr, 0, 1.0f);  // the effect arms its own release
      } else if (timer.kind == 1) {
        world.sound->PlayOneShot(clip, 1.0f);
      }
    }
  };
  for (int i = 0; i < 150; ++i) step();
  const std::size_t before = g_allocations.load();
  for (auto _ : state) step();
  Report(state, before);
}
BENCHMARK(BM_PlainTimersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
