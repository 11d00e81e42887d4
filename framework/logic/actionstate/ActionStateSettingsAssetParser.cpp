/*
 * Looks up a result by hashed id and, on a miss or a forced parse, merges the definition
 * recursively, the furthest ancestor first and the requested definition last. Later writes land on
 * top, so a child can replace what its parents set, under different rules for flags, states and
 * variables. A result enters the cache only once its merge has succeeded. Initialize must have run
 * for the page's end to empty that cache.
 */
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"

#include <stdexcept>

#include "framework/core/event/KivEvent.h"
#include "framework/core/lifetime/LifeTime.h"

namespace kiv {
namespace {

// Adds the same action objects, not copies, so states that use one shared list point to the same
// entries.
void Append(std::vector<std::shared_ptr<IActionData>>& array, const std::vector<std::shared_ptr<ActionData>>& list) {
  array.reserve(array.size() + list.size());
  for (const auto& entry : list) array.push_back(entry);
}

}  // namespace

ActionStateSettingsAssetParser::ActionStateSettingsAssetParser() { cache_.reserve(64); }

void ActionStateSettingsAssetParser::Initialize() {
  subscription_ = KivEvent::Subscribe(
      KivWeakOwner(static_cast<const IDisposeObject*>(this)),
      [this](const EventParameter& ep) { OnLifeTimeEnd(ep); }, LifeTime::EventAtt);
}

void ActionStateSettingsAssetParser::OnLifeTimeEnd(const CommonParameter& eventParameter) {
  // Only the cache's references go; a caller that still holds a result keeps it.
  if (eventParameter.Id == LifeTime::Page) cache_.clear();
}

plat::Task<std::shared_ptr<ActionStatePlayerData>> ActionStateSettingsAssetParser::ParseAsync(
    std::any srcData, std::string uniqId, std::string filePath, bool isForceParse,
    plat::CancellationToken /*cancelToken*/) {
  const std::int64_t key = Kiv::H(uniqId);
  if (!isForceParse) {
    if (const auto it = cache_.find(key); it != cache_.end()) co_return it->second;
  }
  // Dropped before the source is checked, so a failed forced parse leaves no older result for this
  // id.
  cache_.erase(key);
  const auto settings = std::any_cast<std::shared_ptr<ActionStateSettings>>(srcData);
  if (!settings) throw std::invalid_argument("no action-state settings to parse for " + uniqId);
  // The data refers to the parser weakly: the parser's cache owns the data, and a strong reference
  // back would keep both alive.
  auto self = std::dynamic_pointer_cast<ActionStateSettingsAssetParser>(IDisposeObject::weak_from_this().lock());
  auto data = std::make_shared<ActionStatePlayerData>(ActionStateConst::DefaultStateBufferSize,
                                                      std::weak_ptr<IActionStateDataParser>(self), std::move(srcData),
                                                      std::move(uniqId), std::move(filePath));
  Merge(*settings, *data);
  cache_[key] = data;
  co_return data;
}

void ActionStateSettingsAssetParser::Merge(const ActionStateSettings& settings, ActionStatePlayerData& data) {
  std::unordered_set<const ActionStateSettings*> chain;
  MergeChain(settings, data, chain);
}

void ActionStateSettingsAssetParser::MergeChain(const ActionStateSettings& settings, ActionStatePlayerData& data,
                                                std::unordered_set<const ActionStateSettings*>& chain) {
  // Catches a definition reached again while its own parents are being merged, which would
  // otherwise recurse without end.
  if (!chain.insert(&settings).second) throw std::invalid_argument("cyclic chain of action-state settings");
  if (settings.Parent) MergeChain(*settings.Parent, data, chain);

  // The loop flag is overwritten at each level, whereas an empty initial state name keeps the
  // parent's choice.
  data.IsLoop = settings.IsLoop;
  if (!settings.InitStateName.empty()) data.InitStateId = Kiv::H(settings.InitStateName);

  std::shared_ptr<ActionStateData> previous;
  for (const ActionStateSettingsData& entry : settings.ActionStateList) {
    if (entry.StateName.empty()) continue;
    const std::int64_t key = Kiv::H(entry.StateName);
    const std::shared_ptr<ActionStateData> existing = data.FindState(key);
    // Without IsOverride a repeated name keeps the earlier timing and actions: a parent state of 2
    // seconds with three actions, repeated with 5 seconds and one action, stays at 2 seconds and
    // three actions. Only its off flag and default next state come from the new entry.
    const bool created = !existing || entry.IsOverride;
    auto state = std::make_shared<ActionStateData>();
    if (created) {
      state->IsLoop = entry.IsLoop;
      state->LifeTimeSec = entry.LifeTimeSec;
    } else {
      state->IsLoop = existing->IsLoop;
      state->LifeTimeSec = existing->LifeTimeSec;
      state->ActionDataArray = existing->ActionDataArray;
    }
    state->StateName = entry.StateName;
    state->IsDisable = entry.IsOff;
    state->StateId = key;
    state->DefaultNextStateId =
        entry.DefaultNextStateName.empty() ? ActionStateConst::InvalidStateId : Kiv::H(entry.DefaultNextStateName);
    if (created) {
      // New entries A, B, C become A to B to C; previous starts empty at each level, so no link
      // crosses from parent to child.
      if (previous) previous->NextStateId = key;
      if (entry.PreActionListSettings) Append(state->ActionDataArray, entry.PreActionListSettings->ActionList);
      Append(state->ActionDataArray, entry.ActionList);
      if (entry.PostActionListSettings) Append(state->ActionDataArray, entry.PostActionListSettings->ActionList);
    }
    data.StateMap->Put(key, state);
    data.ClearSetup();
    previous = state;
  }

  // A non-empty list replaces the parent's list whole, without merging by name; an absent or empty
  // one leaves it in place.
  if (settings.VariableList && !settings.VariableList->empty()) {
    auto list = std::make_shared<ActionStatePlayerData::VariableListType>();
    list->reserve(settings.VariableList->size());
    for (const ActionStateVariableData& variable : *settings.VariableList) {
      list->push_back(ActionStatePlayerVariableData{variable.Name, variable.Type, variable.Value, variable.IsConst});
    }
    data.VariableList = std::move(list);
  }
  chain.erase(&settings);
}

}  // namespace kiv
