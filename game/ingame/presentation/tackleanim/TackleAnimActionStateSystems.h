#pragma once
// The presentations a deck cell's tackle players run on their own tackle (owner the cell,
// parameter InGameTackleActionParameter):
//   TackleAnim      cross-fades the tackle's clip animation, and back to "Default" at the
//                   end when asked to;
//   TackleSpineAnim plays a skeleton animation on track 0 (nothing when it already shows
//                   it and `isSkipSameAnim`); with a life time it remembers what ran and
//                   puts it back at the end unless `isKeepAnim`;
//   TackleEffect    plays one effect at the tackle (showing the caught zavo's size for
//                   the zavo effect), optionally following a bone, and at the end lets it
//                   release itself, releases it at once, or once its particles are gone.
// The effect scales by the deck's scale for its enabled-cell count, clamped to the cell's
// settings list (1 without one). A request whose player or cell is missing, or whose
// player is of another class, is logged and ends.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "game/app/effect/EffectId.h"
#include "game/deck/FishingDeckConst.h"
#include "game/deck/cell/ProjectSortLayer.h"
#include "game/ingame/presentation/skillanim/SkillAnimActionStateSystems.h"

namespace kiv {
class Effect;
}

namespace nerolu {

class FishingDeckService;

// --- TackleAnim ----------------------------------------------------------------------------

class ITackleAnimActionData {
 public:
  virtual ~ITackleAnimActionData() = default;
};

struct TackleAnimSetupData : kiv::IActionSetup {
  std::string animName = "Default";
  bool isReturnDefault = false;
  TackleAnimSetupData() = default;
  explicit TackleAnimSetupData(const std::string& text);
};

class TackleAnimActionStateSystem
    : public kiv::ActionStateSystemSlots<TackleAnimActionStateSystem, ITackleAnimActionData, TackleAnimSetupData> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 48;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.TackleAnimActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.TackleAnimActionStateSystem");
  };
  using SetupData = TackleAnimSetupData;
  using Data = Slot;
  static constexpr float FadeLength = 0.25f;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InitializeData(Slot& /*slot*/) {}
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
  void DisposeData(Slot& slot);
};

// --- TackleSpineAnim -----------------------------------------------------------------------

class ITackleSpineAnimActionData {
 public:
  virtual ~ITackleSpineAnimActionData() = default;
};

struct TackleSpineAnimSetupData : kiv::IActionSetup {
  TackleAnimKind animKind = TackleAnimKind::bad;
  bool isLoop = false;
  bool isKeepAnim = false;
  bool isSkipSameAnim = false;
  TackleSpineAnimSetupData() = default;
  explicit TackleSpineAnimSetupData(const std::string& text);
};

struct TackleSpineAnimSlotFields {
  SpineAnimBackInfo BackAnimInfo;
  /// This request recorded BackAnimInfo.
  bool HasBackAnimInfo = false;
};

class TackleSpineAnimActionStateSystem
    : public kiv::ActionStateSystemSlots<TackleSpineAnimActionStateSystem, ITackleSpineAnimActionData,
                                         TackleSpineAnimSetupData, TackleSpineAnimSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 48;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.TackleSpineAnimActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.TackleSpineAnimActionStateSystem");
  };
  using SetupData = TackleSpineAnimSetupData;
  using Data = Slot;
  static constexpr float MixDuration = 0.25f;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InitializeData(Slot& slot);
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
  void DisposeData(Slot& slot);
};

// --- TackleEffect --------------------------------------------------------------------------

class ITackleEffectActionData {
 public:
  virtual ~ITackleEffectActionData() = default;
};

struct TackleEffectSetupData : kiv::IActionSetup {
  EffectId effectId = EffectId::Charge_001;
  EProjectSortLayerConst sortLayer = EProjectSortLayerConst::DeckOver;
  std::string effectOffsetKey;
  std::int64_t effectOffsetKeyHash = 0;
  std::string attachBoneName;
  bool isAlwaysSync = false;
  bool isForceStop = false;
  bool isAutoRelease = false;
  bool isCompleteEnd = false;
  TackleEffectSetupData() = default;
  explicit TackleEffectSetupData(const std::string& text);
};

struct TackleEffectSlotFields {
  std::shared_ptr<kiv::Effect> PlayedEffect;
  SkillEffectUpdateState UpdateState = SkillEffectUpdateState::Create;
};

class TackleEffectActionStateSystem
    : public kiv::ActionStateSystemSlots<TackleEffectActionStateSystem, ITackleEffectActionData,
                                         TackleEffectSetupData, TackleEffectSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 48;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.TackleEffectActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.TackleEffectActionStateSystem");
  };
  using SetupData = TackleEffectSetupData;
  using Data = Slot;
  /// The zavo effect's size images, in the order of EZavoType S, M, L, X, W.
  static constexpr const char* ZavoSizeImageNames[5] = {"Img_ZavoS", "Img_ZavoM", "Img_ZavoL", "Img_ZavoX",
                                                        "Img_ZavoW"};

  /// Filled in by the injection scope.
  std::shared_ptr<FishingDeckService> _fishingDeckService;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  /// The frame's setup, then the effect's template (a pool of one, not on-site); a
  /// failing load fails the setup.
  [[nodiscard]] plat::Task<> SetupSystemAsync(std::shared_ptr<kiv::IActionData> srcData,
                                              plat::CancellationToken cancelToken) override;
  void InjectDependencies(plat::di::IObjectResolver& resolver) override;
  void InitializeData(Slot& slot);
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
  void DisposeData(Slot& slot);
};

}  // namespace nerolu
