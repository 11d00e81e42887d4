#pragma once
// How the in-game commands read the server's results: the energy texts, the deck's item-use
// and skill effects, the detail-panel offset by cell count, and a start or poll result
// (times, adverts, the tap rule, the hits) into the shared state.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ingame/state/InGameRuntimeState.h"
#include "game/protocol/AllRecords.h"

namespace nerolu {

/// An energy text as Stamina; a missing or malformed text gives 0 (logged when malformed).
[[nodiscard]] Stamina ParseStaminaText(const std::optional<std::string>& text);
/// A zavo type text; one that names no zavo type gives S.
[[nodiscard]] EZavoType ParseInGameZavoType(const std::optional<std::string>& text) noexcept;
/// Entry (cellCount - 1) of the list, clamped to it; the zero vector for an empty list.
[[nodiscard]] std::array<float, 3> PickInGameDetailOffset(const std::vector<std::array<float, 3>>& list,
                                                          std::size_t cellCount) noexcept;
/// One item-use effect per deck item with an item and its master, in deck order.
[[nodiscard]] std::shared_ptr<InGameItemUseEffectParameter> BuildItemUseEffectParameter(
    const std::vector<std::shared_ptr<DeckItem>>& items);
/// One skill effect per effect type, in first-seen order, skipping skills without a tackle
/// skill; positions and ranges gathered without repeats in first-seen order.
[[nodiscard]] std::shared_ptr<InGameSkillEffectParameterContainer> BuildSkillEffectParameterContainer(
    const std::optional<std::vector<std::shared_ptr<DeckSkill>>>& skills);
/// A start (isStart: also GameEndTime) or poll result into the state: the total and
/// remaining time (0 without willEndAt), the energy (poll only), the adverts, the tap rule
/// and the hits. A hit whose times do not parse is dropped with a log line.
void ApplyPollResult(InGameRuntimeState& state, const GamePollResult& result, bool isStart);

}  // namespace nerolu
