#pragma once
// VibrationActionStateSystem (tackle player): within the request, stops its cell's running
// vibration pattern (the cell's VibrationHandle in the runtime state) and starts the one of
// its setup's type in its place; the pattern outlives the request and ends on its own, at
// the cell's next Vibration request, or when the request's token is cancelled. A request
// whose player or cell is missing, or whose system has no runtime state, is logged and ends.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionSettingsBase.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"

namespace nerolu {

class InGameRuntimeState;

enum class InGameVibrationType : std::int32_t { Stop = 0, TackleHit = 1, TackleFight = 2, TackleWin = 3, TackleZavoPick = 4 };

class IVibrationActionData {
 public:
  virtual ~IVibrationActionData() = default;
};

struct VibrationSetupData : kiv::IActionSetup {
  InGameVibrationType vibrationType = InGameVibrationType::Stop;
  VibrationSetupData() = default;
  explicit VibrationSetupData(const std::string& text);
};

class VibrationActionStateSystem
    : public kiv::ActionStateSystemSlots<VibrationActionStateSystem, IVibrationActionData, VibrationSetupData> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.VibrationActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.VibrationActionStateSystem");
  };
  using SetupData = VibrationSetupData;
  using Data = Slot;

  /// The direct pulse of TackleWin.
  static constexpr float WinIntensity = 0.8f;
  static constexpr float WinDurationSec = 0.3f;
  static constexpr float WinIntervalSec = 1.0f;
  static constexpr std::int32_t WinCount = 1;

  /// Filled in by the injection scope.
  std::shared_ptr<InGameRuntimeState> _inGameRuntimeState;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InjectDependencies(plat::di::IObjectResolver& resolver) override;
  void InitializeData(Slot& /*slot*/) {}
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
};

/// The settings asset of vibration actions ("$type": "VibrationActionSettings").
class VibrationActionSettings : public kiv::ActionSettingsBase, public IVibrationActionData {
 public:
  static constexpr const char* TypeName = "VibrationActionSettings";
  [[nodiscard]] std::string ActionName() const override { return VibrationActionStateSystem::Const::ActionName; }
  [[nodiscard]] std::int64_t ActionId() const override { return VibrationActionStateSystem::Const::ActionId; }
};

}  // namespace nerolu
