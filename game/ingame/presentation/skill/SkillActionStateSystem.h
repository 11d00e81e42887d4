#pragma once
// SkillActionStateSystem (skill-effect player): switches the tackles in a skill's range to
// another tackle action through the tackle action job. The target cells are fixed in the
// request (the skill's positions for the setup's target type) and walked up to the first
// disabled cell. Without a life time the cells are switched and the request ends in the
// request call; with one each cell's previous action is recorded first and asked for again,
// with the running action stopped, when the request ends (life time, state end or cancel).
// A request whose player or deck is missing, or whose system has no job, is logged and ends.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "game/app/asset/AssetKinds.h"
#include "game/ingame/presentation/InGameSkillTargets.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

class IInGameTackleActionRequests;

class ISkillActionData {
 public:
  virtual ~ISkillActionData() = default;
};

struct SkillSetupData : kiv::IActionSetup {
  InGameTackleActionKind tackleActionKind = InGameTackleActionKind::WaitZavo;
  bool isForce = false;
  SkillTackleTargetType targetType = SkillTackleTargetType::All;
  SkillSetupData() = default;
  explicit SkillSetupData(const std::string& text);
};

struct SkillSlotFields {
  /// Each switched cell's earlier action, in the order the cells were switched.
  std::vector<std::pair<DeckPosition, InGameTackleActionKind>> BackActionMap;
  /// The request's target positions, in order.
  std::vector<DeckPosition> EffectDeckCellPositionArray;
};

class SkillActionStateSystem
    : public kiv::ActionStateSystemSlots<SkillActionStateSystem, ISkillActionData, SkillSetupData, SkillSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 8;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.SkillActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.SkillActionStateSystem");
  };
  using SetupData = SkillSetupData;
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
