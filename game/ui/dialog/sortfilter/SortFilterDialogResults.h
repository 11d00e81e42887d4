/*
 * Gives each sort-filter dialog its own result type with one Decision constant. The values come
 * from the same string at compile time, so all nine are equal: the number tells that a decision
 * was made, not which dialog made it.
 */
#pragma once
// The results the nine sort-filter dialogs (game/ui/sortfilter/dialogs) close with.

#include <cstdint>

#include "framework/core/util/Kiv.h"

namespace nerolu {

// Compare a close result with the struct of the dialog that was opened; only the shared string
// keeps the nine values equal.
struct UISortFilterTackleListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterZavoListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterMarketTackleListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterOtherListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterTokenCraftListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterTackleBoxListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterItemCraftListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterAvatarCraftListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterLandListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
