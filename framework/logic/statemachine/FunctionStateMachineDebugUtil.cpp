/*
 * Keeps one function-local static map from owner name to state machine and turns it into debug
 * text. Map holds shared pointers, so a registered machine stays alive at least until Clear, or
 * until a GetCurrentStateInfo call finds its owner gone.
 */
#include "framework/logic/statemachine/FunctionStateMachineDebugUtil.h"

#include <utility>

namespace kiv {

tsl::ordered_map<std::string, FunctionStateMachineDebugUtil::ExecFunctionStateData>&
FunctionStateMachineDebugUtil::Map() {
  static tsl::ordered_map<std::string, ExecFunctionStateData> map;
  return map;
}

std::vector<std::string>& FunctionStateMachineDebugUtil::RemoveKeyList() {
  static std::vector<std::string> list;
  return list;
}

void FunctionStateMachineDebugUtil::Add(const std::string& ownerName, std::shared_ptr<FunctionStateMachineBase> machine,
                                        const void* /*owner*/) {
  // The first registration wins: while a name is present, a second machine under it is ignored,
  // even if the first one's owner has already gone.
  if (Map().contains(ownerName)) return;
  Map().emplace(ownerName, ExecFunctionStateData{std::move(machine)});
}

int FunctionStateMachineDebugUtil::GetStateNum() { return static_cast<int>(Map().size()); }

std::string FunctionStateMachineDebugUtil::GetCurrentStateInfo() {
  auto& removes = RemoveKeyList();
  removes.clear();
  std::string text;
  bool first = true;
  for (const auto& [name, data] : Map()) {
    if (data.FunctionStateMachine && data.FunctionStateMachine->OwnerWeakReference().IsAlive()) {
      if (!first) text += "\n";
      first = false;
      text += name;
      text += ":";
      text += data.FunctionStateMachine->GetCurrentStateInfoString();
    } else {
      // Erasing here would invalidate the iterators of the running loop, so the name is only noted
      // and erased afterwards.
      removes.push_back(name);
    }
  }
  for (const std::string& name : removes) Map().erase(name);
  return text;
}

void FunctionStateMachineDebugUtil::AddDebugMenu(const void* /*owner*/) {}

void FunctionStateMachineDebugUtil::Dispose() {}

void FunctionStateMachineDebugUtil::Clear() { Map().clear(); }

}  // namespace kiv
