#pragma once
// The action kinds of the opening cut scenes (cut-scene player) that start and cancel the
// game's skill effects through the skill-effect job:
//   PlaySkillEffect    starts the effect of its setup's type with the game's parameter for
//                      it, asking again every frame while the job refuses (another effect
//                      plays), and ends on the update after the effect has ended; a type
//                      the game has no parameter for ends at once;
//   PlayItemUseEffect  the same for the item-use effect built from the game's item-use data
//                      (no data: ends on the update after the request);
//   SkillCancel        cancels the effect its player started ("CurrentPlaySkillEffect").
// A request whose player is missing or of another class, or whose system has no job, is
// logged and ends.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "game/protocol/Enums.h"

namespace nerolu {

class InGamePlaySkillEffectActionJobSystem;

/// The player variable naming the skill effect a cut-scene player started (integer).
inline constexpr std::int64_t kCurrentPlaySkillEffectVariable = kiv::Kiv::H("CurrentPlaySkillEffect");

class IPlaySkillEffectActionData {
 public:
  virtual ~IPlaySkillEffectActionData() = default;
};
class IPlayItemUseEffectActionData {
 public:
  virtual ~IPlayItemUseEffectActionData() = default;
};
class ISkillCancelActionData {
 public:
  virtual ~ISkillCancelActionData() = default;
};

struct PlaySkillEffectSetupData : kiv::IActionSetup {
  ETackleSkillEffectType skillEffectType = ETackleSkillEffectType::NUM;
  PlaySkillEffectSetupData() = default;
  explicit PlaySkillEffectSetupData(const std::string& text);
};

/// The item-use and cancel kinds read nothing from their setup text.
struct NoReadActionSetupData : kiv::IActionSetup {};

struct SkillEffectStartSlotFields {
  /// 0 not started, 1 waiting for the effect's end, 2 ended (PlaySkillEffect uses 0 and 1).
  std::int32_t UpdateState = 0;
  /// The effect this request started has ended.
  bool IsSkillEffectCompleted = false;
};

class PlaySkillEffectActionStateSystem
    : public kiv::ActionStateSystemSlots<PlaySkillEffectActionStateSystem, IPlaySkillEffectActionData,
                                         PlaySkillEffectSetupData, SkillEffectStartSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 8;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.PlaySkillEffectActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.PlaySkillEffectActionStateSystem");
  };
  using SetupData = PlaySkillEffectSetupData;
  using Data = Slot;

  /// Filled in by the injection scope.
  std::shared_ptr<InGamePlaySkillEffectActionJobSystem> _inGamePlaySkillEffectActionJobSystem;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InjectDependencies(plat::di::IObjectResolver& resolver) override;
  void InitializeData(Slot& slot);
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
};

class PlayItemUseEffectActionStateSystem
    : public kiv::ActionStateSystemSlots<PlayItemUseEffectActionStateSystem, IPlayItemUseEffectActionData,
                                         NoReadActionSetupData, SkillEffectStartSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.PlayItemUseEffectActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.PlayItemUseEffectActionStateSystem");
  };
  using SetupData = NoReadActionSetupData;
  using Data = Slot;

  std::shared_ptr<InGamePlaySkillEffectActionJobSystem> _inGamePlaySkillEffectActionJobSystem;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InjectDependencies(plat::di::IObjectResolver& resolver) override;
  void InitializeData(Slot& slot);
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
};

class SkillCancelActionStateSystem
    : public kiv::ActionStateSystemSlots<SkillCancelActionStateSystem, ISkillCancelActionData,
                                         NoReadActionSetupData> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.SkillCancelActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.SkillCancelActionStateSystem");
  };
  using SetupData = NoReadActionSetupData;
  using Data = Slot;

  std::shared_ptr<InGamePlaySkillEffectActionJobSystem> _inGamePlaySkillEffectActionJobSystem;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InjectDependencies(plat::di::IObjectResolver& resolver) override;
  void InitializeData(Slot& /*slot*/) {}
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
};

}  // namespace nerolu
