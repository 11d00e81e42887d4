/*
 * Builds a factory's lookup table and answers requests from a tree of factories, where the nearest
 * match wins.
 */
#include "framework/logic/actionstate/ActionStateSystemFactoryBase.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace kiv {

// The type is passed in because typeid on this object would name the base class while the base
// constructor runs.
ActionStateSystemFactoryBase::ActionStateSystemFactoryBase(std::type_index selfType,
                                                           std::shared_ptr<ActionStateSystemFactoryBase> parent,
                                                           std::vector<ActionSystemFactoryData> factoryDataArray,
                                                           std::optional<FactoryList> children)
    : parent_(std::move(parent)), children_(std::move(children)) {
  if (parent_ && parent_->children_) {
    auto& siblings = *parent_->children_;
    // Compares exact dynamic types, so a factory derived further from this type stays, as do null
    // entries.
    std::erase_if(siblings, [&](const std::shared_ptr<ActionStateSystemFactoryBase>& child) {
      if (!child) return false;
      const ActionStateSystemFactoryBase& sibling = *child;
      return std::type_index(typeid(sibling)) == selfType;
    });
  }
  factoryDataArray_ = std::move(factoryDataArray);
  factoryDataMap_.reserve(factoryDataArray_.size());
  for (const ActionSystemFactoryData& data : factoryDataArray_) {
    if (!factoryDataMap_.emplace(data.ActionId, data).second) {
      throw std::invalid_argument("duplicate action id " + std::to_string(data.ActionId) + " in a system factory");
    }
  }
}

std::shared_ptr<ActionStateSystemBase> ActionStateSystemFactoryBase::CreateActionSystem(std::int64_t actionId,
                                                                                        bool isNoSearchParent) const {
  if (const auto it = factoryDataMap_.find(actionId); it != factoryDataMap_.end()) {
    // A listed id with an empty function ends this factory's search with null, without trying its
    // children or parent.
    return it->second.CreateActionSystemFunc ? it->second.CreateActionSystemFunc() : nullptr;
  }
  if (children_) {
    for (const auto& child : *children_) {
      if (!child) continue;
      // Passing true stops the child from climbing back here, which would recurse forever for an
      // unknown id.
      if (auto system = child->CreateActionSystem(actionId, true)) return system;
    }
  }
  // The parent searches its own table and children before climbing further.
  if (!isNoSearchParent && parent_) return parent_->CreateActionSystem(actionId, false);
  return nullptr;
}

}  // namespace kiv
