/*
 * Keeps the announced hits in a fixed array whose used part grows from the front, and moves each
 * hit through its life by flags instead of removing it. AddHitZavoData appends,
 * GetHitFinishPositionIndex finds a hit that is due, SetDisableHitFinish starts its bite, and
 * IsExpiresTime or SetExpires uses it up. An index therefore keeps naming the same hit until
 * Reset. One id set blocks repeated announcements, the other a second start of the same bite.
 */
#include "game/ingame/state/InGameLatestPollingResult.h"

#include "framework/core/log/KivLog.h"
#include "framework/core/log/KivLogTag.h"

namespace nerolu {

namespace {
// GetZavoData returns a reference, so its answer for "none" needs an object that outlives the
// call.
const InGameHitZavoData kNoHitZavoData{};
}  // namespace

void InGameLatestPollingResult::Reset() {
  hitFinishCount_ = 0;
  if (hitZavoDataArray_.empty()) hitZavoDataArray_.resize(Capacity);
  // AddHitZavoData does not write the two flags, so without this loop a reused slot could start
  // out as biting or used up. The other fields keep old values until a new hit overwrites them.
  for (InGameHitZavoData& record : hitZavoDataArray_) {
    record.HitId.clear();
    record.IsHit = false;
    record.IsExpires = false;
  }
}

bool InGameLatestPollingResult::AddHitZavoData(DeckPosition position, const plat::DateTime& expiresTime,
                                               const plat::DateTime& hitTime, const std::string& hitId,
                                               EZavoType zavoType, bool tackleBroken, bool tackleRevived,
                                               const std::string& lineBreakRate,
                                               std::int32_t currentWhaleHitWeight) {
  if (hitId.empty()) {
    kiv::KivLog::WarningLog("a hit without an id was dropped", kiv::KivLogTag::ProjectLogTagHash);
    return false;
  }
  // Reset leaves this set alone, so an id stored before a Reset is still refused after it.
  if (hitIdHashSet_.contains(hitId)) return false;
  if (position.Value < 1 || position.Value > 16) {
    kiv::KivLog::WarningLog([&] { return "the hit " + hitId + " on position " + std::to_string(position.Value) +
                                         " (no deck cell) was dropped"; },
                            kiv::KivLogTag::ProjectLogTagHash);
    return false;
  }
  if (hitZavoDataArray_.empty()) hitZavoDataArray_.resize(Capacity);
  // The count is also the next free index: 511 is the last slot, and a count of 512 means full.
  // Used-up hits free no room. The id is recorded only after this check, so a dropped hit that is
  // announced again is checked and logged again.
  if (hitFinishCount_ >= Capacity) {
    kiv::KivLog::WarningLog([&] { return "the hit " + hitId + " was dropped: the game holds " +
                                         std::to_string(Capacity) + " hits already"; },
                            kiv::KivLogTag::ProjectLogTagHash);
    return false;
  }
  // Reserving once for the full capacity keeps later inserts from rehashing the set.
  if (hitIdHashSet_.empty()) hitIdHashSet_.reserve(Capacity);
  hitIdHashSet_.insert(hitId);
  InGameHitZavoData& record = hitZavoDataArray_[static_cast<std::size_t>(hitFinishCount_)];
  record.DeckPosition = position;
  record.ExpiresTime = expiresTime;
  record.HitTime = hitTime;
  record.HitId = hitId;
  record.ZavoType = zavoType;
  record.IsTackleBroken = tackleBroken;
  record.IsTackleRevived = tackleRevived;
  record.LineBreakRate = lineBreakRate;
  record.CurrentWhaleHitWeight = currentWhaleHitWeight;
  // Taken now because SetDisableHitFinish later overwrites HitTime. A hit at 10:00:05 that expires
  // at 10:00:08 gives 3.0.
  record.OriginalGraceSeconds = (expiresTime - hitTime).TotalSeconds();
  ++hitFinishCount_;
  return true;
}

const InGameHitZavoData& InGameLatestPollingResult::GetZavoData(std::string_view hitId) const noexcept {
  if (hitId.empty()) return kNoHitZavoData;
  // This scans the unused slots too; their ids are empty, and the check above keeps an empty id
  // from matching them.
  for (const InGameHitZavoData& record : hitZavoDataArray_) {
    if (record.HitId == hitId) return record;
  }
  return kNoHitZavoData;
}

std::int32_t InGameLatestPollingResult::FindHitZavoArrayIndexByHitId(std::string_view hitId) const noexcept {
  if (hitId.empty()) return -1;
  for (std::int32_t i = 0; i < hitFinishCount_; ++i) {
    if (hitZavoDataArray_[static_cast<std::size_t>(i)].HitId == hitId) return i;
  }
  return -1;
}

void InGameLatestPollingResult::SetExpires(std::int32_t index) noexcept {
  if (IsUsed(index)) hitZavoDataArray_[static_cast<std::size_t>(index)].IsExpires = true;
}

InGameHitIdAndIndex InGameLatestPollingResult::GetHitId(DeckPosition position, const plat::DateTime& now) const noexcept {
  InGameHitIdAndIndex found;
  for (std::int32_t i = 0; i < hitFinishCount_; ++i) {
    const InGameHitZavoData& r = hitZavoDataArray_[static_cast<std::size_t>(i)];
    // No early return, so the last match wins: with open bites at 1 and 4, the result is 4. The
    // strict comparison is the counterpart of the record's IsExpiresTime, so a window that ends
    // exactly at `now` is closed in both.
    if (!r.IsExpires && r.DeckPosition == position && r.IsHit && r.ExpiresTime > now) found = {r.HitId, i};
  }
  if (found.Index >= 0) return found;
  // Reached only when no bite is open. The first match in announcement order is taken, whatever
  // its hit time; a due hit whose bite has not been started also counts.
  for (std::int32_t i = 0; i < hitFinishCount_; ++i) {
    const InGameHitZavoData& r = hitZavoDataArray_[static_cast<std::size_t>(i)];
    if (!r.IsExpires && r.DeckPosition == position && !r.IsHit && !r.HitId.empty()) return {r.HitId, i};
  }
  return {};
}

InGameHitIdAndIndex InGameLatestPollingResult::GetHitId(DeckPosition position) const {
  return GetHitId(position, plat::DateTime::UtcNow());
}

std::string_view InGameLatestPollingResult::GetHitIdForZavoDataArrayIndex(std::int32_t index) const noexcept {
  if (!IsUsed(index)) return {};
  return hitZavoDataArray_[static_cast<std::size_t>(index)].HitId;
}

bool InGameLatestPollingResult::IsExpiresTime(DeckPosition position, std::string_view activeHitId,
                                              const plat::DateTime& now) noexcept {
  if (activeHitId.empty()) return false;
  for (std::int32_t i = 0; i < hitFinishCount_; ++i) {
    InGameHitZavoData& r = hitZavoDataArray_[static_cast<std::size_t>(i)];
    // Answers true once per hit: the flag set below makes the next call skip the record, so a
    // caller must act on that one answer.
    if (!r.IsExpires && r.IsHit && r.HitId == activeHitId && r.IsExpiresTime(position, now)) {
      r.IsExpires = true;
      return true;
    }
  }
  return false;
}

bool InGameLatestPollingResult::IsExpiresTime(DeckPosition position, std::string_view activeHitId) {
  return IsExpiresTime(position, activeHitId, plat::DateTime::UtcNow());
}

std::int32_t InGameLatestPollingResult::GetHitFinishPositionIndex(DeckPosition position,
                                                                  const plat::DateTime& now) const noexcept {
  for (std::int32_t i = 0; i < hitFinishCount_; ++i) {
    const InGameHitZavoData& r = hitZavoDataArray_[static_cast<std::size_t>(i)];
    if (r.IsExpires || !r.IsHitFinish(position, now)) continue;
    // The set is keyed by id, so a bite that was started once is not reported again even if its
    // hit time were to read as due.
    if (hitCheckedIdHashSet_.empty() || !hitCheckedIdHashSet_.contains(r.HitId)) return i;
  }
  return -1;
}

std::int32_t InGameLatestPollingResult::GetHitFinishPositionIndex(DeckPosition position) const {
  return GetHitFinishPositionIndex(position, plat::DateTime::UtcNow());
}

void InGameLatestPollingResult::SetDisableHitFinish(std::int32_t index) {
  if (!IsUsed(index)) return;
  InGameHitZavoData& r = hitZavoDataArray_[static_cast<std::size_t>(index)];
  r.IsHit = true;
  // No `now` reaches this value in practice, so the hit stops being due and drops out of the
  // look-ahead queries. ExpiresTime is left as it is, so the tap window still closes on time.
  r.HitTime = plat::DateTime::MaxValue();
  if (hitCheckedIdHashSet_.empty()) hitCheckedIdHashSet_.reserve(Capacity);
  hitCheckedIdHashSet_.insert(r.HitId);
}

// Compares nothing with the current time: a hit that is already due still passes until its bite is
// started.
bool InGameLatestPollingResult::IsRowActiveForHitTimeAdvisory(const InGameHitZavoData& record) noexcept {
  return !record.IsExpires && !record.IsHit && !record.HitId.empty() && record.HitTime != plat::DateTime::MaxValue();
}

std::vector<InGameHitSignEffectParameter> InGameLatestPollingResult::GetHitSignEffectDataArray() const {
  std::vector<InGameHitSignEffectParameter> hits;
  for (std::int32_t i = 0; i < hitFinishCount_ && i < static_cast<std::int32_t>(hitZavoDataArray_.size()); ++i) {
    const InGameHitZavoData& r = hitZavoDataArray_[static_cast<std::size_t>(i)];
    if (IsRowActiveForHitTimeAdvisory(r)) hits.emplace_back(r.DeckPosition, r.ZavoType, r.HitTime);
  }
  return hits;
}

std::int32_t InGameLatestPollingResult::FindPendingHitZavoIndexBeforeHitTimeForDeck(
    DeckPosition position, const plat::DateTime& now) const noexcept {
  std::int32_t best = -1;
  for (std::int32_t i = 0; i < hitFinishCount_; ++i) {
    const InGameHitZavoData& r = hitZavoDataArray_[static_cast<std::size_t>(i)];
    if (!IsRowActiveForHitTimeAdvisory(r) || r.DeckPosition != position || r.HitTime <= now) continue;
    // The strict comparison keeps the lower index on a tie: pending hits in 12, 9 and 9 seconds at
    // indices 0, 1 and 2 give 1.
    if (best < 0 || r.HitTime < hitZavoDataArray_[static_cast<std::size_t>(best)].HitTime) best = i;
  }
  return best;
}

std::int32_t InGameLatestPollingResult::FindPendingHitZavoIndexBeforeHitTimeForDeck(DeckPosition position) const {
  return FindPendingHitZavoIndexBeforeHitTimeForDeck(position, plat::DateTime::UtcNow());
}

}  // namespace nerolu
