#pragma once
// The view models of the nine sort-filter dialogs: singletons that the pages and the
// dialogs share. LoadSaveData copies the stored record's saved fields into the view
// model, the lists included (into the view model's own list objects; an absent list of
// the market record reads as an empty one), and then marks the view model changed: the
// record, which the data store keeps and hands out again, never shares a list with the
// view model, so what a dialog edits and then cancels stays out of the next load.
// WriteSaveData copies the same fields into the given record. The constructors create
// every list and help pop-up view model.

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/RecordsFwd.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/sortfilter/controls/SortFilterControls.h"
#include "platform/di/Container.h"

namespace nerolu {

/// A list of chosen keys, the view model's own (LoadSaveData copies into it).
using FilterKeyList = std::shared_ptr<std::vector<std::string>>;

class UISortFilterTackleListDialogViewModel : public kiv::ViewModelBase {
 public:
  UISortFilterTackleListDialogViewModel();
  static std::shared_ptr<UISortFilterTackleListDialogViewModel> Create(plat::di::IObjectResolver& resolver);

  std::string SortDisplayOrder;
  FilterKeyList FilterDisplayLureList, FilterDisplayReelList, FilterDisplayRarityList, FilterDisplayAvailableList,
      FilterDisplaySkillEffectList, FilterDisplaySkillRangeList;
  float FilterDisplayMintTimesTop = 0.0f;
  float FilterDisplayMintTimesBottom = 0.0f;
  std::shared_ptr<UIHelpPopupViewModel> LureHelpPopupViewModel, ReelHelpPopupViewModel, RarityHelpPopupViewModel,
      AvailableHelpPopupViewModel, SkillEffectHelpPopupViewModel, SkillRangeHelpPopupViewModel,
      MintTimesHelpPopupViewModel;
  bool IsSaveFilter = false;

  void LoadSaveData(const std::shared_ptr<UISortFilterTackleListData>& data);
  void WriteSaveData(UISortFilterTackleListData& data) const;
};

class UISortFilterMarketTackleListDialogViewModel : public kiv::ViewModelBase {
 public:
  UISortFilterMarketTackleListDialogViewModel();
  static std::shared_ptr<UISortFilterMarketTackleListDialogViewModel> Create(plat::di::IObjectResolver& resolver);

  std::string SortDisplayOrder;
  FilterKeyList FilterDisplayLureList, FilterDisplayReelList, FilterDisplayRarityList, FilterDisplayAvailableList,
      FilterDisplaySkillEffectList, FilterDisplaySkillRangeList;
  float FilterDisplayMintTimesTop = 0.0f;
  float FilterDisplayMintTimesBottom = 0.0f;
  bool IsSaveFilter = false;

  void LoadSaveData(const std::shared_ptr<UISortFilterMarketTackleListData>& data);
  void WriteSaveData(UISortFilterMarketTackleListData& data) const;
};

class UISortFilterTackleBoxListDialogViewModel : public kiv::ViewModelBase {
 public:
  UISortFilterTackleBoxListDialogViewModel();
  static std::shared_ptr<UISortFilterTackleBoxListDialogViewModel> Create(plat::di::IObjectResolver& resolver);

  std::string SortDisplayOrder;
  FilterKeyList FilterDisplayRarityList;
  bool IsSaveFilter = false;
  std::shared_ptr<UIHelpPopupViewModel> RarityHelpPopupViewModel;

  void LoadSaveData(const std::shared_ptr<UISortFilterTackleBoxListData>& data);
  void WriteSaveData(UISortFilterTackleBoxListData& data) const;
};

class UISortFilterOtherListDialogViewModel : public kiv::ViewModelBase {
 public:
  UISortFilterOtherListDialogViewModel();
  static std::shared_ptr<UISortFilterOtherListDialogViewModel> Create(plat::di::IObjectResolver& resolver);

  std::string SortDisplayOrder;
  FilterKeyList FilterDisplayTypeList, FilterDisplaySkillEffectList, FilterDisplaySkillRangeList;
  bool IsSaveFilter = false;
  std::shared_ptr<UIHelpPopupViewModel> TypeHelpPopupViewModel, SkillEffectHelpPopupViewModel,
      SkillRangeHelpPopupViewModel;

