#pragma once
// The decisions of the hit signs and the random seagulls, apart from the machines and
// views they drive, so that they can be checked against a model and under scripted draws.
//
// Hit signs, per cell and check: a pending hit 20-30 s ahead clears a shown shadow (and
// nothing else; a fake pick's tackle action keeps running), 10-20 s ahead shows the real
// sign on one draw in two, 0-10 s ahead shows it for certain; otherwise a cell whose tackle
// waits or picks draws once in [0, 100]: NoSign -> fake shadow below the shadow rate;
// ZavoShadow -> pick below the pick rate, else end below shadow rate + shadow end rate
// (the design's threshold, kept as it is); ZavoPick -> end below the pick end rate.
//
// Seagulls, per draw: n hits are near when less than 3 intervals ahead; the entry rate is
// the hit rate when n >= 1, else the no-hit rate; one draw a in [0, 100) enters when
// a < rate and crosses when a < min(10 n, rate).

#include <cstdint>
#include <optional>

#include "game/app/asset/AssetKinds.h"
#include "game/ingame/random/InGameSignDraws.h"

namespace nerolu {

/// The states of a cell's hit-sign machine.
enum class InGameHitSignState : std::int32_t { StartGame = 0, NoSign = 1, ZavoShadow = 2, ZavoPick = 3 };

/// What one check does on one cell.
enum class InGameHitSignStep : std::int32_t {
  None = 0,
  /// Hide the shown shadow with its fade and go to NoSign (a hit 20-30 s ahead).
  ClearShadow = 1,
  /// Show the real sign of the pending hit (see DecideRealHitSign).
  ShowReal = 2,
  /// Start a fake shadow of a drawn zavo type.
  ShowFake = 3,
  /// Turn the shadow into a pick.
  ToPick = 4,
  /// End the sign and return the tackle to waiting.
  Finish = 5,
};

/// How a real sign shows.
enum class InGameRealHitSign : std::int32_t {
  /// A shadow: the tackle waits and more than two intervals remain.
  Shadow = 0,
  /// A pick; the shadow first fades in under the tackle (the cell showed nothing).
  PickUnderTackle = 1,
  /// A pick over the shadow already shown.
  Pick = 2,
};

struct InGameHitSignRates {
  float Interval = 0.0f;
  float ZavoShadowRate = 0.0f;
  float ZavoShadowEndRate = 0.0f;
  float ZavoPickRate = 0.0f;
  float ZavoPickEndRate = 0.0f;
};

/// One cell as a check sees it.
struct InGameHitSignCell {
  InGameHitSignState State = InGameHitSignState::StartGame;
  InGameTackleActionKind TackleAction = InGameTackleActionKind::WaitZavo;
  bool IsExistZavo = false;
  /// Seconds until the cell's first pending hit bites; none without one.
  std::optional<double> HitRemainSec;
};

/// The tackle actions during which a cell takes part in a check at all.
[[nodiscard]] bool IsHitSignCheckedAction(InGameTackleActionKind action) noexcept;
/// The step of one cell in one check; draws at most once, from `draws`.
[[nodiscard]] InGameHitSignStep DecideHitSignStep(const InGameHitSignCell& cell, const InGameHitSignRates& rates,
                                                  InGameSignDraws& draws);
/// How a real sign `remainSec` before its bite shows on the cell.
[[nodiscard]] InGameRealHitSign DecideRealHitSign(InGameHitSignState state, InGameTackleActionKind action,
                                                  double remainSec, float interval) noexcept;

struct InGameSeagullRates {
  float Interval = 0.0f;
  float HitZavoEntryRate = 0.0f;
  float NotHitZavoEntryRate = 0.0f;
};

struct InGameSeagullDraw {
  bool Entry = false;
  bool Cross = false;
  friend bool operator==(const InGameSeagullDraw&, const InGameSeagullDraw&) = default;
};

/// Whether a hit `remainSec` ahead counts as near for the seagulls.
[[nodiscard]] bool IsSeagullNearHit(double remainSec, float interval) noexcept;
/// One seagull draw with `nearHits` near hits; takes exactly one draw.
[[nodiscard]] InGameSeagullDraw DecideSeagullDraw(std::int32_t nearHits, const InGameSeagullRates& rates,
                                                  InGameSignDraws& draws);

}  // namespace nerolu
