#pragma once
// SeagullActionStateSystem (random-event player): drives the seagull group (the scene
// object "SeagullGroup" and its SeagullObject) during a seagull event: plays the entry,
// exit, crossing or default crossing clip and ends, or counts a flight of 20 s of the
// world's scaled time, lengthened by each value written into the player's float variable
// "AdditionalTime" (taken once, the variable reset to 0). Without the group object or its
// component, and for a player that is missing, the request ends at once.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionSettingsBase.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"

namespace nerolu {

class SeagullObject;

enum class InGameSeagullStateType : std::int32_t { Entry = 0, Fly = 1, Exit = 2, Cross = 3, CrossDefault = 4, None = 5 };

class ISeagullActionData {
 public:
  virtual ~ISeagullActionData() = default;
};

struct SeagullSetupData : kiv::IActionSetup {
  InGameSeagullStateType seagullState = InGameSeagullStateType::None;
  SeagullSetupData() = default;
  explicit SeagullSetupData(const std::string& text);
};

struct SeagullSlotFields {
  std::shared_ptr<::nerolu::SeagullObject> SeagullObject;
  float FlyTime = 0.0f;
  InGameSeagullStateType PreSeagullState = InGameSeagullStateType::None;
};

class SeagullActionStateSystem
    : public kiv::ActionStateSystemSlots<SeagullActionStateSystem, ISeagullActionData, SeagullSetupData,
                                         SeagullSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.SeagullActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.SeagullActionStateSystem");
  };
  using SetupData = SeagullSetupData;
  using Data = Slot;

  static constexpr const char* SeagullGroupName = "SeagullGroup";
  static constexpr float FlyTimeSec = 20.0f;
  static constexpr std::int64_t AdditionalTimeVariable = kiv::Kiv::H("AdditionalTime");

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InitializeData(Slot& slot);
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
  void DisposeData(Slot& slot) { slot.SeagullObject.reset(); }
};

/// The settings asset of seagull actions ("$type": "SeagullActionSettings").
class SeagullActionSettings : public kiv::ActionSettingsBase, public ISeagullActionData {
 public:
  static constexpr const char* TypeName = "SeagullActionSettings";
  [[nodiscard]] std::string ActionName() const override { return SeagullActionStateSystem::Const::ActionName; }
  [[nodiscard]] std::int64_t ActionId() const override { return SeagullActionStateSystem::Const::ActionId; }
};

}  // namespace nerolu
