#pragma once
// The view models of the nine sort-filter dialogs: singletons that the pages and the
// dialogs share. LoadSaveData takes over the stored record's fields; its lists are the
// record's own (each list field points into the record, which the view model keeps
// alive), so a dialog that empties and refills a list edits the record that the page
// read; an absent list of the market record becomes an empty list of that record. It
// then marks the view model changed. WriteSaveData puts the same fields back (a list
// of another record is copied into it). The constructors create every list and help
// pop-up view model.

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

/// A list of chosen keys; after LoadSaveData it points into the loaded record.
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

 private:
  std::shared_ptr<UISortFilterTackleListData> record_;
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

 private:
  std::shared_ptr<UISortFilterMarketTackleListData> record_;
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

 private:
  std::shared_ptr<UISortFilterTackleBoxListData> record_;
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

 private:
  std::shared_ptr<UISortFilterOtherListData> record_;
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

 private:
  std::shared_ptr<UISortFilterZavoListData> record_;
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

 private:
  std::shared_ptr<UISortFilterLandListData> record_;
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

 private:
  std::shared_ptr<UISortFilterItemCraftListData> record_;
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

 private:
  std::shared_ptr<UISortFilterTokenCraftListData> record_;
};

class UISortFilterAvatarCraftListDialogViewModel : public kiv::ViewModelBase {
 public:
  UISortFilterAvatarCraftListDialogViewModel();
  static std::shared_ptr<UISortFilterAvatarCraftListDialogViewModel> Create(plat::di::IObjectResolver& resolver);

  FilterKeyList FilterDisplayGenderList;
  bool IsSaveFilter = false;

  void LoadSaveData(const std::shared_ptr<UISortFilterAvatarCraftListData>& data);
  void WriteSaveData(UISortFilterAvatarCraftListData& data) const;

 private:
  std::shared_ptr<UISortFilterAvatarCraftListData> record_;
};

}  // namespace nerolu
