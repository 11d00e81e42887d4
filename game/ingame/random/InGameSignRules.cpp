/*
 * Makes the sign and seagull decisions as plain functions that keep no state: the caller passes in
 * the situation, and chance enters only through the draws object. DecideHitSignStep chooses what
 * happens to a cell, and DecideRealHitSign gives the form of a real sign. For seagulls, the caller
 * counts hits with IsSeagullNearHit and hands the count to DecideSeagullDraw.
 */
#include "game/ingame/random/InGameSignRules.h"

#include <algorithm>

namespace nerolu {

bool IsHitSignCheckedAction(InGameTackleActionKind action) noexcept {
  return action == InGameTackleActionKind::WaitZavo || action == InGameTackleActionKind::ZavoPick ||
         action == InGameTackleActionKind::MissTap;
}

InGameHitSignStep DecideHitSignStep(const InGameHitSignCell& cell, const InGameHitSignRates& rates,
                                    InGameSignDraws& draws) {
  if (!IsHitSignCheckedAction(cell.TackleAction)) return InGameHitSignStep::None;
  // Each window includes its upper end, so exactly 20.0 falls in the one-in-two window and 10.0 in
  // the certain one. A hit more than 30 s ahead, or one whose time is reached or past, matches
  // none and falls through to the fake-sign rules.
  if (cell.HitRemainSec) {
    const double t = *cell.HitRemainSec;
    if (t > 20.0 && t <= 30.0) return cell.IsExistZavo ? InGameHitSignStep::ClearShadow : InGameHitSignStep::None;
    if (t > 10.0 && t <= 20.0) return draws.Half() == 1 ? InGameHitSignStep::ShowReal : InGameHitSignStep::None;
    if (t > 0.0 && t <= 10.0) return InGameHitSignStep::ShowReal;
  }
  // Fake signs neither start nor end during a miss tap.
  if (cell.TackleAction == InGameTackleActionKind::MissTap) return InGameHitSignStep::None;
  if (cell.State == InGameHitSignState::StartGame) return InGameHitSignStep::None;
  // One number serves both shadow thresholds, so the pick test cuts into the finish range. With a
  // pick rate of 10, shadow rate 30 and end rate 20, a 5 picks, a 35 finishes and a 60 changes
  // nothing.
  const float r = draws.Percent();
  switch (cell.State) {
    case InGameHitSignState::NoSign:
      return r < rates.ZavoShadowRate ? InGameHitSignStep::ShowFake : InGameHitSignStep::None;
    case InGameHitSignState::ZavoShadow:
      if (r < rates.ZavoPickRate) return InGameHitSignStep::ToPick;
      return r < rates.ZavoShadowRate + rates.ZavoShadowEndRate ? InGameHitSignStep::Finish : InGameHitSignStep::None;
    case InGameHitSignState::ZavoPick:
      return r < rates.ZavoPickEndRate ? InGameHitSignStep::Finish : InGameHitSignStep::None;
    case InGameHitSignState::StartGame:
      break;
  }
  return InGameHitSignStep::None;
}

InGameRealHitSign DecideRealHitSign(InGameHitSignState state, InGameTackleActionKind action, double remainSec,
                                    float interval) noexcept {
  const bool waits = action == InGameTackleActionKind::WaitZavo || action == InGameTackleActionKind::MissTap;
  // With an interval of 5, a waiting cell shows a shadow at 10.5 s remaining, but a pick at
  // exactly 10.
  if (waits && remainSec > 2.0 * static_cast<double>(interval)) return InGameRealHitSign::Shadow;
  return state == InGameHitSignState::NoSign ? InGameRealHitSign::PickUnderTackle : InGameRealHitSign::Pick;
}

bool IsSeagullNearHit(double remainSec, float interval) noexcept {
  // There is no lower bound: a hit whose time has passed has a negative remainder and still counts
  // as near.
  return remainSec < 3.0 * static_cast<double>(interval);
}

InGameSeagullDraw DecideSeagullDraw(std::int32_t nearHits, const InGameSeagullRates& rates, InGameSignDraws& draws) {
  const float rate = nearHits >= 1 ? rates.HitZavoEntryRate : rates.NotHitZavoEntryRate;
  const auto a = static_cast<float>(draws.WholePercent());
  InGameSeagullDraw draw;
  draw.Entry = a < rate;
  // The same number is tested twice and the cap is the entry rate, so a crossing implies an entry.
  // With 2 near hits and a rate of 30, 15 gives both, 25 only the entry, 30 neither. With no near
  // hits the threshold is at most 0, so nothing crosses.
  draw.Cross = a < std::min(10.0f * static_cast<float>(nearHits), rate);
  return draw;
}

}  // namespace nerolu
