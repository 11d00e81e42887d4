#pragma once
// ActionStateSystemFactoryBase: turns an action id into a new system, searching its
// own table, then its children (which never climb back to their parents), then its
// parent. Applications extend the set by deriving factories whose parent is the
// factory they extend. C++ has no reflection: each derived factory passes its own type
// and an explicit table of creators.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/logic/actionstate/ActionStateSystemBase.h"

namespace kiv {

/// One table entry: an action id and the function that makes its system.
struct ActionSystemFactoryData {
  std::int64_t ActionId = 0;
  std::function<std::shared_ptr<ActionStateSystemBase>()> CreateActionSystemFunc;
};

class ActionStateSystemFactoryBase : public plat::IDisposable {
 public:
  using FactoryList = std::vector<std::shared_ptr<ActionStateSystemFactoryBase>>;

  virtual ~ActionStateSystemFactoryBase() = default;
  ActionStateSystemFactoryBase(const ActionStateSystemFactoryBase&) = delete;
  ActionStateSystemFactoryBase& operator=(const ActionStateSystemFactoryBase&) = delete;

  /// A new system for `actionId`, or null when no factory in reach lists it.
  [[nodiscard]] std::shared_ptr<ActionStateSystemBase> CreateActionSystem(std::int64_t actionId,
                                                                          bool isNoSearchParent) const;
  /// Does nothing.
  void Dispose() override {}

  [[nodiscard]] const std::shared_ptr<ActionStateSystemFactoryBase>& Parent() const noexcept { return parent_; }
  void SetParent(std::shared_ptr<ActionStateSystemFactoryBase> parent) noexcept { parent_ = std::move(parent); }
  [[nodiscard]] const std::vector<ActionSystemFactoryData>& FactoryDataArray() const noexcept {
    return factoryDataArray_;
  }
  void SetFactoryDataArray(std::vector<ActionSystemFactoryData> data) noexcept { factoryDataArray_ = std::move(data); }
  /// The children searched after the own table (none: no list).
  [[nodiscard]] std::optional<FactoryList>& Children() noexcept { return children_; }
  [[nodiscard]] const std::optional<FactoryList>& Children() const noexcept { return children_; }

 protected:
  /// `selfType` is the derived factory's own type. Removes from the parent's children
  /// every factory of that type; throws std::invalid_argument for a duplicate id.
  ActionStateSystemFactoryBase(std::type_index selfType, std::shared_ptr<ActionStateSystemFactoryBase> parent,
                               std::vector<ActionSystemFactoryData> factoryDataArray,
                               std::optional<FactoryList> children);

 private:
  std::shared_ptr<ActionStateSystemFactoryBase> parent_;
  std::optional<FactoryList> children_;
  std::unordered_map<std::int64_t, ActionSystemFactoryData> factoryDataMap_;
  std::vector<ActionSystemFactoryData> factoryDataArray_;
};

}  // namespace kiv
