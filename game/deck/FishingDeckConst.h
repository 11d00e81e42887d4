#pragma once
// FishingDeckConst: the deck's event ids, the parameter key of their position, the cell
// material keys and the fixed values. The long-touch id hashes its constant's own name
// (ending in ID); the other two hash the event names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/core/util/Kiv.h"

namespace nerolu {

/// The animations of a tackle's skeleton; each is played by its member's name.
enum class TackleAnimKind : std::int32_t {
  a = 0,
  bad = 1,
  buff = 2,
  buff2 = 3,
  fight1 = 4,
  fight2 = 5,
  finish = 6,
  hit = 7,
  hooking = 8,
  idle1 = 9,
  idle2 = 10,
  SaoBreak = 11,
  SaoRevival = 12,
  thumbnail = 13,
  thumbnail2 = 14,
  thumbnail3 = 15,
};

inline constexpr std::array<std::string_view, 16> TackleAnimKindNames{
    "a",     "bad",      "buff",  "buff2",   "fight1",   "fight2",     "finish",    "hit",
    "hooking", "idle1", "idle2", "SaoBreak", "SaoRevival", "thumbnail", "thumbnail2", "thumbnail3"};

/// The animation name of `kind` (empty for a number that is no member).
[[nodiscard]] constexpr std::string_view TackleAnimKindName(TackleAnimKind kind) noexcept {
  const auto index = static_cast<std::size_t>(kind);
  return index < TackleAnimKindNames.size() ? TackleAnimKindNames[index] : std::string_view();
}

/// The member named `name`; `a` for a name that is none of them.
[[nodiscard]] constexpr TackleAnimKind TackleAnimKindFromName(std::string_view name) noexcept {
  for (std::size_t i = 0; i < TackleAnimKindNames.size(); ++i) {
    if (TackleAnimKindNames[i] == name) return static_cast<TackleAnimKind>(i);
  }
  return TackleAnimKind::a;
}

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
