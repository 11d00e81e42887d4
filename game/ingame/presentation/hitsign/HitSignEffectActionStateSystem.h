#pragma once
// HitSignEffectActionStateSystem (tackle player): ends its cell's hit sign through the
// hit-sign control system (Finish, or FinishAndDeleteZavoShadow which also removes the
// zavo shadow; ZavoShadow and ZavoPick change nothing), then ends. A request whose player
// or cell is missing, or whose system has no control system, is logged and ends.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionSettingsBase.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"

namespace nerolu {

class InGameHitSignEffectControlSystem;

enum class InGameHitSignEffectActionType : std::int32_t {
  ZavoShadow = 0,
  ZavoPick = 1,
  Finish = 2,
  FinishAndDeleteZavoShadow = 3,
};

class IHitSignEffectActionData {
 public:
  virtual ~IHitSignEffectActionData() = default;
};

struct HitSignEffectSetupData : kiv::IActionSetup {
  InGameHitSignEffectActionType actionType = InGameHitSignEffectActionType::Finish;
  HitSignEffectSetupData() = default;
  explicit HitSignEffectSetupData(const std::string& text);
};

class HitSignEffectActionStateSystem
    : public kiv::ActionStateSystemSlots<HitSignEffectActionStateSystem, IHitSignEffectActionData,
                                         HitSignEffectSetupData> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.HitSignEffectActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.HitSignEffectActionStateSystem");
  };
  using SetupData = HitSignEffectSetupData;
  using Data = Slot;

  /// Filled in by the injection scope.
  std::shared_ptr<InGameHitSignEffectControlSystem> _inGameHitSignEffectControlSystem;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InjectDependencies(plat::di::IObjectResolver& resolver) override;
  void InitializeData(Slot& /*slot*/) {}
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
};

/// The settings asset of hit-sign actions ("$type": "HitSignEffectActionSettings").
class HitSignEffectActionSettings : public kiv::ActionSettingsBase, public IHitSignEffectActionData {
 public:
  static constexpr const char* TypeName = "HitSignEffectActionSettings";
  [[nodiscard]] std::string ActionName() const override { return HitSignEffectActionStateSystem::Const::ActionName; }
  [[nodiscard]] std::int64_t ActionId() const override { return HitSignEffectActionStateSystem::Const::ActionId; }
};

}  // namespace nerolu
