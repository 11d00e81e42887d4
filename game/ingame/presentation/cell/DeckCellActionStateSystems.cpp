/*
 * Carries out three actions on deck cells: moving the requesting tackle's cell, moving a skill's
 * target cells, and switching a cell's select blink. CreateSetup parses the entry's string
 * parameter into the setup, UpdateData applies it to the cells, and DisposeData of the two moves
 * can restore default sorting layers. Moves run as tweens lasting the slot's LifeTimeSec. The
 * skill move also works out its positions in InitializeData and keeps its tweens, so that a cancel
 * can stop them.
 */
#include "game/ingame/presentation/cell/DeckCellActionStateSystems.h"

#include <algorithm>

#include "framework/core/ease/EaseCurve.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/view/FishingDeck.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/timeline/Tween.h"

namespace nerolu {
namespace {

/// Moves the cell's local position to `offset` over `duration` seconds of the unscaled
/// clock along curve `easeType`; a duration of 0 or less sets it at once (no tween).
std::shared_ptr<plat::Tween> StartDeckCellMove(const std::shared_ptr<FishingDeckCell>& cell, glm::vec3 offset,
                                               float duration, std::int32_t easeType) {
  if (duration <= 0.0f) {
    cell->transform().set_localPosition(offset);
    // The skill move stores this null in its tween map, which is why its DisposeData tests each
    // tween before killing it.
    return nullptr;
  }
  // The setter holds the cell weakly, so a running tween does not keep a removed cell alive.
  std::weak_ptr<FishingDeckCell> weak = cell;
  // The offset is the end position, not a step added to the current one: a cell at y 1 with offset
  // y 3 ends at 3, not 4.
  auto tween = plat::TweenRunner::To<glm::vec3>(
      [weak](const glm::vec3& value) {
        if (const auto held = weak.lock()) held->transform().set_localPosition(value);
      },
      cell->transform().localPosition(), offset, duration);
  const auto ease = static_cast<kiv::Ease>(easeType);
  tween->SetEase([ease](float t) { return kiv::EaseCurve::Evaluate(ease, t); });
  tween->SetUpdate(plat::TweenUpdateType::Unscaled);
  tween->SetLink(std::weak_ptr<plat::Object>(cell));
  return tween;
}

/// The tackle player's cell; null (logged) when the player or its cell is missing.
std::shared_ptr<FishingDeckCell> RequestingDeckCell(const std::weak_ptr<kiv::IActionStatePlayer>& player,
                                                    const char* kind) {
  const auto tacklePlayer = InGameActionPlayerAs<InGameTackleActionPlayer>(player, kind);
  return tacklePlayer ? tacklePlayer->Owner() : nullptr;
}

}  // namespace

DeckCellOffsetSetupData::DeckCellOffsetSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("offset", offset);
  reader.Read("easeType", easeType);
  reader.Read("sortLayer", sortLayer);
  reader.Read("isSetDefaultSortLayer", isSetDefaultSortLayer);
}

SkillDeckCellOffsetSetupData::SkillDeckCellOffsetSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("offset", offset);
  reader.Read("easeType", easeType);
  reader.Read("sortLayer", sortLayer);
  reader.Read("isSetDefaultSortLayer", isSetDefaultSortLayer);
  // Read as an integer and cast unchanged: 1 selects OtherSkillTackle, and a value outside the
  // enumeration, such as 7, ends up in the default branch of SkillTargetPositions and acts like
  // All.
  reader.Read("targetType", targetType);
}

SetDeckCellStateSetupData::SetDeckCellStateSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("isDeckSelectBlink", isDeckSelectBlink);
}

// --- DeckCellOffset ------------------------------------------------------------------------

std::shared_ptr<kiv::ActionStateSystemBase> DeckCellOffsetActionStateSystem::Create() {
  return std::make_shared<DeckCellOffsetActionStateSystem>();
}

std::shared_ptr<DeckCellOffsetSetupData> DeckCellOffsetActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void DeckCellOffsetActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  const auto cell = RequestingDeckCell(slot.Player, Const::ActionName);
  if (!cell) {
    CompleteData(slot);
    return;
  }
  // A slot without setup falls back to the default values, so the code below needs no null checks.
  const SetupData defaults;
  const SetupData& setup = slot.ActionSetup ? *slot.ActionSetup : defaults;
  // The tween is not kept, so DisposeData has no handle to stop this move with.
  StartDeckCellMove(cell, setup.offset, slot.LifeTimeSec, setup.easeType);
  // The flag chooses one of two layer changes: false sets sortLayer now and leaves it, true
  // changes nothing here and restores the default layer in DisposeData.
  if (!setup.isSetDefaultSortLayer) cell->SetSortingLayer(setup.sortLayer);
  UpdateEnd(slot);
}

void DeckCellOffsetActionStateSystem::DisposeData(Slot& slot) {
  if (!slot.ActionSetup || !slot.ActionSetup->isSetDefaultSortLayer) return;
  // Uses a plain cast instead of the logging helper, since a player already gone at this point
  // leaves nothing to restore.
  const auto player = std::dynamic_pointer_cast<InGameTackleActionPlayer>(slot.Player.lock());
  if (const auto cell = player ? player->Owner() : nullptr) cell->SetDefaultSortingLayer();
}

