/*
 * Routes a few in-game calls to functions installed at run time, so callers depend on this class
 * and not on the code behind the hooks. Install fills one shared set of slots, and each call looks
 * at its slot first. With an empty slot, the queries return a fixed fallback and the two actions
 * do nothing.
 */
#include "game/ingame/seam/InGameUISeam.h"

#include <utility>

#include "framework/core/facade/FacadeSlot.h"

namespace nerolu {

namespace {

struct InGameUISeamSlots {
  kiv::HookSlot<std::int32_t(const std::string&)> getWhaleType{"InGameUISeam.GetWhaleType"};
  kiv::HookSlot<std::int32_t()> landImageSize{"InGameUISeam.LandImageSize"};
  kiv::HookSlot<std::vector<std::array<float, 3>>()> inGameDetailOffsetPosList{"InGameUISeam.InGameDetailOffsetPosList"};
  kiv::HookSlot<void(const InGameDeckSetup&)> setUpInGameDeck{"InGameUISeam.SetUpInGameDeck"};
  kiv::HookSlot<void()> resetZavoStatus{"InGameUISeam.ResetZavoStatus"};
};

// Being a local static, the set is built on first use, so a call made during another file's static
// initialisation still finds it constructed.
InGameUISeamSlots& Slots() {
  static InGameUISeamSlots slots;
  return slots;
}

}  // namespace

// Replaces the whole set: a hook left empty in the argument also removes the one installed before.
void InGameUISeam::Install(Hooks hooks) {
  InGameUISeamSlots& s = Slots();
  s.getWhaleType = std::move(hooks.getWhaleType);
  s.landImageSize = std::move(hooks.landImageSize);
  s.inGameDetailOffsetPosList = std::move(hooks.inGameDetailOffsetPosList);
  s.setUpInGameDeck = std::move(hooks.setUpInGameDeck);
  s.resetZavoStatus = std::move(hooks.resetZavoStatus);
}

void InGameUISeam::Reset() { Install(Hooks{}); }

// An installed hook decides alone, and the ids below are then not consulted. Without one, an id
// outside the three listed gives 3.
std::int32_t InGameUISeam::GetWhaleType(const std::string& itemMasterId) {
  if (Slots().getWhaleType) return Slots().getWhaleType(itemMasterId);
  if (itemMasterId == "1416089823333989123") return 0;  // BlueWhale
  if (itemMasterId == "7760128887569784472") return 1;  // SpermWhale
  if (itemMasterId == "9972559094216680376") return 2;  // Beluga
  return 3;                                             // Num
}

std::int32_t InGameUISeam::LandImageSize() { return Slots().landImageSize ? Slots().landImageSize() : 0; }

std::vector<std::array<float, 3>> InGameUISeam::InGameDetailOffsetPosList() {
  return Slots().inGameDetailOffsetPosList ? Slots().inGameDetailOffsetPosList() : std::vector<std::array<float, 3>>{};
}

void InGameUISeam::SetUpInGameDeck(const InGameDeckSetup& setup) {
  if (Slots().setUpInGameDeck) Slots().setUpInGameDeck(setup);
}

void InGameUISeam::ResetZavoStatus() {
  if (Slots().resetZavoStatus) Slots().resetZavoStatus();
}

}  // namespace nerolu
