#pragma once
// TackleCutSceneActionStateSystem (tackle player): shows the catch cut scene of its cell's
// catch. In the request it fills the page's cut-scene view model from the player's catch
// parameter (by the setup's scene type) and starts the scene; at the first update after the
// scene has closed (IsSkipEnd) it moves its player on to the state's next state, which ends
// the request. A whale-fishing scene for a catch that is no whale is not shown: the player
// moves on in the request call. Every end (the scene's close, the state's end, the life time,
// a cancel) starts the scene's end call. A request whose player, cell, catch parameter or
// view model is missing is logged and ends without touching the scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionSettingsBase.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "game/ingame/state/InGameCatchZavoParameter.h"
#include "platform/async/TaskScope.h"

namespace nerolu {

class InGameRuntimeState;
class UIInGameGetCutSceneViewModel;

class ITackleCutSceneActionData {
 public:
  virtual ~ITackleCutSceneActionData() = default;
};

struct TackleCutSceneSetupData : kiv::IActionSetup {
  UIInGameGetCutSceneDisplayMode cutSceneType = UIInGameGetCutSceneDisplayMode::GetZavoMode;
  bool isStay = false;
  TackleCutSceneSetupData() = default;
  explicit TackleCutSceneSetupData(const std::string& text);
};

enum class TackleCutSceneUpdateState : std::int32_t { Start = 0, Playing = 1, End = 2 };

struct TackleCutSceneSlotFields {
  TackleCutSceneUpdateState UpdateState = TackleCutSceneUpdateState::Start;
  /// The request reached its scene (shown or skipped), so its end ends the scene.
  bool EndsCutScene = false;
};

class TackleCutSceneActionStateSystem
    : public kiv::ActionStateSystemSlots<TackleCutSceneActionStateSystem, ITackleCutSceneActionData,
                                         TackleCutSceneSetupData, TackleCutSceneSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.TackleCutSceneActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.TackleCutSceneActionStateSystem");
  };
  using SetupData = TackleCutSceneSetupData;
  using Data = Slot;
  /// The scene's opening and closing calls (isStay, token); the UI facade's by default.
  using CutSceneCall = std::function<plat::Task<>(bool, plat::CancellationToken)>;

  TackleCutSceneActionStateSystem();
  ~TackleCutSceneActionStateSystem() override;

  /// Filled in by the injection scope.
  std::shared_ptr<UIInGameGetCutSceneViewModel> _inGameGetCutSceneViewModel;
  std::shared_ptr<InGameRuntimeState> _inGameRuntimeState;
  CutSceneCall PlayCutScene;
  CutSceneCall EndCutScene;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InjectDependencies(plat::di::IObjectResolver& resolver) override;
  void InitializeData(Slot& slot);
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
  void DisposeData(Slot& slot);

 private:
  void StartCall(const CutSceneCall& call, bool isStay, plat::CancellationToken token);

  plat::TaskScope calls_;
};

/// The settings asset of catch cut-scene actions ("$type": "TackleCutSceneActionSettings").
class TackleCutSceneActionSettings : public kiv::ActionSettingsBase, public ITackleCutSceneActionData {
 public:
  static constexpr const char* TypeName = "TackleCutSceneActionSettings";
  [[nodiscard]] std::string ActionName() const override { return TackleCutSceneActionStateSystem::Const::ActionName; }
  [[nodiscard]] std::int64_t ActionId() const override { return TackleCutSceneActionStateSystem::Const::ActionId; }
};

}  // namespace nerolu
