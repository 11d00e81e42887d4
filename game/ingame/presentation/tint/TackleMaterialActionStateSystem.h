#pragma once
// TackleMaterialActionStateSystem (tackle player): tints its cell's tackle (steady or
// pulsing) or, with `isDoReset`, takes the tint off, and leaves the selected cell alone. A
// request without a life time (or a reset) ends at once; a timed one keeps the tint until
// its end and then leaves it steady (`isKeep`) or takes it off, whatever the selection is
// by then. A request whose player or cell is missing, or whose system has no runtime
// state, is logged and ends.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"

namespace nerolu {

class InGameRuntimeState;

class ITackleMaterialActionData {
 public:
  virtual ~ITackleMaterialActionData() = default;
};

struct TackleMaterialSetupData : kiv::IActionSetup {
  bool isDoReset = false;
  glm::vec4 color{1.0f, 0.0f, 0.0f, 1.0f};
  bool isBlink = true;
  bool isKeep = true;
  TackleMaterialSetupData() = default;
  explicit TackleMaterialSetupData(const std::string& text);
};

class TackleMaterialActionStateSystem
    : public kiv::ActionStateSystemSlots<TackleMaterialActionStateSystem, ITackleMaterialActionData,
                                         TackleMaterialSetupData> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 48;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.TackleMaterialActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.TackleMaterialActionStateSystem");
  };
  using SetupData = TackleMaterialSetupData;
  using Data = Slot;

  /// Filled in by the injection scope.
  std::shared_ptr<InGameRuntimeState> _inGameRuntimeState;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InjectDependencies(plat::di::IObjectResolver& resolver) override;
  void InitializeData(Slot& /*slot*/) {}
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
  void DisposeData(Slot& slot);
};

}  // namespace nerolu
