#pragma once
// GenSystemTestActionStateSystem: a template for new systems; it reads a JSON setup of
// every common field kind and ends within its request.

#include <array>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "framework/core/util/EnumStr.h"
#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"

namespace kiv {

class IGenSystemTestActionData {
 public:
  virtual ~IGenSystemTestActionData() = default;
};

/// The framework's prototype enumeration.
enum class EProtoTypeEnum : std::int32_t { None = 0 };

[[nodiscard]] constexpr std::array<EnumEntry<EProtoTypeEnum>, 1> EnumEntries(EProtoTypeEnum) noexcept {
  return {{{EProtoTypeEnum::None, "None"}}};
}

/// The parsed setup; JSON members: "stringValue", "colorValue" ({"r","g","b","a"}),
/// "enumId" (number), "isBoolFlag", "floatValue".
struct GenSystemTestActionStateSystemSetupData : IActionSetup {
  std::string stringValue = "default";
  glm::vec4 colorValue{1.0f, 1.0f, 1.0f, 1.0f};
  EProtoTypeEnum enumId = EProtoTypeEnum::None;
  bool isBoolFlag = false;
  float floatValue = 0.0f;
};

class GenSystemTestActionStateSystem
    : public ActionStateSystemSlots<GenSystemTestActionStateSystem, IGenSystemTestActionData,
                                    GenSystemTestActionStateSystemSetupData> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr const char* ActionName = "KivFramework.ActionState.GenSystemTestActionStateSystem";
    static constexpr std::int64_t ActionId = Kiv::H("KivFramework.ActionState.GenSystemTestActionStateSystem");
  };
  using SetupData = GenSystemTestActionStateSystemSetupData;

  [[nodiscard]] static std::shared_ptr<ActionStateSystemBase> Create() {
    return std::make_shared<GenSystemTestActionStateSystem>();
  }
  /// The defaults with the members of the JSON setup text over them.
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const IActionData& entry);
  void InitializeData(Slot& /*slot*/) {}
  void UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*cancelToken*/) { CompleteData(slot); }
};

}  // namespace kiv
