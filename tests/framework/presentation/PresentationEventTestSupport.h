#pragma once
// Shared by the tests of the effect, sound and vibration players: the asset-root
// fixture with an event bus, the presentation components registered, a root object
// for the services, framework scopes that start them as the start sequence does, and
// frames stepped by a fixed, exactly representable time step.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/util/Kiv.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/component/PresentationComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/framework/presentation/PresentationTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace kiv::testing {

class PresentationEventFixture : public AssetRootFixture {
 protected:
  static constexpr float kStep = 0.125f;

  PresentationEventFixture() {
    PresentationComponentRegistry::RegisterAll();
    root = plat::GameObject::Create("KivFramework");
  }
  ~PresentationEventFixture() override {
    StopServices();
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

  /// Starts the services, in this order, in a framework scope of their own (both phases
  /// over all of them); the scope lives until StopServices. A failing phase is rethrown.
  template <class... Services>
  void Start(std::shared_ptr<Services>... services) {
    auto& framework = *frameworks_.emplace_back(std::make_unique<test_support::FrameworkScope>());
    (framework.AddService(std::move(services)), ...);
    framework.Start(engine);
  }
  /// Disposes the started services, newest scope first.
  void StopServices() {
    while (!frameworks_.empty()) frameworks_.pop_back();
  }

  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  std::shared_ptr<plat::GameObject> root;

 private:
  std::vector<std::unique_ptr<test_support::FrameworkScope>> frameworks_;
};

}  // namespace kiv::testing
