#pragma once
// The interfaces of action entries: IAction (what names an action's system),
// IActionSetup (a system's parsed setup) and IActionData (one entry of a state's
// action list, as the player and the systems read it).

#include <cstdint>
#include <memory>
#include <string>

namespace kiv {

/// A settings object that names the system of an action.
class IAction {
 public:
  virtual ~IAction() = default;
  /// The name of the action's system; may be empty.
  [[nodiscard]] virtual std::string ActionName() const = 0;
  /// Kiv::H of the system's name; 0 for none.
  [[nodiscard]] virtual std::int64_t ActionId() const = 0;
};

/// Marker of a system's parsed setup object.
class IActionSetup {
 public:
  virtual ~IActionSetup() = default;
};

/// One action entry of a state.
class IActionData {
 public:
  virtual ~IActionData() = default;
  /// The player passes over the action.
  [[nodiscard]] virtual bool IsDisable() const = 0;
  /// Seconds between the dispatch of the action and its request to the system.
  [[nodiscard]] virtual float StartDelaySec() const = 0;
  /// Seconds after the request at which the system ends the action; 0 or less: none.
  [[nodiscard]] virtual float LifeTimeSec() const = 0;
  /// Start only after the actions started before it in the state have ended.
  [[nodiscard]] virtual bool IsWaiteBeforeActionsEnd() const = 0;
  /// The settings object of the action, or null.
  [[nodiscard]] virtual std::shared_ptr<IAction> Action() const = 0;
  /// The system's parsed setup, shared by every player of the entry; null until set up.
  [[nodiscard]] virtual const std::shared_ptr<IActionSetup>& ActionSetup() const = 0;
  virtual void SetActionSetup(std::shared_ptr<IActionSetup> setup) = 0;
  [[nodiscard]] virtual std::string ActionName() const = 0;
  [[nodiscard]] virtual std::int64_t ActionId() const = 0;
  /// The setup text of the action's system.
  [[nodiscard]] virtual const std::string& StringParam() const = 0;
  /// The 1-based position of the entry in its state's list (written by the player).
  [[nodiscard]] virtual std::int32_t ActionIndex() const = 0;
  virtual void SetActionIndex(std::int32_t index) = 0;
};

}  // namespace kiv
