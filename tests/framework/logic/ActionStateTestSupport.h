#pragma once

#include "tests/support/TestOwners.h"
// Shared by the action-state tests: settings from JSON text, parsed data, owners, a
// probe system that records its requests, a world over a factory that adds it, and a
// frame step that drives the engine and the world together.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/logic/actionstate/ActionStatePlayer.h"
#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "framework/logic/actionstate/ActionWorld.h"
#include "framework/logic/actionsystem/DefaultActionStateSystemFactory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace kiv::testing {

/// Settings read from JSON text.
inline std::shared_ptr<ActionStateSettings> SettingsFrom(const std::string& json) {
  auto settings = std::make_shared<ActionStateSettings>();
  nlohmann::json::parse(json).get_to(*settings);
  return settings;
}

/// Parsed data of the settings, without a parser (no reload).
inline std::shared_ptr<ActionStatePlayerData> DataFrom(const std::shared_ptr<ActionStateSettings>& settings,
                                                       const std::string& uniqId = "test") {
  auto data = std::make_shared<ActionStatePlayerData>(ActionStateConst::DefaultStateBufferSize,
                                                      std::weak_ptr<IActionStateDataParser>(), std::any(settings),
                                                      uniqId, "");
  ActionStateSettingsAssetParser::Merge(*settings, *data);
  return data;
}
inline std::shared_ptr<ActionStatePlayerData> DataFrom(const std::string& json) { return DataFrom(SettingsFrom(json)); }

using PlainOwner = testing::DisposableOwner;
using testing::OwnerComponent;

/// What the probe system saw, in order: "req:<text>@<frame>" and "end:<text>".
inline std::vector<std::string>& ProbeLog() {
  static std::vector<std::string> log;
  return log;
}

/// A game-style system: records each request; a text starting "instant" ends within the
/// request, "throw" fails the request; any other ends by life time, completion or cancel.
class ProbeActionStateSystem : public ActionStateSystemSlots<ProbeActionStateSystem, IAction, IActionSetup> {
 public:
  struct Const {
    static constexpr const char* ActionName = "Test.ProbeActionStateSystem";
    static constexpr std::int64_t ActionId = Kiv::H("Test.ProbeActionStateSystem");
  };
  static inline int setups = 0;

  [[nodiscard]] static std::shared_ptr<ActionStateSystemBase> Create() {
    return std::make_shared<ProbeActionStateSystem>();
  }
  [[nodiscard]] static std::shared_ptr<IActionSetup> CreateSetup(const IActionData& /*entry*/) {
    ++setups;
    return nullptr;
  }
  void InitializeData(Slot& slot) {
    if (slot.StringParam == "throw") throw std::runtime_error("probe failed");
    ProbeLog().push_back("req:" + slot.StringParam + "@" + std::to_string(plat::Time::frameCount()));
    auto onComplete = std::move(slot.OnComplete);
    slot.OnComplete = [onComplete = std::move(onComplete), text = slot.StringParam] {
      ProbeLog().push_back("end:" + text);
      if (onComplete) onComplete();
    };
  }
  void UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*cancelToken*/) {
    if (slot.StringParam.starts_with("instant")) {
      CompleteData(slot);
    } else {
      UpdateEnd(slot);
    }
  }
};

/// A factory that adds the probe over the default factory.
class ProbeFactory : public ActionStateSystemFactoryBase {
 public:
  ProbeFactory()
      : ActionStateSystemFactoryBase(
            typeid(ProbeFactory), std::make_shared<DefaultActionStateSystemFactory>(),
            {ActionSystemFactoryData{ProbeActionStateSystem::Const::ActionId, &ProbeActionStateSystem::Create}},
            std::nullopt) {}
};

class ProbeWorld : public ActionWorld {
 public:
  ProbeWorld() : ActionWorld(std::make_shared<ProbeFactory>()) {}
};

/// A probe action entry as JSON.
inline std::string Probe(const std::string& text, float startDelay = 0.0f, float lifeTime = 0.0f,
                         bool wait = false) {
  nlohmann::json j = {{"actionName", ProbeActionStateSystem::Const::ActionName},
                      {"stringParam", text},
                      {"startDelaySec", startDelay},
                      {"lifeTimeSec", lifeTime},
                      {"isWaiteBeforeActionsEnd", wait}};
  return j.dump();
}

/// An action entry of a built-in system ("KivFramework.ActionState.<system>") as JSON.
inline std::string Action(const std::string& system, const std::string& text, float lifeTime = 0.0f) {
  nlohmann::json j = {{"actionName", "KivFramework.ActionState." + system},
                      {"stringParam", text},
                      {"lifeTimeSec", lifeTime}};
  return j.dump();
}

/// One engine frame, then one world frame of the frame's time.
inline void Step(plat::Engine& engine, ActionWorld& world, int frames = 1) {
  for (int i = 0; i < frames; ++i) {
    engine.StepFrame();
    world.UpdateFrame(plat::Time::deltaTime(), plat::CancellationToken());
  }
}

/// Runs `task` to its end (it must be done within a few frames).
template <class T>
decltype(auto) Await(plat::Engine& engine, plat::Task<T>& task) {
  return engine.RunUntilComplete(task, 100);
}

}  // namespace kiv::testing
