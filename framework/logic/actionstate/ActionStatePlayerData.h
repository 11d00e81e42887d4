#pragma once
// ActionStatePlayerData: the parsed, run-time form of one action-state definition,
// shared by every player of the same unique id: its states by id (in insertion order),
// its declared variables, and what a reload needs (the parser and the source).

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/variable/VariableContainerType.h"
#include "framework/logic/actionstate/ActionStateConst.h"
#include "framework/logic/actionstate/ActionStateData.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class IActionStateDataParser;

/// One declared variable of a player.
struct ActionStatePlayerVariableData {
  std::string Name;
  VariableContainerType Type = VariableContainerType::String;
  std::string Value;
  bool IsConst = false;
};

/// States by id, iterated in insertion order; replacing a state keeps its position.
class ActionStateMap {
 public:
  explicit ActionStateMap(std::size_t capacity) {
    order_.reserve(capacity);
    states_.reserve(capacity);
  }
  /// Stores `state` under `id` (replacing keeps the id's place in the order).
  void Put(std::int64_t id, std::shared_ptr<ActionStateData> state) {
    auto [it, inserted] = states_.try_emplace(id, std::move(state));
    if (inserted) {
      order_.push_back(id);
    } else {
      it->second = std::move(state);
    }
  }
  /// The state of `id`, or null.
  [[nodiscard]] const std::shared_ptr<ActionStateData>* Find(std::int64_t id) const {
    const auto it = states_.find(id);
    return it == states_.end() ? nullptr : &it->second;
  }
  [[nodiscard]] bool Contains(std::int64_t id) const { return states_.contains(id); }
  [[nodiscard]] std::size_t Count() const noexcept { return order_.size(); }
  [[nodiscard]] bool Empty() const noexcept { return order_.empty(); }
  /// The ids in insertion order.
  [[nodiscard]] const std::vector<std::int64_t>& Keys() const noexcept { return order_; }

 private:
  std::vector<std::int64_t> order_;
  std::unordered_map<std::int64_t, std::shared_ptr<ActionStateData>> states_;
};

class ActionStatePlayerData {
 public:
  using VariableListType = std::vector<ActionStatePlayerVariableData>;

  /// Empty data with room for `capacity` states; InitStateId is InvalidStateId.
  ActionStatePlayerData(std::int32_t capacity, std::weak_ptr<IActionStateDataParser> parser, std::any srcData,
                        std::string uniqId, std::string filePath);

  /// The unique id it was parsed under.
  std::string UniqId;
  /// Set once a player ran every action's system set-up.
  bool IsSetupEnd = false;
  std::int64_t InitStateId = ActionStateConst::InvalidStateId;
  bool IsLoop = false;
  std::string FilePath;
  /// The states (shared with data that took this over through DeepCopy).
  std::shared_ptr<ActionStateMap> StateMap;
  /// The declared variables; null when no asset of the chain has any.
  std::shared_ptr<VariableListType> VariableList;

  /// The state of `id`, or null.
  [[nodiscard]] std::shared_ptr<ActionStateData> FindState(std::int64_t id) const {
    const auto* state = StateMap ? StateMap->Find(id) : nullptr;
    return state ? *state : nullptr;
  }
  /// Clears the parsed setup of every action of every state.
  void ClearSetup() const;
  /// Parses the stored source again (forced) and takes over the result with DeepCopy.
  /// Fails with std::logic_error when the parser is gone.
  [[nodiscard]] plat::Task<> ReloadDataAsync(plat::CancellationToken cancelToken);
  /// Takes over IsSetupEnd, InitStateId, IsLoop, StateMap and VariableList of `src`
  /// (the map and the list are shared, not copied).
  void DeepCopy(const ActionStatePlayerData& src);

  [[nodiscard]] const std::any& SrcData() const noexcept { return srcData_; }

 private:
  std::weak_ptr<IActionStateDataParser> parser_;
  std::any srcData_;
};

}  // namespace kiv
