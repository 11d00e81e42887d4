#pragma once
// UISortFilterDialogBase: what the nine sort-filter dialogs share. A dialog shows its view
// model's selection (every control reset first, so that what it shows depends only on the
// view model), lets the player change it and writes it back on decision; cancel gathers
// nothing. Each dialog describes itself by a SortFilterDialogLayout (its sort half, slider,
// help pop-ups, filter-page heights and check-box rule) and hands the base a view of its
// view model's fields by group position (SortFilterModelView).
//
// Layout data (paths from the dialog's object, besides the dialog base's): "sortFilterTab",
// "sortArea", "filterArea", "sortDisplayButtons" [..], "touchGuard", "filterButtonGroups"
// [..], "filterSlider", "scrollAreaBgRect", "scrollAreaRect", "checkBoxSelectedImage",
// "touchGuardOverlay", one path per help pop-up under the layout's field name
// ("lureHelpPopup", ...), "reelLureIconSpriteAsset" (a name) and "buttons": {handler name:
// button path}, binding a button's click to a handler: "OnClickReset", "OnClickCheckBox",
// "OnSelectSort" and "OnSelectFilter" (the two tabs), the layout's pop-up handlers and its
// tap-outside handler. The decision button is bound to OnClickDecision.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/dialog/UIDialogBase.h"
#include "game/protocol/RecordsFwd.h"
#include "game/ui/sortfilter/dialogs/SortFilterDialogLayout.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIPageListTab;
class UISortDisplayButton;
class UIFilterButtonGroup;
class UIFilterSlider;
class UIHelpPopup;
class UIHelpPopupViewModel;
class UIZavoFilterButtonGroupViewModel;

/// The dialog's view model, field by field (null pointers for what it lacks).
struct SortFilterModelView {
  std::shared_ptr<void> model;  // keeps the view model alive while the view is used
  std::string* sortKey = nullptr;
  std::vector<std::vector<std::string>*> lists;  // by filter-group position
  float* mintTop = nullptr;
  float* mintBottom = nullptr;
  float* availability = nullptr;
  bool* isSaveFilter = nullptr;
  std::vector<std::shared_ptr<UIHelpPopupViewModel>> popups;  // in the layout's order
  std::shared_ptr<UIZavoFilterButtonGroupViewModel>* zavoGroup = nullptr;
};

/// The filter page's background height for `buttonCount` zavo buttons: above 24 buttons,
/// ⌊(n − 22) / 3⌋ × 110 + 1030; otherwise `currentHeight`.
[[nodiscard]] float ZavoFilterPageHeight(std::size_t buttonCount, float currentHeight);

class UIZavoFilterButtonViewModel;
/// The zavo buttons of `masters` (in list order; none skipped): one per master id, named
/// and pictured (small image) after the last master of that id, ordered by the id's text.
[[nodiscard]] std::vector<std::shared_ptr<UIZavoFilterButtonViewModel>> ZavoFilterButtonModels(
    const std::vector<std::shared_ptr<ItemMaster>>& masters);

class UISortFilterDialogBase : public kiv::UIDialogBase {
 public:
  static constexpr std::int32_t Margin = 60;
  static constexpr float MintTimesMin = 0.0f;
  static constexpr float MintTimesMax = 7.0f;
  static constexpr float AvailabilityAll = 10.0f;

  UISortFilterDialogBase() = default;
  UISortFilterDialogBase(const UISortFilterDialogBase& other);

  kiv::ComponentLink<UIPageListTab> sortFilterTab;
  kiv::ComponentLink<plat::Transform> sortArea;
  kiv::ComponentLink<plat::Transform> filterArea;
  std::vector<kiv::ComponentLink<UISortDisplayButton>> sortDisplayButtons;
  kiv::ComponentLink<plat::Transform> touchGuard;
  std::vector<kiv::ComponentLink<UIFilterButtonGroup>> filterButtonGroups;
  kiv::ComponentLink<UIFilterSlider> filterSlider;
  kiv::ComponentLink<plat::RectTransform> scrollAreaBgRect;
  kiv::ComponentLink<plat::RectTransform> scrollAreaRect;
  kiv::ComponentLink<plat::Transform> checkBoxSelectedImage;
  kiv::ComponentLink<plat::Transform> touchGuardOverlay;
  /// The help pop-ups by their layout field names.
  std::map<std::string, kiv::ComponentLink<UIHelpPopup>> helpPopups;
  std::string reelLureIconSpriteAsset;
  /// Handler name -> button path (layout data).
  std::map<std::string, std::string> buttonBindings;

