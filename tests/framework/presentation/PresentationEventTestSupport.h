#pragma once
// Shared by the tests of the effect, sound and vibration players: the asset-root
// fixture with an event bus, the presentation components registered, a root object
// for the services, and frames stepped by a fixed, exactly representable time step.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/EventDispatcher.h"
#include "framework/core/Kiv.h"
#include "framework/presentation/AddressableController.h"
#include "framework/presentation/PresentationComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/framework/presentation/PresentationTestSupport.h"

namespace kiv::testing {

class PresentationEventFixture : public AssetRootFixture {
 protected:
  static constexpr float kStep = 0.125f;

  PresentationEventFixture() {
    PresentationComponentRegistry::RegisterAll();
    root = plat::GameObject::Create("KivFramework");
  }
  ~PresentationEventFixture() override {
    AddressableController::UnloadAll();
    AddressableController::Clear();
    dispatcher->Dispose();
  }

  /// Runs frames of kStep until `seconds` of game time have passed.
  void Step(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < frames; ++i) engine.RunFrame(kStep);
  }
  /// Game time now, relative to `from`.
  [[nodiscard]] static double Since(double from) { return plat::Time::time() - from; }

  template <class T>
  void Start(T& service) {
    auto first = service.InitializeServiceAsync({});
    engine.RunUntilComplete(first);
    auto second = service.OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(second);
  }

  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  std::shared_ptr<plat::GameObject> root;
};

}  // namespace kiv::testing
