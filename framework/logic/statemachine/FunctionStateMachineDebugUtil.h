#pragma once
// FunctionStateMachineDebugUtil: a registry of running state machines by owner name,
// for debug displays. Machines whose owner is gone leave it at the next
// GetCurrentStateInfo. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "framework/logic/statemachine/FunctionStateMachineBase.h"

namespace kiv {

class FunctionStateMachineDebugUtil {
 public:
  /// One registered machine.
  struct ExecFunctionStateData {
    std::shared_ptr<FunctionStateMachineBase> FunctionStateMachine;
  };

  /// Registers `machine` under `ownerName` unless the name is registered already (the
  /// owner argument is not used).
  static void Add(const std::string& ownerName, std::shared_ptr<FunctionStateMachineBase> machine,
                  const void* owner = nullptr);
  /// The number of registered machines.
  [[nodiscard]] static int GetStateNum();
  /// "name:states" per machine whose owner is alive, one per line in registration
  /// order; machines whose owner is gone are removed.
  [[nodiscard]] static std::string GetCurrentStateInfo();
  /// Does nothing.
  static void AddDebugMenu(const void* owner);
  /// Does nothing.
  static void Dispose();
  /// Empties the registry.
  static void Clear();

 private:
  static tsl::ordered_map<std::string, ExecFunctionStateData>& Map();
  static std::vector<std::string>& RemoveKeyList();
};

}  // namespace kiv
