#pragma once
// What the in-game tests share: a stepped engine with the event bus, a loading provider
// behind KivUI (so the overlay's switch can be read), the shared state, and a recorder of
// the in-game events with their cells.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/ingame/event/InGameEventParameter.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/time/UtcClock.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::ingame_test {

/// One event as the recorder saw it: its id and, for a cell event, the cell (else 0).
struct SeenEvent {
  std::int64_t id = 0;
  int cell = 0;
  friend bool operator==(const SeenEvent&, const SeenEvent&) = default;
};

/// Records every in-game event (flow events with "InGame", cell events without attributes).
class InGameEventRecorder final : public kiv::IDisposeObject {
 public:
  InGameEventRecorder() {
    handle_ = kiv::KivEvent::Subscribe(
        this,
        kiv::KivEvent::Handler([this](const kiv::EventParameter& ep) {
          const auto* cell = dynamic_cast<const InGameEventParameter*>(&ep);
          seen.push_back({ep.Id, cell ? cell->DeckPosition.Value : 0});
        }),
        InGameEvent::EventAtt);
  }
  ~InGameEventRecorder() override { kiv::KivEvent::UnSubscribe(handle_); }
  [[nodiscard]] bool IsDisposed() const noexcept override { return false; }
  void SetIsDisposed(bool) noexcept override {}
  [[nodiscard]] int Count(std::int64_t id) const {
    int n = 0;
    for (const auto& e : seen) n += e.id == id ? 1 : 0;
    return n;
  }
  std::vector<SeenEvent> seen;

 private:
  kiv::Handle handle_ = kiv::Handle::InvalidHandle;
  kiv::OwnerGuard ownerGuard_{this};
};

class InGameFixture : public ::testing::Test {
 protected:
  InGameFixture() {
    loading = plat::GameObject::Create("UILoadingProvider")->AddComponent<kiv::UILoadingProvider>();
    ui = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.loadingProvider = loading});
    state->InGameSettings = settings;
  }
  ~InGameFixture() override { ui.reset(); }
  [[nodiscard]] bool LoadingEnabled() const { return loading->IsEnable(); }

  test_support::TemporaryFolder folder;
  plat::ManualUtcClock clock;
  plat::Engine engine{test_support::PersistentDataIn(folder)};
  std::shared_ptr<kiv::EventDispatcher> events = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::unique_ptr<kiv::KivUI> ui;
  std::shared_ptr<InGameSettings> settings = std::make_shared<InGameSettings>();
  std::shared_ptr<InGameRuntimeState> state = std::make_shared<InGameRuntimeState>();
  std::shared_ptr<InGameEventRecorder> recorder = std::make_shared<InGameEventRecorder>();
};

}  // namespace nerolu::ingame_test
