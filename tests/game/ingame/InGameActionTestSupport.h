#pragma once
// What the in-game action tests share: a counting action kind with a fixed slot count
// (it records every request and how often each one ended), a parent factory that adds it
// over the framework's defaults, and action-state data from JSON text.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateConst.h"
#include "framework/logic/actionstate/ActionStatePlayerData.h"
#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "framework/logic/actionsystem/DefaultActionStateSystemFactory.h"

namespace nerolu::ingame_test {

/// Per request of the counting kind: when it was made and how often it ended.
struct CountedRequest {
  std::string text;
  int ended = 0;
  float executionAtEnd = -1.0f;
};

/// The requests the counting kind saw, by ticket.
inline std::vector<CountedRequest>& CountedRequests() {
  static std::vector<CountedRequest> requests;
  return requests;
}

struct CountingSlotFields {
  std::size_t Ticket = 0;
};

/// A kind of 48 slots. Setup text "end" ends the request in its first update; "hold"
/// stops updating and waits for its life time, its state's end or a cancel; any other
/// text keeps updating.
class InGameCountingActionStateSystem
    : public kiv::ActionStateSystemSlots<InGameCountingActionStateSystem, kiv::IAction, kiv::IActionSetup,
                                         CountingSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 48;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Test.InGameCountingActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Test.InGameCountingActionStateSystem");
  };
  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create() {
    return std::make_shared<InGameCountingActionStateSystem>();
  }
  [[nodiscard]] static std::shared_ptr<kiv::IActionSetup> CreateSetup(const kiv::IActionData& /*entry*/) {
    return nullptr;
  }
  void InitializeData(Slot& slot) {
    slot.Ticket = CountedRequests().size();
    CountedRequests().push_back({slot.StringParam});
    auto onComplete = std::move(slot.OnComplete);
    slot.OnComplete = [this, onComplete = std::move(onComplete), ticket = slot.Ticket, index = slot.DataIndex] {
      CountedRequest& request = CountedRequests()[ticket];
      ++request.ended;
      request.executionAtEnd = Slots()[static_cast<std::size_t>(index)].ExecutionTimeSec;
      if (onComplete) onComplete();
    };
  }
  void UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*cancelToken*/) {
    if (slot.StringParam == "end") {
      CompleteData(slot);
    } else if (slot.StringParam == "hold") {
      UpdateEnd(slot);
    }
  }
};

/// The framework's defaults plus the counting kind: the parent of the worlds under test.
class CountingParentFactory : public kiv::ActionStateSystemFactoryBase {
 public:
  CountingParentFactory()
      : ActionStateSystemFactoryBase(typeid(CountingParentFactory),
                                     std::make_shared<kiv::DefaultActionStateSystemFactory>(),
                                     {kiv::ActionSystemFactoryData{InGameCountingActionStateSystem::Const::ActionId,
                                                                   &InGameCountingActionStateSystem::Create}},
                                     std::nullopt) {}
};

/// A counting entry as JSON.
inline std::string CountingEntry(const std::string& text, float lifeTime) {
  return nlohmann::json{{"actionName", InGameCountingActionStateSystem::Const::ActionName},
                        {"stringParam", text},
                        {"lifeTimeSec", lifeTime}}
      .dump();
}

/// Parsed player data from action-state settings JSON text.
inline std::shared_ptr<kiv::ActionStatePlayerData> PlayerDataFrom(const std::string& json) {
  auto settings = std::make_shared<kiv::ActionStateSettings>();
  nlohmann::json::parse(json).get_to(*settings);
  auto data = std::make_shared<kiv::ActionStatePlayerData>(kiv::ActionStateConst::DefaultStateBufferSize,
                                                           std::weak_ptr<kiv::IActionStateDataParser>(),
                                                           std::any(settings), "ingame-test", "");
  kiv::ActionStateSettingsAssetParser::Merge(*settings, *data);
  return data;
}

}  // namespace nerolu::ingame_test
