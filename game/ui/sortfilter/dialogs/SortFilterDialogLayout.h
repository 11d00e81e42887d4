#pragma once
// SortFilterDialogLayout: how one of the nine sort-filter dialogs is made up, the data that
// UISortFilterDialogBase runs its shared steps over.

#include <cstdint>
#include <vector>

namespace nerolu {

/// One information button's pop-up.
struct SortFilterPopupLayout {
  const char* field;    // the layout field of the pop-up
  const char* key;      // its text's key in the "HelpString" table
  const char* handler;  // the information button's handler
  /// Subtracted from the pop-up's height when it enlarges the filter page; -1: it does not.
  std::int32_t overlap = -1;
  /// Shows the inline icons of reelLureIconSpriteAsset.
  bool usesIconSet = false;
};

/// What one sort-filter dialog shows: its sort half, sliders, information pop-ups with
/// their filter-page overlaps, and its check-box and decision rules.
struct SortFilterDialogLayout {
  /// Tabs, sort options and a sort key.
  bool hasSort = true;
  bool hasMintSlider = false;
  bool hasAvailabilitySlider = false;
  /// Shows the view model's selection on each opening (the market twin keeps its controls).
  bool showsSelection = true;
  /// The check box stores IsSaveFilter at once.
  bool checkBoxStoresAtOnce = true;
  /// The decision stores IsSaveFilter.
  bool decisionStoresSaveFilter = true;
  /// Group 0's buttons are made from the view model's zavo (items or recipe materials).
  bool buildsZavoButtons = false;
  /// The filter page's height without a tall pop-up (0: the layout's).
  std::int32_t defaultScrollAreaHeight = 0;
  std::vector<SortFilterPopupLayout> popups = {};
  /// The tap-outside handler that restores the filter page; empty: none.
  const char* outClickHandler = "";
};

}  // namespace nerolu
