#pragma once
// FishingDeckConst: the deck's event ids, the parameter key of their position, the cell
// material keys and the fixed values. The long-touch id hashes its constant's own name
// (ending in ID); the other two hash the event names.

#include <cstdint>

#include "framework/core/util/Kiv.h"

namespace nerolu {

/// The tackle animations of a cell's tackle part, by their numbers.
enum class TackleAnimKind : std::int32_t {
  idle2 = 10,
  SaoBreak = 11,
  thumbnail3 = 15,
};

struct FishingDeckConst {
  static constexpr std::int64_t LongToucheDeckCellEventID = kiv::Kiv::H("LongToucheDeckCellEventID");
  static constexpr std::int64_t ToucheDeckCellEventID = kiv::Kiv::H("ToucheDeckCellEvent");
  static constexpr std::int64_t AddDeckCellEventID = kiv::Kiv::H("AddDeckCellEvent");
  /// Key of the 32-bit integer position parameter of the three events.
  static constexpr std::int64_t EventParameterCellPosition = kiv::Kiv::H("deckPosition");
  /// The attribute every deck event carries.
  static constexpr std::int64_t EventAtt = kiv::Kiv::H("FishingDeckService");

  static constexpr std::int64_t CellMaterialKeyOutGameDefault = kiv::Kiv::H("OutGameDefault");
  static constexpr std::int64_t CellMaterialKeyLandSpriteSelected = kiv::Kiv::H("LandSpriteSelected");
  static constexpr std::int64_t CellMaterialKeyTackleSpineDefault = kiv::Kiv::H("TackleSpineDefault");
  static constexpr std::int64_t CellMaterialKeyTackleSpineSelected = kiv::Kiv::H("TackleSpineSelected");
  static constexpr std::int64_t CellMaterialKeyTackleSpriteDefault = kiv::Kiv::H("TackleSpriteDefault");
  static constexpr std::int64_t CellMaterialKeyTackleBreakSprite = kiv::Kiv::H("TackleBreakSprite");

  static constexpr std::int32_t InGameBgWaveMaxPos = 15;
  static constexpr TackleAnimKind DefaultTackleAnimation = TackleAnimKind::idle2;
  static constexpr TackleAnimKind BreakTackleAnimation = TackleAnimKind::SaoBreak;
  static constexpr TackleAnimKind TackleThumbnail3Animation = TackleAnimKind::thumbnail3;
};

}  // namespace nerolu