  [[nodiscard]] virtual const SortFilterDialogLayout& DialogLayout() const = 0;

  // --- the pattern's steps ----------------------------------------------------------------------------
  /// Opening: tabs, zavo buttons, help pop-ups, then the view model bound with a first update.
  plat::Task<> OpenSortFilterAsync(plat::CancellationToken token);
  /// Showing the selection (the dialog's view update).
  plat::Task<> ShowSelectionAsync(plat::CancellationToken token);
  void ResetSortFilter();
  void ResetSortDisplayButton();
  void SetSelectedStateForFilter(const std::vector<std::string>& filterDisplayList, int filterButtonGroupIdx);
  void InitializeHelpPopup();
  /// Gathering the selection into the view model.
  void OnChangeViewModel();

  // --- handlers ----------------------------------------------------------------------------------------------
  void OnSelectSort();
  void OnSelectFilter();
  /// Clears every selected sort option (a click then selects its own).
  void OnClickSortDisplayOrder();
  void OnClickReset();
  void OnClickCheckBox();
  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken token);
  /// An information button: toggles its pop-up; a tall one enlarges the filter page once
  /// the pop-up has laid itself out (a wait that the dialog's destruction ends).
  void OnClickIBtn(const std::string& popupField);
  /// Tap outside a tall pop-up: the filter page back to its default height.
  void OnOutClickIBtn();
  /// Runs the handler of that name (as a bound button would); false for an unknown name.
  bool RunHandler(const std::string& name);

  // --- reading -----------------------------------------------------------------------------------------------
  [[nodiscard]] std::vector<std::shared_ptr<UISortDisplayButton>> SortOptions() const;
  [[nodiscard]] std::vector<std::shared_ptr<UIFilterButtonGroup>> FilterGroups() const;
  [[nodiscard]] std::shared_ptr<UIHelpPopup> HelpPopup(const std::string& field) const;
  [[nodiscard]] bool IsCheckMarkShown() const;

  /// Reads the layout data above.
  static void ReadSortFilterFields(UISortFilterDialogBase& dialog, const nlohmann::json& j);

 protected:
  void Awake() override;

  /// The dialog's view model as fields; an empty view without one.
  [[nodiscard]] virtual SortFilterModelView ModelView() = 0;
  /// Binds the view model with a forced first update (nothing without one).
  virtual plat::Task<> BindModelAsync(plat::CancellationToken token) = 0;
  /// The zavo masters that group 0's buttons are made from (zavo dialogs).
  virtual std::vector<std::shared_ptr<ItemMaster>> ZavoMasters() { return {}; }
  /// Runs after the selection is shown and after a reset (the other-item dialog's rule).
  virtual void AfterShowSelection() {}
  virtual void AfterResetSortFilter() {}
  /// A click on a button of group `group`, after the button's toggle.
  virtual void AfterFilterClick(int /*group*/) {}
  /// The availability to show for the stored one (the land dialog's first display).
  virtual float AvailabilityToShow(float stored, bool /*isSaveFilter*/) { return stored; }

  void ShowObject(const kiv::ComponentLink<plat::Transform>& link, bool shown) const;
  void SetFilterPageHeight(float bgHeight);

 private:
  void BuildZavoButtons(SortFilterModelView& view);
  [[nodiscard]] const SortFilterPopupLayout* PopupLayout(const std::string& field) const;
  plat::Task<> GrowFilterPageAsync(std::shared_ptr<UIHelpPopup> popup, std::shared_ptr<UIHelpPopupViewModel> model,
                                   std::int32_t overlap, plat::CancellationToken token);
};

}  // namespace nerolu
