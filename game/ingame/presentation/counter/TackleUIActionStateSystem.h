#pragma once
// TackleUIActionStateSystem (tackle player): books its cell's catch into the page within the
// request: starts the count-up display, sets the counter of the catch's zavo size (S, M, L,
// X; none for W) and the point value, tells both models of the change, recomputes the dollar
// value, and ends. The setup's placeholder fields are read but not used. A request whose
// player, cell or catch parameter is missing is logged and ends; a missing page service is
// skipped with a log line.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "game/ingame/presentation/tackle/TackleActionWaitActionStateSystem.h"
#include "platform/async/TaskScope.h"

namespace nerolu {

class IInGameZavoCountUpDisplay;
class UIInGameViewModel;
class UIInGameZavoStatusViewModel;
class UIPointIconAndValueViewModel;

class ITackleUIActionData {
 public:
  virtual ~ITackleUIActionData() = default;
};

/// The same placeholder fields as the wait kind's, none of them read.
struct TackleUISetupData : kiv::IActionSetup {
  std::string stringValue = "default";
  glm::vec4 colorValue{1.0f, 1.0f, 1.0f, 1.0f};
  EProtoTypeEnum enumId = EProtoTypeEnum::None;
  bool isBoolFlag = false;
  float floatValue = 0.0f;
  TackleUISetupData() = default;
  explicit TackleUISetupData(const std::string& text);
};

class TackleUIActionStateSystem
    : public kiv::ActionStateSystemSlots<TackleUIActionStateSystem, ITackleUIActionData, TackleUISetupData> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Project.TackleUIActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Project.TackleUIActionStateSystem");
  };
  using SetupData = TackleUISetupData;
  using Data = Slot;

  ~TackleUIActionStateSystem() override;

  /// Filled in by the injection scope.
  std::shared_ptr<UIInGameZavoStatusViewModel> _zavoStatusViewModel;
  std::shared_ptr<UIPointIconAndValueViewModel> _pointIconAndValueViewModel;
  std::shared_ptr<IInGameZavoCountUpDisplay> _uiInGame;
  std::shared_ptr<UIInGameViewModel> _viewModel;

  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create();
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const kiv::IActionData& entry);
  void InjectDependencies(plat::di::IObjectResolver& resolver) override;
  void InitializeData(Slot& /*slot*/) {}
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);

 private:
  plat::TaskScope countUps_;
};

}  // namespace nerolu
