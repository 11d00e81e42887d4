#pragma once
// InGameLatestPollingResult: every hit the game server announced in one fishing game, in
// announcement order, and the queries through which the systems follow each hit from
// pending (announced, hit time ahead) through biting (IsHit) to used up (IsExpires).
//
// The store holds at most Capacity records and is never grown or emptied during a game:
// an id is stored once (a repeat in a later poll is skipped), a hit beyond the capacity
// or on no deck cell (position outside 1..16) is dropped with a log line and its id is
// not recorded. Used records are 0 .. GetHitNum() - 1, scanned in index order. The
// queries that compare with "now" take it as an argument (the forms without it read
// DateTime::UtcNow once per call); none of them allocates. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/ingame/state/InGameHitSignEffectParameter.h"
#include "game/ingame/state/InGameHitZavoData.h"

namespace nerolu {

/// A hit id with the index of its record; an empty id and -1 for none. The id views the
/// record's text and stays valid while the record is unchanged.
struct InGameHitIdAndIndex {
  std::string_view HitId;
  std::int32_t Index = -1;
};

class InGameLatestPollingResult {
 public:
  /// The most records one game keeps.
  static constexpr std::int32_t Capacity = 512;

  /// Count to 0; makes the records when there are none and clears every record's id,
  /// IsHit and IsExpires. The id sets stay. Called once by the start command, before the game's first hits.
  void Reset();
  /// Stores a hit unless its id was stored before. Returns whether it was stored; a hit
  /// beyond Capacity, with an empty id or a position outside 1..16 is dropped and logged.
  bool AddHitZavoData(DeckPosition position, const plat::DateTime& expiresTime, const plat::DateTime& hitTime,
                      const std::string& hitId, EZavoType zavoType, bool tackleBroken, bool tackleRevived,
                      const std::string& lineBreakRate, std::int32_t currentWhaleHitWeight);

  /// The first of all records with this id (ordinal); an all-default record when none
  /// has or the id is empty.
  [[nodiscard]] const InGameHitZavoData& GetZavoData(std::string_view hitId) const noexcept;
  /// The index of the first used record with this id; -1 for an empty id or none.
  [[nodiscard]] std::int32_t FindHitZavoArrayIndexByHitId(std::string_view hitId) const noexcept;
  /// Marks record [index] used up; an index outside the used records is ignored.
  void SetExpires(std::int32_t index) noexcept;
  /// The hit to catch on a cell: the last biting record whose window is open, else the
  /// first one still to come; an empty id and -1 when there is neither.
  [[nodiscard]] InGameHitIdAndIndex GetHitId(DeckPosition position, const plat::DateTime& now) const noexcept;
  [[nodiscard]] InGameHitIdAndIndex GetHitId(DeckPosition position) const;
  /// The id of used record [index]; empty outside the used records.
  [[nodiscard]] std::string_view GetHitIdForZavoDataArrayIndex(std::int32_t index) const noexcept;
  /// The number of used records.
  [[nodiscard]] std::int32_t GetHitNum() const noexcept { return hitFinishCount_; }
  /// The number of ids stored in this game (0 before the first hit).
  [[nodiscard]] std::int32_t HitFinishCount() const noexcept { return static_cast<std::int32_t>(hitIdHashSet_.size()); }
  [[nodiscard]] const std::unordered_set<std::string>& HitIdHashSet() const noexcept { return hitIdHashSet_; }
  /// Whether the biting hit `activeHitId` on the cell has run out of its window (at
  /// `now`); such a record is marked used up. False for an empty id.
  bool IsExpiresTime(DeckPosition position, std::string_view activeHitId, const plat::DateTime& now) noexcept;
  bool IsExpiresTime(DeckPosition position, std::string_view activeHitId);
  /// The first unused record of the cell whose hit time has come and whose bite has not
  /// started; -1 when none.
  [[nodiscard]] std::int32_t GetHitFinishPositionIndex(DeckPosition position, const plat::DateTime& now) const noexcept;
  [[nodiscard]] std::int32_t GetHitFinishPositionIndex(DeckPosition position) const;
  /// Starts the bite of record [index]: IsHit, hit time the maximum date-time, id checked.
  void SetDisableHitFinish(std::int32_t index);
  /// Announced, still to come and not cancelled.
  [[nodiscard]] static bool IsRowActiveForHitTimeAdvisory(const InGameHitZavoData& record) noexcept;
  /// For each used record in index order that passes IsRowActiveForHitTimeAdvisory, its
  /// cell, zavo type and hit time: the hits the signs and seagulls look ahead to.
  [[nodiscard]] std::vector<InGameHitSignEffectParameter> GetHitSignEffectDataArray() const;
  /// Among the cell's records that pass IsRowActiveForHitTimeAdvisory with a hit time
  /// after `now`, the one that bites first (the lowest index among equal times); -1 when none.
  [[nodiscard]] std::int32_t FindPendingHitZavoIndexBeforeHitTimeForDeck(DeckPosition position,
                                                                        const plat::DateTime& now) const noexcept;
  [[nodiscard]] std::int32_t FindPendingHitZavoIndexBeforeHitTimeForDeck(DeckPosition position) const;

  /// The records (Capacity of them once Reset ran; none before).
  [[nodiscard]] const std::vector<InGameHitZavoData>& Records() const noexcept { return hitZavoDataArray_; }

 private:
  [[nodiscard]] bool IsUsed(std::int32_t index) const noexcept { return index >= 0 && index < hitFinishCount_; }

  std::unordered_set<std::string> hitIdHashSet_;
  std::unordered_set<std::string> hitCheckedIdHashSet_;
  std::int32_t hitFinishCount_ = 0;
  std::vector<InGameHitZavoData> hitZavoDataArray_;
};

}  // namespace nerolu
