#pragma once
// PlaySoundActionStateSystem (skill-effect player): plays a common sound event during a
// skill effect and ends. With `isControlByVariable` it plays only once the skill reaches
// cells other than its own tackles' cells; until then it waits (its life time or its
// player's state end ends it silently). A request whose player is missing or of another
// class is logged and ends.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionSettingsBase.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "game/app/sound/CommonSoundEvent.h"
#include "platform/async/TaskScope.h"

namespace nerolu {

class IPlaySoundActionData {
 public:
  virtual ~IPlaySoundActionData() = default;
};

struct PlaySoundSetupData : kiv::IActionSetup {
  CommonSoundEventEnum sound = CommonSoundEventEnum::DecisionButtonSE;
  bool isControlByVariable = false;
  PlaySoundSetupData() = default;
  explicit PlaySoundSetupData(const std::string& text);
};

class PlaySoundActionStateSystem
    : public kiv::ActionStateSystemSlots<PlaySoundActionStateSystem, IPlaySoundActionData, PlaySoundSetupData> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.PlaySoundActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.PlaySoundActionStateSystem");
  };
  using SetupData = PlaySoundSetupData;
  using Data = Slot;

  ~PlaySoundActionStateSystem() override;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InitializeData(Slot& /*slot*/) {}
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);

 private:
  /// The sounds started and not yet played out; cancelled when the system ends.
  plat::TaskScope sounds_;
};

/// The settings asset of sound actions ("$type": "PlaySoundActionSettings").
class PlaySoundActionSettings : public kiv::ActionSettingsBase, public IPlaySoundActionData {
 public:
  static constexpr const char* TypeName = "PlaySoundActionSettings";
  [[nodiscard]] std::string ActionName() const override { return PlaySoundActionStateSystem::Const::ActionName; }
  [[nodiscard]] std::int64_t ActionId() const override { return PlaySoundActionStateSystem::Const::ActionId; }
};

}  // namespace nerolu
