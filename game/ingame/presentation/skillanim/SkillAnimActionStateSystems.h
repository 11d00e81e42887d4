#pragma once
// The skill presentations on the deck's tackles, each served by the skill-effect player
// (owner the deck, parameter the skill's InGameSkillEffectParameter) and walking its
// target cells in order, stopping at the first cell that is not enabled:
//   SkillEffect    plays one effect over each target tackle, optionally following a bone
//                  (once, or every frame), and releases them at the end: at once when
//                  forced or cancelled, else once their particles have died out;
//   SkillMaterial  tints the target tackles (pulsing or steady) and at the end leaves the
//                  tint steady or gives the tackles their own colour back;
//   SkillSpineAnim plays a skeleton animation on the targets; with a life time it
//                  remembers what they showed and plays it again at the end;
//   SkillAnim      cross-fades the targets' clip animation, and back to "Default" at the
//                  end when asked to.
// The effects scale by the deck's scale for its enabled-cell count, clamped to the
// settings' list (1 without one). A request whose player or deck is missing, or whose
// player is of another class, is logged and ends.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "game/app/effect/EffectId.h"
#include "game/deck/FishingDeckConst.h"
#include "game/deck/cell/ProjectSortLayer.h"
#include "game/ingame/presentation/InGameSkillTargets.h"
#include "platform/async/TaskScope.h"

namespace kiv {
class Effect;
}

namespace nerolu {

/// The animation a tackle showed before a request changed it.
struct SpineAnimBackInfo {
  std::string AnimName;
  bool IsLoop = false;
  /// The recorded name read as a TackleAnimKind (`a` when it is none of them).
  [[nodiscard]] TackleAnimKind AnimKind() const noexcept { return TackleAnimKindFromName(AnimName); }
};

// --- SkillEffect ---------------------------------------------------------------------------

class ISkillEffectActionData {
 public:
  virtual ~ISkillEffectActionData() = default;
};

struct SkillEffectSetupData : kiv::IActionSetup {
  EffectId effectId = EffectId::Charge_001;
  EProjectSortLayerConst sortLayer = EProjectSortLayerConst::DeckOver;
  /// The offset's name; only its hash is used.
  std::string effectOffsetKey;
  std::int64_t effectOffsetKeyHash = 0;
  SkillTackleTargetType targetType = SkillTackleTargetType::All;
  std::string attachBoneName;
  bool isAlwaysSync = false;
  bool isForceStop = false;
  SkillEffectSetupData() = default;
  explicit SkillEffectSetupData(const std::string& text);
};

enum class SkillEffectUpdateState : std::int32_t { Create = 0, Sync = 1 };

struct SkillEffectSlotFields {
  /// The effect played at each position, in the order played.
  std::vector<std::pair<DeckPosition, std::shared_ptr<kiv::Effect>>> PlayedEffectMap;
  std::vector<DeckPosition> EffectDeckCellPositionArray;
  SkillEffectUpdateState UpdateState = SkillEffectUpdateState::Create;
};

class SkillEffectActionStateSystem
    : public kiv::ActionStateSystemSlots<SkillEffectActionStateSystem, ISkillEffectActionData, SkillEffectSetupData,
                                         SkillEffectSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 8;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.SkillEffectActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.SkillEffectActionStateSystem");
  };
  using SetupData = SkillEffectSetupData;
  using Data = Slot;

  ~SkillEffectActionStateSystem() override;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  /// The frame's setup, then the effect's template (a pool of one, not on-site); a
  /// failing load fails the setup.
  [[nodiscard]] plat::Task<> SetupSystemAsync(std::shared_ptr<kiv::IActionData> srcData,
                                              plat::CancellationToken cancelToken) override;
  void InitializeData(Slot& slot);
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
  void DisposeData(Slot& slot);

  /// The deck-item images by position, from the last deck-item request with item data.
  [[nodiscard]] const std::unordered_map<std::int32_t, std::string>& ItemImageUrlMap() const noexcept {
    return _itemImageUrlMap;
  }

 private:
  std::unordered_map<std::int32_t, std::string> _itemImageUrlMap;
  plat::TaskScope images_;
};

// --- SkillMaterial -------------------------------------------------------------------------

class ISkillMaterialActionData {
 public:
  virtual ~ISkillMaterialActionData() = default;
};

struct SkillMaterialSetupData : kiv::IActionSetup {
  glm::vec4 Color{1.0f, 0.0f, 0.0f, 1.0f};
  bool IsBlink = true;
  bool IsKeep = true;
  SkillTackleTargetType TargetType = SkillTackleTargetType::All;
  SkillMaterialSetupData() = default;
  explicit SkillMaterialSetupData(const std::string& text);
};

struct SkillTargetSlotFields {
  std::vector<DeckPosition> EffectDeckCellPositionArray;
};

class SkillMaterialActionStateSystem
    : public kiv::ActionStateSystemSlots<SkillMaterialActionStateSystem, ISkillMaterialActionData,
                                         SkillMaterialSetupData, SkillTargetSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 8;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.SkillMaterialActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.SkillMaterialActionStateSystem");
  };
  using SetupData = SkillMaterialSetupData;
  using Data = Slot;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InitializeData(Slot& slot);
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
  void DisposeData(Slot& slot);
};

// --- SkillSpineAnim ------------------------------------------------------------------------

class ISkillSpineAnimActionData {
 public:
  virtual ~ISkillSpineAnimActionData() = default;
};

struct SkillSpineAnimSetupData : kiv::IActionSetup {
  TackleAnimKind animKind = TackleAnimKind::bad;
  bool isLoop = false;
  SkillTackleTargetType targetType = SkillTackleTargetType::All;
  SkillSpineAnimSetupData() = default;
  explicit SkillSpineAnimSetupData(const std::string& text);
};

struct SkillSpineAnimSlotFields {
  /// What each target showed before the request, in the order recorded.
  std::vector<std::pair<DeckPosition, SpineAnimBackInfo>> BackAnimInfoMap;
  std::vector<DeckPosition> EffectDeckCellPositionArray;
};

class SkillSpineAnimActionStateSystem
    : public kiv::ActionStateSystemSlots<SkillSpineAnimActionStateSystem, ISkillSpineAnimActionData,
                                         SkillSpineAnimSetupData, SkillSpineAnimSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 8;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.SkillSpineAnimActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.SkillSpineAnimActionStateSystem");
  };
  using SetupData = SkillSpineAnimSetupData;
  using Data = Slot;
  static constexpr float MixDuration = 0.25f;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InitializeData(Slot& slot);
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
  void DisposeData(Slot& slot);
};

// --- SkillAnim -----------------------------------------------------------------------------

class ISkillAnimActionData {
 public:
  virtual ~ISkillAnimActionData() = default;
};

struct SkillAnimSetupData : kiv::IActionSetup {
  std::string animName = "Default";
  bool isReturnDefault = false;
  SkillTackleTargetType targetType = SkillTackleTargetType::All;
  SkillAnimSetupData() = default;
  explicit SkillAnimSetupData(const std::string& text);
};

class SkillAnimActionStateSystem
    : public kiv::ActionStateSystemSlots<SkillAnimActionStateSystem, ISkillAnimActionData, SkillAnimSetupData> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 8;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.SkillAnimActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.SkillAnimActionStateSystem");
  };
  using SetupData = SkillAnimSetupData;
  using Data = Slot;
  static constexpr float FadeLength = 0.25f;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InitializeData(Slot& /*slot*/) {}
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
  void DisposeData(Slot& slot);
};

}  // namespace nerolu
