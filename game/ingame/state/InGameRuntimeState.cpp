/*
 * Reaches the per-cell entries of the shared state by deck position. Positions run from 1 to 16
 * while the arrays start at 0, and the selected position starts at -1, so each lookup by position
 * tests IsDeckCell before it indexes. A position off the deck reads as empty, false or null.
 */
#include "game/ingame/state/InGameRuntimeState.h"

#include "framework/core/util/Kiv.h"

namespace nerolu {

namespace {
// Returned by reference for a position off the deck, so it has to outlive the call.
const std::string kNoTapSession;
constexpr std::int64_t kHitZavoStateId = kiv::Kiv::H("HitZavo");
constexpr std::int64_t kMultiHitStateId = kiv::Kiv::H("MultiHit");
}  // namespace

void InGameRuntimeState::SetTapSessionHitId(DeckPosition position, std::string hitId) {
  if (IsDeckCell(position)) tapSessionHitIdByDeckIndex_[static_cast<std::size_t>(position.Index())] = std::move(hitId);
}

const std::string& InGameRuntimeState::GetTapSessionHitId(DeckPosition position) const noexcept {
  return IsDeckCell(position) ? tapSessionHitIdByDeckIndex_[static_cast<std::size_t>(position.Index())]
                              : kNoTapSession;
}

void InGameRuntimeState::ClearTapSessionHitId(DeckPosition position) noexcept {
  if (IsDeckCell(position)) tapSessionHitIdByDeckIndex_[static_cast<std::size_t>(position.Index())].clear();
}

void InGameRuntimeState::ClearAllTapSessionHitIds() noexcept {
  for (std::string& id : tapSessionHitIdByDeckIndex_) id.clear();
}

bool InGameRuntimeState::IsDeckHitFinish(DeckPosition position) const noexcept {
  if (!IsDeckCell(position)) return false;
  const InGameTackleStateData& data = TackleStateDataArray[static_cast<std::size_t>(position.Index())];
  // Both parts are needed: a cell without a machine reads false, whatever state id its entry
  // holds.
  return data.TackleStateMachine && data.TackleStateId == kHitZavoStateId;
}

bool InGameRuntimeState::IsDeckMultiHitFinish(DeckPosition position) const noexcept {
  if (!IsDeckCell(position)) return false;
  const InGameTackleStateData& data = TackleStateDataArray[static_cast<std::size_t>(position.Index())];
  return data.TackleMultiHitStateMachine && data.TackleMultiHitStateId == kMultiHitStateId;
}

// The pointer leads into the state's own array, so writes through it change the shared entry.
InGameTackleStateData* InGameRuntimeState::TackleStateData(DeckPosition position) noexcept {
  return IsDeckCell(position) ? &TackleStateDataArray[static_cast<std::size_t>(position.Index())] : nullptr;
}

const InGameLandData* InGameRuntimeState::LandData(DeckPosition position) const noexcept {
  return IsDeckCell(position) ? &LandDataArray[static_cast<std::size_t>(position.Index())] : nullptr;
}

}  // namespace nerolu
