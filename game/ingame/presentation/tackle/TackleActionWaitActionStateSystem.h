#pragma once
// TackleActionWaitActionStateSystem (tackle player): holds its player's state until its
// cell's turn for the catch cut scene has come: the request ends (in the request call or a
// later update) once the runtime state's catch cut-scene queue is empty or its head is the
// cell's. A request whose player or cell is missing, or whose system has no runtime state,
// is logged and ends.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"

namespace nerolu {

class InGameRuntimeState;

/// The one value of the wait's placeholder enumeration.
enum class EProtoTypeEnum : std::int32_t { None = 0 };

class ITackleActionWaitActionData {
 public:
  virtual ~ITackleActionWaitActionData() = default;
};

/// Placeholder fields that the wait reads from its setup but does not use.
struct TackleActionWaitSetupData : kiv::IActionSetup {
  std::string stringValue = "default";
  glm::vec4 colorValue{1.0f, 1.0f, 1.0f, 1.0f};
  EProtoTypeEnum enumId = EProtoTypeEnum::None;
  bool isBoolFlag = false;
  float floatValue = 0.0f;
  TackleActionWaitSetupData() = default;
  explicit TackleActionWaitSetupData(const std::string& text);
};

/// The cell a request waits for, taken from its player when the request arrives, so that a
/// frame compares positions without looking up the player.
struct TackleActionWaitSlotFields {
  std::int32_t CellPosition = 0;
  /// The request came from a tackle player with a cell.
  bool HasCell = false;
};

class TackleActionWaitActionStateSystem
    : public kiv::ActionStateSystemSlots<TackleActionWaitActionStateSystem, ITackleActionWaitActionData,
                                         TackleActionWaitSetupData, TackleActionWaitSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.TackleActionWaitActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.TackleActionWaitActionStateSystem");
  };
  using SetupData = TackleActionWaitSetupData;
  using Data = Slot;

  /// Filled in by the injection scope.
  std::shared_ptr<InGameRuntimeState> _inGameRuntimeState;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InjectDependencies(plat::di::IObjectResolver& resolver) override;
  void InitializeData(Slot& slot);
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
};

}  // namespace nerolu
