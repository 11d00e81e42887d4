#pragma once
// The nine sort-filter dialogs (the pattern in UISortFilterDialogBase.h), each over its
// singleton view model (SortFilterViewModels.h):
//   UISortFilterTackleListDialog       sort, six filter groups, the mint-times range,
//                                      seven help pop-ups (two enlarge the filter page);
//                                      the check box changes IsSaveFilter only on decision.
//   UISortFilterMarketTackleListDialog the same without pop-ups; its controls keep their
//                                      state from one opening to the next and nothing but
//                                      the check mark is read from its view model.
//   UISortFilterTackleBoxListDialog    sort, rarities.
//   UISortFilterOtherListDialog        sort, type, skill effect and range: while type
//                                      button 0 alone is chosen the skill groups are
//                                      cleared and covered.
//   UISortFilterZavoListDialog         sort, one zavo button per listed zavo master.
//   UISortFilterLandListDialog         sort, major zavo, availability; on the first display
//                                      of a dialog object a selection not to be saved shows
//                                      the availability that lets every land pass.
//   UISortFilterItemCraftListDialog    skill effect and range (no sort).
//   UISortFilterTokenCraftListDialog   one zavo button per material master (no sort).
//   UISortFilterAvatarCraftListDialog  genders (no sort); only the check box writes
//                                      IsSaveFilter.
// Outside the market twin, every check-box click but the tackle dialog's stores
// IsSaveFilter at once, so a cancel after it keeps the change.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/sortfilter/dialogs/UISortFilterDialogBase.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"

namespace nerolu {

/// A sort-filter dialog over view model VM: the facade's initialisation opens it, the view
/// update shows the selection.
template <class Self, class VM>
class UISortFilterDialog : public UIGameDialog<Self, VM, UISortFilterDialogBase> {
 public:
  UISortFilterDialog() = default;
  UISortFilterDialog(const UISortFilterDialog& other) = default;

  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override {
    this->NoteCall("InitializeAsync", cancelToken);
    return this->OpenSortFilterAsync(std::move(cancelToken));
  }
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) override {
    return this->ShowSelectionAsync(std::move(cancelToken));
  }

 protected:
  plat::Task<> BindModelAsync(plat::CancellationToken cancelToken) override {
    if (auto model = this->DialogViewModel()) return this->SetViewModelAsync(std::move(model), std::move(cancelToken), true);
    return plat::Task<>::CompletedTask();
  }
};

class UISortFilterTackleListDialog
    : public UISortFilterDialog<UISortFilterTackleListDialog, UISortFilterTackleListDialogViewModel> {
 public:
  static constexpr std::int32_t DefaultScrollAreaHeight = 1920;
  static constexpr std::int32_t SkillRangePopupOverlapping = 560;
  static constexpr std::int32_t MintTimesPopupOverlapping = 130;
  [[nodiscard]] const SortFilterDialogLayout& DialogLayout() const override;

 protected:
  SortFilterModelView ModelView() override;
};

class UISortFilterMarketTackleListDialog
    : public UISortFilterDialog<UISortFilterMarketTackleListDialog, UISortFilterMarketTackleListDialogViewModel> {
 public:
  [[nodiscard]] const SortFilterDialogLayout& DialogLayout() const override;

 protected:
  SortFilterModelView ModelView() override;
};

class UISortFilterTackleBoxListDialog
    : public UISortFilterDialog<UISortFilterTackleBoxListDialog, UISortFilterTackleBoxListDialogViewModel> {
 public:
  [[nodiscard]] const SortFilterDialogLayout& DialogLayout() const override;

 protected:
  SortFilterModelView ModelView() override;
};

class UISortFilterOtherListDialog
    : public UISortFilterDialog<UISortFilterOtherListDialog, UISortFilterOtherListDialogViewModel> {
 public:
  static constexpr std::int32_t DefaultScrollAreaHeight = 1250;
  static constexpr std::int32_t SkillEffectPopupOverlapping = 772;
  static constexpr std::int32_t SkillRangePopupOverlapping = 354;
  [[nodiscard]] const SortFilterDialogLayout& DialogLayout() const override;
  /// The type-to-skill rule, read from the first two type buttons.
  void OnClickFilterType();

 protected:
  SortFilterModelView ModelView() override;
  void AfterShowSelection() override { OnClickFilterType(); }
  void AfterResetSortFilter() override;
  void AfterFilterClick(int group) override {
    if (group == 0) OnClickFilterType();
  }
};

class UISortFilterZavoListDialog
    : public UISortFilterDialog<UISortFilterZavoListDialog, UISortFilterZavoListDialogViewModel> {
 public:
  static constexpr std::int32_t DefaultScrollAreaHeight = 1030;
  static constexpr std::int32_t MaxButtonCount = 24;
  static constexpr std::int32_t ButtonHeight = 110;
  [[nodiscard]] const SortFilterDialogLayout& DialogLayout() const override;

 protected:
  SortFilterModelView ModelView() override;
  std::vector<std::shared_ptr<ItemMaster>> ZavoMasters() override;
};

class UISortFilterLandListDialog
    : public UISortFilterDialog<UISortFilterLandListDialog, UISortFilterLandListDialogViewModel> {
 public:
  UISortFilterLandListDialog() = default;
  /// A new dialog object starts with its first display ahead.
  UISortFilterLandListDialog(const UISortFilterLandListDialog& other) : UISortFilterDialog(other) {}
  [[nodiscard]] const SortFilterDialogLayout& DialogLayout() const override;
  [[nodiscard]] bool IsFirstDisplay() const noexcept { return _isFirstDisplay; }

 protected:
  SortFilterModelView ModelView() override;
  float AvailabilityToShow(float stored, bool isSaveFilter) override;
  void AfterShowSelection() override { _isFirstDisplay = false; }

 private:
  bool _isFirstDisplay = true;
};

class UISortFilterItemCraftListDialog
    : public UISortFilterDialog<UISortFilterItemCraftListDialog, UISortFilterItemCraftListDialogViewModel> {
 public:
  static constexpr std::int32_t DefaultScrollAreaHeight = 1030;
  static constexpr std::int32_t SkillRangePopupOverlapping = 570;
  [[nodiscard]] const SortFilterDialogLayout& DialogLayout() const override;

 protected:
  SortFilterModelView ModelView() override;
};

class UISortFilterTokenCraftListDialog
    : public UISortFilterDialog<UISortFilterTokenCraftListDialog, UISortFilterTokenCraftListDialogViewModel> {
 public:
  static constexpr std::int32_t DefaultScrollAreaHeight = 1030;
  static constexpr std::int32_t MaxButtonCount = 24;
  static constexpr std::int32_t ButtonHeight = 110;
  [[nodiscard]] const SortFilterDialogLayout& DialogLayout() const override;

 protected:
  SortFilterModelView ModelView() override;
  std::vector<std::shared_ptr<ItemMaster>> ZavoMasters() override;
};

class UISortFilterAvatarCraftListDialog
    : public UISortFilterDialog<UISortFilterAvatarCraftListDialog, UISortFilterAvatarCraftListDialogViewModel> {
 public:
  [[nodiscard]] const SortFilterDialogLayout& DialogLayout() const override;

 protected:
  SortFilterModelView ModelView() override;
};

}  // namespace nerolu
