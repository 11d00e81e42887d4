/*
 * Registers the four sort-filter controls with the component registry, each with a filler that
 * copies its template fields. Object links are kept as paths, to be resolved later from the
 * control itself. A field left out of the template leaves its link unset, which the controls
 * tolerate by skipping that part.
 */
#include "game/ui/sortfilter/SortFilterComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "game/ui/controls/text/UIText.h"
#include "game/ui/sortfilter/controls/SortFilterControls.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/control/Slider.h"

namespace nerolu {

namespace {

// Ignores an absent key or a value that is not a string, leaving the link untouched.
template <class T>
void FilterLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

}  // namespace

void SortFilterComponentRegistry::RegisterAll() {
  using plat::ComponentRegistry;
  ComponentRegistry::Register<UISortDisplayButton>("UISortDisplayButton", [](UISortDisplayButton& c, const nlohmann::json& j) {
    FilterLink(j, "selectLanguageText", c.selectLanguageText);
    FilterLink(j, "radioButtonObject", c.radioButtonObject);
  });
  ComponentRegistry::Register<UISelectButton>("UISelectButton", [](UISelectButton& c, const nlohmann::json& j) {
    FilterLink(j, "uiFilterButtonGroup", c.uiFilterButtonGroup);
    FilterLink(j, "selectedFilterImage", c.selectedFilterImage);
    FilterLink(j, "notSelectedFilterImage", c.notSelectedFilterImage);
    FilterLink(j, "urlImage", c.urlImage);
    FilterLink(j, "imageObject", c.imageObject);
  });
  ComponentRegistry::Register<UIFilterButtonGroup>("UIFilterButtonGroup", [](UIFilterButtonGroup& c, const nlohmann::json& j) {
    // Each string in the array becomes one link, in order; other values are skipped without
    // leaving a gap. ["a", 3, "b"] gives two links, with "b" at index 1.
    if (const auto it = j.find("filterBtnGroup"); it != j.end() && it->is_array())
      for (const auto& path : *it)
        if (path.is_string()) c.filterBtnGroup.emplace_back().SetPath(path.get<std::string>());
    FilterLink(j, "parentObject", c.parentObject);
    FilterLink(j, "buttonTemplate", c.buttonTemplate);
  });
  ComponentRegistry::Register<UIFilterSlider>("UIFilterSlider", [](UIFilterSlider& c, const nlohmann::json& j) {
    // Missing means false, the mint slider. UIFilterSlider::Initialize reads the flag to decide
    // which half to hide. A value that is present but not a boolean makes json::value throw.
    c.isAvailabilitySlider = j.value("isAvailabilitySlider", false);
    FilterLink(j, "availabilityFilterSlider", c.availabilityFilterSlider);
    FilterLink(j, "mintFilterSlider", c.mintFilterSlider);
    FilterLink(j, "availabilitySlider", c.availabilitySlider);
    FilterLink(j, "mintTopSlider", c.mintTopSlider);
    FilterLink(j, "mintBottomSlider", c.mintBottomSlider);
    FilterLink(j, "mintSliderFillImage", c.mintSliderFillImage);
  });
}

}  // namespace nerolu
