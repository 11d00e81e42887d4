#pragma once
// ActionData: one action entry of an action list, as authored in a settings asset.
// Parsed player data refers to these entries and never copies them, so an entry and
// its parsed setup are shared by every player data that contains it.
//
// JSON members (all optional): "name", "comment", "isDisable", "startDelaySec",
// "lifeTimeSec", "isWaiteBeforeActionsEnd", "action" (an ActionSettingsBase object
// with "$type"), "actionName", "stringParam", "paramType".

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/logic/actionstate/ActionSettingsBase.h"
#include "framework/logic/actionstate/IActionData.h"

namespace kiv {

class ActionData : public IActionData {
 public:
  std::string name;
  std::string comment;
  bool isDisable = false;
  float startDelaySec = 0.0f;
  float lifeTimeSec = 0.0f;
  bool isWaiteBeforeActionsEnd = false;
  std::shared_ptr<ActionSettingsBase> action;
  std::string actionName;
  std::string stringParam;
  std::int32_t paramType = 0;

  [[nodiscard]] bool IsDisable() const override { return isDisable; }
  [[nodiscard]] float StartDelaySec() const override { return startDelaySec; }
  [[nodiscard]] float LifeTimeSec() const override { return lifeTimeSec; }
  [[nodiscard]] bool IsWaiteBeforeActionsEnd() const override { return isWaiteBeforeActionsEnd; }
  [[nodiscard]] std::shared_ptr<IAction> Action() const override { return action; }
  [[nodiscard]] const std::shared_ptr<IActionSetup>& ActionSetup() const override { return actionSetup_; }
  void SetActionSetup(std::shared_ptr<IActionSetup> setup) override { actionSetup_ = std::move(setup); }
  /// `actionName` when set; else the settings object's name; else empty.
  [[nodiscard]] std::string ActionName() const override;
  /// Kiv::H(actionName) when set; else the settings object's id; else 0.
  [[nodiscard]] std::int64_t ActionId() const override;
  [[nodiscard]] const std::string& StringParam() const override { return stringParam; }
  [[nodiscard]] std::int32_t ActionIndex() const override { return actionIndex_; }
  void SetActionIndex(std::int32_t index) override { actionIndex_ = index; }

 private:
  std::int32_t actionIndex_ = 0;
  std::shared_ptr<IActionSetup> actionSetup_;
};

void from_json(const nlohmann::json& j, ActionData& data);
/// Reads an array of entries into shared entries (null JSON: none).
void from_json(const nlohmann::json& j, std::shared_ptr<ActionData>& data);

}  // namespace kiv
