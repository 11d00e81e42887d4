#pragma once
// The action kinds that act on deck cells:
//   DeckCellOffset      (tackle player)        tweens its cell to a local position, on the
//                                              unscaled clock, and lifts it to a sorting layer;
//   SkillDeckCellOffset (skill-effect player)  the same for the cells of the skill's range,
//                                              up to the first cell that is not enabled; a
//                                              cancel kills the tweens where they stand;
//   SetDeckCellState    (tackle player)        switches its cell's select blink, and ends.
// A request whose player, owner or cell is missing or of another class is logged and ends.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "game/deck/cell/ProjectSortLayer.h"
#include "game/ingame/presentation/InGameSkillTargets.h"

namespace plat {
class Tween;
}

namespace nerolu {

class IDeckCellOffsetActionData {
 public:
  virtual ~IDeckCellOffsetActionData() = default;
};
class ISkillDeckCellOffsetActionData {
 public:
  virtual ~ISkillDeckCellOffsetActionData() = default;
};
class ISetDeckCellStateActionData {
 public:
  virtual ~ISetDeckCellStateActionData() = default;
};

class DeckCellOffsetActionStateSystem;
class SkillDeckCellOffsetActionStateSystem;

struct DeckCellOffsetSetupData : kiv::IActionSetup {
  glm::vec3 offset{0.0f};
  std::int32_t easeType = 1;
  EProjectSortLayerConst sortLayer = EProjectSortLayerConst::Default;
  bool isSetDefaultSortLayer = false;
  DeckCellOffsetSetupData() = default;
  explicit DeckCellOffsetSetupData(const std::string& text);
};

struct SkillDeckCellOffsetSetupData : kiv::IActionSetup {
  glm::vec3 offset{0.0f};
  std::int32_t easeType = 1;
  EProjectSortLayerConst sortLayer = EProjectSortLayerConst::DeckOver;
  bool isSetDefaultSortLayer = false;
  SkillTackleTargetType targetType = SkillTackleTargetType::All;
  SkillDeckCellOffsetSetupData() = default;
  explicit SkillDeckCellOffsetSetupData(const std::string& text);
};

struct SetDeckCellStateSetupData : kiv::IActionSetup {
  bool isDeckSelectBlink = false;
  SetDeckCellStateSetupData() = default;
  explicit SetDeckCellStateSetupData(const std::string& text);
};

class DeckCellOffsetActionStateSystem
    : public kiv::ActionStateSystemSlots<DeckCellOffsetActionStateSystem, IDeckCellOffsetActionData,
                                         DeckCellOffsetSetupData> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 48;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.DeckCellOffsetActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.DeckCellOffsetActionStateSystem");
  };
  using SetupData = DeckCellOffsetSetupData;
  using Data = Slot;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InitializeData(Slot& /*slot*/) {}
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
  void DisposeData(Slot& slot);
};

struct SkillDeckCellOffsetSlotFields {
  std::vector<DeckPosition> EffectDeckCellPositionArray;
  /// The running move tween of each position, in the order of the positions moved.
  std::vector<std::pair<DeckPosition, std::shared_ptr<plat::Tween>>> MoveTweenMap;
};

class SkillDeckCellOffsetActionStateSystem
    : public kiv::ActionStateSystemSlots<SkillDeckCellOffsetActionStateSystem, ISkillDeckCellOffsetActionData,
                                         SkillDeckCellOffsetSetupData, SkillDeckCellOffsetSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 8;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.SkillDeckCellOffsetActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.SkillDeckCellOffsetActionStateSystem");
  };
  using SetupData = SkillDeckCellOffsetSetupData;
  using Data = Slot;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InitializeData(Slot& slot);
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
  void DisposeData(Slot& slot);
};

class SetDeckCellStateActionStateSystem
    : public kiv::ActionStateSystemSlots<SetDeckCellStateActionStateSystem, ISetDeckCellStateActionData,
                                         SetDeckCellStateSetupData> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.SetDeckCellStateActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.SetDeckCellStateActionStateSystem");
  };
  using SetupData = SetDeckCellStateSetupData;
  using Data = Slot;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InitializeData(Slot& /*slot*/) {}
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
};

}  // namespace nerolu
