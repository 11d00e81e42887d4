#pragma once
// The controls of the sort-filter dialogs. A sort option's and a filter button's key is
// the name of its object.
//   UISortDisplayButton  one radio option of a sort list.
//   UISelectButton       one toggle of a filter group; a zavo button shows a web picture.
//   UIFilterButtonGroup  an ordered group of toggles: while one is chosen every button
//                        shows its selected or not-selected image, else none shows either;
//                        it creates one button per zavo name it does not have yet (never
//                        removing one).
//   UIFilterSlider       the two-handle mint-times range (bottom <= top, a fill bar between
//                        the handles) or the one-handle availability slider.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Transform.h"

namespace plat {
class Slider;
}

namespace nerolu {

class UIText;
class UIFilterButtonGroup;

class UIZavoFilterButtonViewModel : public kiv::ViewModelBase {
 public:
  UIZavoFilterButtonViewModel() : kiv::ViewModelBase(true) {}
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::string ZavoName;
};

class UIZavoFilterButtonGroupViewModel : public kiv::ViewModelBase {
 public:
  UIZavoFilterButtonGroupViewModel() : kiv::ViewModelBase(true) {}
  std::vector<std::shared_ptr<UIZavoFilterButtonViewModel>> ZavoFilterButtonViewModelList;
};

/// The token that the wallet's token select button shows.
class UITokenSelectButtonViewModel : public kiv::ViewModelBase {
 public:
  UITokenSelectButtonViewModel() : kiv::ViewModelBase(true) {}
  std::shared_ptr<UITokenImgViewModel> tokenImgData;
};

class UISortDisplayButton : public plat::Cloneable<UISortDisplayButton> {
 public:
  UISortDisplayButton() = default;
  UISortDisplayButton(const UISortDisplayButton& other);

  bool OwnSelect = false;
  kiv::ComponentLink<UIText> selectLanguageText;
  kiv::ComponentLink<plat::Transform> radioButtonObject;
  std::function<void()> OnClickSelectButtonAction;

  [[nodiscard]] std::shared_ptr<UIText> SelectText() const;
  /// The key: the object's name; writing renames the object.
  [[nodiscard]] std::string SortDisplayButton() const;
  void SetSortDisplayButton(const std::string& key);
  /// Hides the radio mark and clears OwnSelect.
  void SetInactiveRadioButton();
  /// Runs the select action when set; then selects the option unless it is selected.
  void OnClickButton();
  /// Run on every click of the option's engine button instead of OnClickButton alone (a
  /// dialog clears the other options first); empty: OnClickButton.
  std::function<void()> OnClickFromLayout;

 protected:
  void Awake() override;

 private:
  void ShowRadio(bool shown) const;
};

class UISelectButton : public plat::Cloneable<UISelectButton, kiv::ViewBase> {
 public:
  UISelectButton() = default;
  UISelectButton(const UISelectButton& other);

  bool OwnSelect = false;
  kiv::ComponentLink<UIFilterButtonGroup> uiFilterButtonGroup;
  kiv::ComponentLink<plat::Transform> selectedFilterImage;
  kiv::ComponentLink<plat::Transform> notSelectedFilterImage;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<plat::Transform> imageObject;

  plat::Task<> InitializeAsync(std::shared_ptr<UIZavoFilterButtonViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// The button's click: inverts OwnSelect and redraws the group.
  void ChangeOwnSelectState();
  /// Selects the button and redraws the group.
  void SetSelectedState();
  void SetFilterImage(bool isEvenOneSelected);
  /// Deselects the button and hides both images; the group is not redrawn.
  void ResetState();
  [[nodiscard]] std::string FilterDisplayButton() const;
  [[nodiscard]] std::shared_ptr<UIFilterButtonGroup> UiFilterButtonGroup() const { return uiFilterButtonGroup.Get(*this); }
  void SetUiFilterButtonGroup(const std::shared_ptr<UIFilterButtonGroup>& group) { uiFilterButtonGroup.Set(group); }
  [[nodiscard]] std::shared_ptr<UIZavoFilterButtonViewModel> CurrentViewModel() const;
  /// Run after every click's toggle (a dialog's own rule); empty by default.
  std::function<void()> OnAfterClick;

 protected:
  /// Binds the object's engine button to ChangeOwnSelectState.
  void Awake() override;

 private:
  void RedrawGroup() const;
};

class UIFilterButtonGroup : public plat::Cloneable<UIFilterButtonGroup, kiv::ViewBase> {
 public:
  UIFilterButtonGroup() = default;
  UIFilterButtonGroup(const UIFilterButtonGroup& other);

  std::vector<kiv::ComponentLink<UISelectButton>> filterBtnGroup;
  kiv::ComponentLink<plat::Transform> parentObject;
  kiv::ComponentLink<plat::Transform> buttonTemplate;
  std::map<std::string, bool> buttonStates;

  plat::Task<> InitializeAsync(std::shared_ptr<UIZavoFilterButtonGroupViewModel> viewModel, plat::CancellationToken token);
  /// Creates the buttons of the names not present at its start.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  [[nodiscard]] bool IsOwnSelect(int index) const;
  void SetFilterImages();
  void ResetStateButtons();
  /// The live buttons in order.
  [[nodiscard]] std::vector<std::shared_ptr<UISelectButton>> Buttons() const;
  [[nodiscard]] std::shared_ptr<UIZavoFilterButtonGroupViewModel> CurrentViewModel() const;
};

class UIFilterSlider : public plat::Cloneable<UIFilterSlider> {
 public:
  UIFilterSlider() = default;
  UIFilterSlider(const UIFilterSlider& other);

  bool isAvailabilitySlider = false;
  kiv::ComponentLink<plat::Transform> availabilityFilterSlider;
  kiv::ComponentLink<plat::Transform> mintFilterSlider;
  kiv::ComponentLink<plat::Slider> availabilitySlider;
  kiv::ComponentLink<plat::Slider> mintTopSlider;
  kiv::ComponentLink<plat::Slider> mintBottomSlider;
  kiv::ComponentLink<plat::RectTransform> mintSliderFillImage;

  /// The larger and the smaller of the two range values.
  [[nodiscard]] float TopValue() const;
  [[nodiscard]] float BottomValue() const;
  /// Writes max(v, the lower end) to the handle that holds the upper end, without notice.
  void SetTopValue(float v);
  /// Writes min(v, the upper end) to the handle that holds the lower end, without notice.
  void SetBottomValue(float v);
  [[nodiscard]] float AvailabilityValue() const;
  /// Through the slider's notifying setter.
  void SetAvailabilityValue(float v);
  void FillImageControl();
  void OnTopSliderValueChanged(float value);
  void OnBottomSliderValueChanged(float value);
  /// Hides the block this slider does not use; run when the control is created.
  void Initialize();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  float mintFillImageInitialAnchoredPosX_ = 0.0f;
};

}  // namespace nerolu