  void LoadSaveData(const std::shared_ptr<UISortFilterOtherListData>& data);
  void WriteSaveData(UISortFilterOtherListData& data) const;
};

class UISortFilterZavoListDialogViewModel : public kiv::ViewModelBase {
 public:
  UISortFilterZavoListDialogViewModel();
  static std::shared_ptr<UISortFilterZavoListDialogViewModel> Create(plat::di::IObjectResolver& resolver);

  std::string SortDisplayOrder;
  FilterKeyList FilterDisplayTypeList;
  bool IsSaveFilter = false;
  std::shared_ptr<UIZavoFilterButtonGroupViewModel> ZavoFilterButtonGroupViewModel;
  /// The zavo the page lists, set by the page before each opening.
  std::vector<std::shared_ptr<Item>> ZavoTypeList;
  std::shared_ptr<UIHelpPopupViewModel> ZavoTypeHelpPopupViewModel;

  void LoadSaveData(const std::shared_ptr<UISortFilterZavoListData>& data);
  void WriteSaveData(UISortFilterZavoListData& data) const;
};

class UISortFilterLandListDialogViewModel : public kiv::ViewModelBase {
 public:
  UISortFilterLandListDialogViewModel();
  static std::shared_ptr<UISortFilterLandListDialogViewModel> Create(plat::di::IObjectResolver& resolver);

  std::string SortDisplayOrder;
  FilterKeyList FilterDisplayMajorZavoList;
  float FilterDisplayAvailability = 0.0f;
  bool IsSaveFilter = false;
  std::shared_ptr<UIHelpPopupViewModel> AvailabilityHelpPopupViewModel, MajorZavoHelpPopupViewModel;

  void LoadSaveData(const std::shared_ptr<UISortFilterLandListData>& data);
  void WriteSaveData(UISortFilterLandListData& data) const;
};

/// No sort key: the record's is neither read nor written.
class UISortFilterItemCraftListDialogViewModel : public kiv::ViewModelBase {
 public:
  UISortFilterItemCraftListDialogViewModel();
  static std::shared_ptr<UISortFilterItemCraftListDialogViewModel> Create(plat::di::IObjectResolver& resolver);

  FilterKeyList FilterDisplaySkillEffectList, FilterDisplaySkillRangeList;
  bool IsSaveFilter = false;
  std::shared_ptr<UIHelpPopupViewModel> SkillEffectHelpPopupViewModel, SkillRangeHelpPopupViewModel;

  void LoadSaveData(const std::shared_ptr<UISortFilterItemCraftListData>& data);
  void WriteSaveData(UISortFilterItemCraftListData& data) const;
};

/// No sort key: the record's is neither read nor written.
class UISortFilterTokenCraftListDialogViewModel : public kiv::ViewModelBase {
 public:
  UISortFilterTokenCraftListDialogViewModel();
  static std::shared_ptr<UISortFilterTokenCraftListDialogViewModel> Create(plat::di::IObjectResolver& resolver);

  FilterKeyList FilterDisplayZavoTypeList;
  bool IsSaveFilter = false;
  std::shared_ptr<UIZavoFilterButtonGroupViewModel> ZavoFilterButtonGroupViewModel;
  /// The materials of all token recipes, set by the craft page before each opening.
  std::vector<std::shared_ptr<RecipeMaterial>> RecipeMaterialList;
  std::shared_ptr<UIHelpPopupViewModel> ZavoTypeHelpPopupViewModel;

  void LoadSaveData(const std::shared_ptr<UISortFilterTokenCraftListData>& data);
  void WriteSaveData(UISortFilterTokenCraftListData& data) const;
};

class UISortFilterAvatarCraftListDialogViewModel : public kiv::ViewModelBase {
 public:
  UISortFilterAvatarCraftListDialogViewModel();
  static std::shared_ptr<UISortFilterAvatarCraftListDialogViewModel> Create(plat::di::IObjectResolver& resolver);

  FilterKeyList FilterDisplayGenderList;
  bool IsSaveFilter = false;

  void LoadSaveData(const std::shared_ptr<UISortFilterAvatarCraftListData>& data);
  void WriteSaveData(UISortFilterAvatarCraftListData& data) const;
};

}  // namespace nerolu
