#pragma once
// Registers the sort-filter controls with plat::ComponentRegistry (links are paths from the
// control's object; the dialogs themselves register with the game's dialog views):
//   "UISortDisplayButton" {"selectLanguageText", "radioButtonObject"}
//   "UISelectButton" {"uiFilterButtonGroup", "selectedFilterImage", "notSelectedFilterImage",
//                     "urlImage", "imageObject"}
//   "UIFilterButtonGroup" {"filterBtnGroup": [..], "parentObject", "buttonTemplate" (an
//                     inactive template object)}
//   "UIFilterSlider" {"isAvailabilitySlider", "availabilityFilterSlider", "mintFilterSlider",
//                     "availabilitySlider", "mintTopSlider", "mintBottomSlider",
//                     "mintSliderFillImage"}
// A sort option's and a select button's own Button (on the same object) is its click.

namespace nerolu {

class SortFilterComponentRegistry {
 public:
  static void RegisterAll();
};

}  // namespace nerolu
