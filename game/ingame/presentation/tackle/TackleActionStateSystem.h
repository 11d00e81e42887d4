#pragma once
// TackleActionStateSystem (tackle player): asks the tackle action job to switch its cell to
// the setup's tackle action kind (played at the job's next update). Without a life time the
// request ends in the request call; with one it first remembers the job's previous kind for
// the cell and asks for that kind again when the request ends (life time, state end or
// cancel). A request whose player or cell is missing, or whose system has no job, is logged
// and ends.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "game/app/asset/AssetKinds.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

class IInGameTackleActionRequests;

class ITackleActionActionData {
 public:
  virtual ~ITackleActionActionData() = default;
};

struct TackleActionSetupData : kiv::IActionSetup {
  InGameTackleActionKind tackleActionKind = InGameTackleActionKind::WaitZavo;
  bool isForce = false;
  TackleActionSetupData() = default;
  explicit TackleActionSetupData(const std::string& text);
};

struct TackleActionSlotFields {
  /// The kind to return to at the end (recorded only with a life time).
  InGameTackleActionKind BackActionKind = InGameTackleActionKind::WaitZavo;
  /// The cell the request switched and whether BackActionKind was recorded for it.
  DeckPosition BackPosition;
  bool HasBackAction = false;
};

class TackleActionStateSystem
    : public kiv::ActionStateSystemSlots<TackleActionStateSystem, ITackleActionActionData, TackleActionSetupData,
                                         TackleActionSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 48;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.TackleActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.TackleActionStateSystem");
  };
  using SetupData = TackleActionSetupData;
  using Data = Slot;

  /// Filled in by the injection scope (the tackle action job).
  std::shared_ptr<IInGameTackleActionRequests> _inGamePlayTackleActionJobSystem;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InjectDependencies(plat::di::IObjectResolver& resolver) override;
  void InitializeData(Slot& slot);
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
  void DisposeData(Slot& slot);
};

}  // namespace nerolu
