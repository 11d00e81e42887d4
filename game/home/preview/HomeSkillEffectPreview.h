#pragma once
// HomeSkillEffectPreview: the six skill effects that reach the selected deck cell from the
// tackles and items of the deck an edit would produce, worked out on the client without a
// server call. Each effect adds with the diminishing rule current + (1 - current/100) x value
// in 32-bit floats, so the order of the cells does not matter and values below 100 never
// reach 100; the shown values are clamped to 50 and rounded (2 decimals below 10, else 1,
// midpoints away from zero). Tackles and items are found through an id-keyed index of the
// services' cached lists (HomePreviewLookup), rebuilt only when a list changed.
// Pure functions over plain values; main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

struct Item;
struct Tackle;
struct ItemEntity;
struct ItemEntityList;
struct TackleEntity;
struct TackleEntityList;

/// One deck cell as the edit would leave it.
struct PreviewDeckCell {
  std::int32_t Position = 0;
  ::nerolu::LandId LandId;
  ::nerolu::TackleId TackleId;
  ::nerolu::ItemId ItemId;

  [[nodiscard]] bool HasLand() const { return LandId.IsValid(); }
  [[nodiscard]] bool HasTackle() const { return TackleId.IsValid(); }
  [[nodiscard]] bool HasItem() const { return ItemId.IsValid(); }
};

/// The effect sums; LineBoost and RodBoost are carried but never added to or shown.
struct SkillEffectPreviewInfo {
  float Bonus = 0;
  float AutoRepair = 0;
  float LineBoost = 0;
  float LureBoost = 0;
  float ReelBoost = 0;
  float Revival = 0;
  float RodBoost = 0;
  float Shield = 0;

  friend bool operator==(const SkillEffectPreviewInfo&, const SkillEffectPreviewInfo&) = default;
};

/// The upper bound of every shown value.
inline constexpr float SkillEffectPreviewMaxValue = 50.0f;

/// The id-keyed index of the tackle and item lists that a preview looks its cells up in:
/// one map per list from id to its first entry (as the services' own lookups answer), not a
/// scan per cell. Refresh rebuilds a list's map only when the list object or its length
/// changed since it was built, or a lookup found the map stale (an entry replaced in place
/// by another id); a hit reads the list's current record at the mapped place, so a record
/// stored over in place is seen at once.
class HomePreviewLookup {
 public:
  [[nodiscard]] static HomePreviewLookup Build(const TackleEntityList* tackles, const ItemEntityList* items);
  void Refresh(const TackleEntityList* tackles, const ItemEntityList* items);
  /// Null when the list has no such tackle (or item).
  [[nodiscard]] const Tackle* FindTackle(const TackleId& id) const;
  [[nodiscard]] const Item* FindItem(const ItemId& id) const;

  template <class Entity>
  struct Index {
    std::shared_ptr<std::vector<Entity>> list;  // kept, so that its address is not reused
    std::size_t size = 0;
    std::unordered_map<std::string, std::size_t> at;
    mutable bool stale = false;
  };

 private:
  Index<TackleEntity> tackles_;
  Index<ItemEntity> items_;
};

class HomeSkillEffectPreview {
 public:
  using LureTypeResolver = std::function<ELureType(std::int32_t)>;

  /// (current / -100 + 1) x value + current, in 32-bit floats.
  [[nodiscard]] static float ApplyDiminishingSkillAddition(float current, float value);
  /// The field of the effect type through the diminishing rule; other types leave info as it is.
  [[nodiscard]] static SkillEffectPreviewInfo AddTackleSkillEffectPreview(SkillEffectPreviewInfo info,
                                                                         ETackleSkillEffectType type, float value);
  [[nodiscard]] static SkillEffectPreviewInfo AddItemSkillEffectPreview(SkillEffectPreviewInfo info,
                                                                       EItemSkillEffectType type, float value);
  /// The six shown fields capped at 50; no lower bound.
  [[nodiscard]] static SkillEffectPreviewInfo ClampSkillEffectPreviewInfo(SkillEffectPreviewInfo info);
  [[nodiscard]] static SkillEffectPreviewInfo RoundSkillEffectPreviewDisplayValues(SkillEffectPreviewInfo info);
  /// Widened to double; 2 decimals below a magnitude of 10, else 1; midpoints away from zero.
  [[nodiscard]] static float RoundSkillEffectPreviewDisplayValue(float value);
  /// A skill value text as a 32-bit float; absent for a null, empty or non-numeric text
  /// (and for infinities and NaN), so such a skill counts as having no value.
  [[nodiscard]] static std::optional<float> ParseSkillValue(const std::optional<std::string>& text);

  static void SetPreviewDeckCellTackleId(std::vector<PreviewDeckCell>& cells, std::int32_t position,
                                         const TackleId& tackleId);
  static void SetPreviewDeckCellItemId(std::vector<PreviewDeckCell>& cells, std::int32_t position,
                                       const ItemId& itemId);
  /// Positions of the cells with a land and a tackle, in list order.
  [[nodiscard]] static std::vector<std::int32_t> GetActiveTacklePositionsFromPreview(
      const std::vector<PreviewDeckCell>& cells);
  /// Position -> the lure type of its tackle (BUG when the tackle is not cached or the
  /// position has none); a later cell with the same position wins.
  [[nodiscard]] static LureTypeResolver CreatePreviewLureTypeResolver(const std::vector<PreviewDeckCell>& cells,
                                                                      const HomePreviewLookup& lookup);
  /// The clamped and rounded sums reaching `target` from every cell with a land and a
  /// cached tackle (a tackle skill needs level >= 1, an item skill only a value).
  [[nodiscard]] static SkillEffectPreviewInfo Calculate(const std::vector<PreviewDeckCell>& cells, std::int32_t target,
                                                        const HomePreviewLookup& lookup);
};

}  // namespace nerolu
