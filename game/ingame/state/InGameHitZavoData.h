#pragma once
// InGameHitZavoData: one hit that the game server announced into a fishing game: where
// and when a zavo bites, until when it may be tapped, and what the server already
// decided about it. IsHit marks a bite that has started on the client, IsExpires a hit
// that is used up (a catch was asked for, its window ran out, or a miss tap cancelled it).

#include <cstdint>
#include <string>

#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"
#include "platform/time/DateTime.h"

namespace nerolu {

struct InGameHitZavoData {
  ::nerolu::DeckPosition DeckPosition;
  plat::DateTime ExpiresTime;
  /// The maximum date-time once the bite has started.
  plat::DateTime HitTime;
  /// The server's id; empty for none.
  std::string HitId;
  bool IsHit = false;
  bool IsExpires = false;
  EZavoType ZavoType = EZavoType::S;
  bool IsTackleBroken = false;
  bool IsTackleRevived = false;
  /// A percentage as the server's text; the cell shows 100 minus it as the success rate.
  std::string LineBreakRate;
  std::int32_t CurrentWhaleHitWeight = 0;
  /// The tap window: ExpiresTime - HitTime in seconds, as announced.
  double OriginalGraceSeconds = 0;

  /// The tap window has closed (at `now`) and the hit is on `position`.
  [[nodiscard]] bool IsExpiresTime(::nerolu::DeckPosition position, const plat::DateTime& now) const noexcept {
    return ExpiresTime <= now && DeckPosition == position;
  }
  [[nodiscard]] bool IsExpiresTime(::nerolu::DeckPosition position) const {
    return IsExpiresTime(position, plat::DateTime::UtcNow());
  }
  /// The hit time has come (at `now`) and the hit is on `position`.
  [[nodiscard]] bool IsHitFinish(::nerolu::DeckPosition position, const plat::DateTime& now) const noexcept {
    return HitTime <= now && DeckPosition == position;
  }
  [[nodiscard]] bool IsHitFinish(::nerolu::DeckPosition position) const {
    return IsHitFinish(position, plat::DateTime::UtcNow());
  }
  /// HitId when the hit is on `position`, else empty.
  [[nodiscard]] std::string GetHitId(::nerolu::DeckPosition position) const {
    return DeckPosition == position ? HitId : std::string();
  }
};

}  // namespace nerolu
