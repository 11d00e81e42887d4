#pragma once
// UICommonListFrame: the list area of a list screen. It creates one list per kind the
// screen names (from the list templates of its displayList, in that order), shows one of
// them at a time with its title and empty-list message ("No" + kind + "List" from the
// common table), keeps the sort arrow and hands the shown list its rows. The rows are a
// CommonListRows that the model, the shown list and its scroll list share: a display change
// copies no row. Lists destroyed from outside are dropped at the next display change.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/list/base/CommonListRows.h"
#include "game/ui/list/base/UICommonListBase.h"
#include "platform/engine/Transform.h"

namespace nerolu {

enum class CommonListType : std::int32_t {
  Tackle = 0, TackleRepair = 1, TackleMint = 2, TackleBox = 3, Other = 4, Land = 5, Shop = 6, MarketTackle = 7,
  MarketTackleBox = 8, MarketOther = 9, TransferHistory = 10, SwapTokenSelect = 11, Zavo = 12, Ranking = 13, Item = 14,
  TokenCraft = 15, ItemCraft = 16, WalletHaveNft = 17, ZavoTabButton = 18, WhaleHistory = 19, Ticket = 20,
  CapsuleCraft = 21, AvatarCraft = 22, Member = 23,
};
/// The kind's name ("Tackle"), or its number for a value that names no kind.
[[nodiscard]] std::string CommonListTypeName(CommonListType type);

class UICommonListFrameViewModel : public kiv::ViewModelBase {
 public:
  UICommonListFrameViewModel() : kiv::ViewModelBase(true) {}

  CommonListType DisplayType = CommonListType::Tackle;
  CommonListRows DisplayDataList;
  std::vector<CommonListType> CreateTypeList;
  UICommonListBase::SelectAction OnSelectAction;
  bool IsDisableSelectDisplay = false;
  bool IsAscending = false;
};

class UICommonListFrame : public plat::Cloneable<UICommonListFrame, kiv::ViewBase> {
 public:
  struct DisplayListData {
    CommonListType listType = CommonListType::Tackle;
    /// The address (or asset id) of the list template.
    std::string list;
  };

  UICommonListFrame() = default;
  UICommonListFrame(const UICommonListFrame& other);

  kiv::ComponentLink<UIText> title;
  kiv::ComponentLink<UIText> emptyListMessage;
  kiv::ComponentLink<UIButton> functionButton;
  kiv::ComponentLink<UIButton> sortArrowButton;
  std::string sortUpArrowSprite;
  std::string sortDownArrowSprite;
  kiv::ComponentLink<plat::RectTransform> listScrollArea;
  std::vector<DisplayListData> displayList;
  std::shared_ptr<const UICommonListSetting> commonListSetting;
  bool isParallelInstantiate = false;

  /// Creates the named kinds, shows DisplayType and binds the model.
  plat::Task<> InitializeAsync(std::shared_ptr<UICommonListFrameViewModel> viewModel, plat::CancellationToken token);
  /// Shows the list of `type` with `listData` and records the four values in the bound model
  /// (the rows stay shared with the caller's).
  void ChangeDisplayType(CommonListType type, CommonListRows listData, UICommonListBase::SelectAction onSelectAction,
                         bool isDisableSelectDisplay);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// Destroys every created list (the model stays bound).
  void Clear();
  void ForceUnDisplayEmptyMessage();
  void EnableFilterButton(bool enable);
  /// Flips IsAscending and the arrow's image.
  void OnClickSortArrowButton();
  void ChangeSelectType(std::int32_t selectedDisplayType);
  void SetCurrentSelectInfo(const UICommonListBase::CardPtr& info);
  void SetCurrentSelectInfoForListType(CommonListType listType, const UICommonListBase::CardPtr& info);
  void SetListItemDisplayOn();
  void SetListItemDisplayOff();
  [[nodiscard]] float GetCurrentListScrollPosition() const;
  void SetCurrentListScrollPosition(float position);
  void SetCurrentListScrollPositionDelayed(float position);

  [[nodiscard]] std::shared_ptr<UICommonListFrameViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UICommonListFrameViewModel>(ViewModel());
  }
  [[nodiscard]] CommonListType CurrentListType() const;
  /// The created lists in creation order (live or destroyed since the last display change).
  [[nodiscard]] std::vector<std::shared_ptr<UICommonListBase>> CommonLists() const;
  [[nodiscard]] std::shared_ptr<UICommonListBase> ListOf(CommonListType type) const;

 private:
  struct Created {
    CommonListType type;
    std::weak_ptr<UICommonListBase> list;
  };
  plat::Task<std::shared_ptr<UICommonListBase>> CreateListItemAsync(DisplayListData entry, plat::CancellationToken token);
  void Register(CommonListType type, const std::shared_ptr<UICommonListBase>& list);
  void RemoveNullCreatedListEntries();

  std::vector<std::weak_ptr<UICommonListBase>> commonLists_;
  /// In insertion order; one entry per kind.
  std::vector<Created> createdListMap_;
  std::weak_ptr<UICommonListBase> currentList_;
};

}  // namespace nerolu