// --- SkillDeckCellOffset -------------------------------------------------------------------

std::shared_ptr<kiv::ActionStateSystemBase> SkillDeckCellOffsetActionStateSystem::Create() {
  return std::make_shared<SkillDeckCellOffsetActionStateSystem>();
}

std::shared_ptr<SkillDeckCellOffsetSetupData> SkillDeckCellOffsetActionStateSystem::CreateSetup(
    const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

// Clears first, so nothing from an earlier use of the slot remains even when the player is
// missing. The positions are worked out once, and UpdateData and DisposeData then walk the same
// list.
void SkillDeckCellOffsetActionStateSystem::InitializeData(Slot& slot) {
  slot.EffectDeckCellPositionArray.clear();
  slot.MoveTweenMap.clear();
  const auto player = std::dynamic_pointer_cast<InGameSkillEffectActionPlayer>(slot.Player.lock());
  if (!player) return;  // the update logs it and ends the request
  const SetupData defaults;
  const SetupData& setup = slot.ActionSetup ? *slot.ActionSetup : defaults;
  slot.EffectDeckCellPositionArray = SkillTargetPositions(player->Parameter, setup.targetType);
  slot.MoveTweenMap.reserve(slot.EffectDeckCellPositionArray.size());
}

void SkillDeckCellOffsetActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot,
                                                      plat::CancellationToken /*token*/) {
  const auto player = InGameActionPlayerAs<InGameSkillEffectActionPlayer>(slot.Player, Const::ActionName);
  if (!player) {
    CompleteData(slot);
    return;
  }
  const auto deck = player->Owner();
  const SetupData defaults;
  const SetupData& setup = slot.ActionSetup ? *slot.ActionSetup : defaults;
  for (const DeckPosition& position : slot.EffectDeckCellPositionArray) {
    // Stops the whole walk: with A, B, C and B disabled, only A moves. DisposeData ends its walk
    // by the same test.
    if (!deck->IsEnableDeckCell(position)) break;
    const auto cell = deck->GetCell(position);
    if (!cell) break;
    auto tween = StartDeckCellMove(cell, setup.offset, slot.LifeTimeSec, setup.easeType);
    // Keeps one entry per position: if the list names a position twice, the later tween replaces
    // the earlier one in the map.
    auto found = std::find_if(slot.MoveTweenMap.begin(), slot.MoveTweenMap.end(),
                              [&](const auto& entry) { return entry.first == position; });
    if (found != slot.MoveTweenMap.end()) {
      found->second = std::move(tween);
    } else {
      slot.MoveTweenMap.emplace_back(position, std::move(tween));
    }
    if (!setup.isSetDefaultSortLayer) cell->SetSortingLayer(setup.sortLayer);
  }
  UpdateEnd(slot);
}

void SkillDeckCellOffsetActionStateSystem::DisposeData(Slot& slot) {
  const auto player = std::dynamic_pointer_cast<InGameSkillEffectActionPlayer>(slot.Player.lock());
  const auto deck = player ? player->Owner() : nullptr;
  // Layers are restored after a normal end as well as a cancel, but without a setup they are left
  // alone.
  const bool restoreLayers = slot.ActionSetup && slot.ActionSetup->isSetDefaultSortLayer;
  if (deck) {
    for (const DeckPosition& position : slot.EffectDeckCellPositionArray) {
      if (!deck->IsEnableDeckCell(position)) break;
      const auto cell = deck->GetCell(position);
      if (!cell) break;
      if (restoreLayers) cell->SetDefaultSortingLayer();
      // Only a cancel kills tweens; after a normal end they are left to finish their move.
      if (!slot.IsCanceled) continue;
      for (const auto& [moved, tween] : slot.MoveTweenMap) {
        if (moved == position && tween) tween->Kill(false);
      }
    }
    // Steps the tween runner by hand right after the kills instead of waiting for its next regular
    // update. It stands outside the walk, so it runs once per cancelled slot, not once per cell.
    if (slot.IsCanceled) plat::TweenRunner::ManualUpdate(plat::Time::deltaTime(), plat::Time::unscaledDeltaTime());
  }
  // Releases the tween handles even when the player or deck is gone.
  slot.MoveTweenMap.clear();
}

// --- SetDeckCellState ----------------------------------------------------------------------

std::shared_ptr<kiv::ActionStateSystemBase> SetDeckCellStateActionStateSystem::Create() {
  return std::make_shared<SetDeckCellStateActionStateSystem>();
}

std::shared_ptr<SetDeckCellStateSetupData> SetDeckCellStateActionStateSystem::CreateSetup(
    const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void SetDeckCellStateActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  if (const auto cell = RequestingDeckCell(slot.Player, Const::ActionName)) {
    // A missing setup counts as false, so the blink is then switched off rather than left as it
    // was.
    cell->SetSelectBlinkEnable(slot.ActionSetup && slot.ActionSetup->isDeckSelectBlink);
  }
  // Ends the request in its first update, whether or not a cell was found. The blink stays as set
  // until something else changes it.
  CompleteData(slot);
}

}  // namespace nerolu
