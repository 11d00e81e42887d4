#pragma once
// UIFishingDeckCellSetInfo: the home page's panel of the deck cell being edited. It shows
// the cell's land, tackle and item cards side by side, each filled or an empty slot, with
// remove buttons for the tackle and the item, a highlight frame on the slot being chosen,
// and two tab pages: the cards, and the cell's six skill-effect values. A tap on a card or
// an empty slot goes to the view model's card action, from which the home page opens the
// matching picker. Its title names the deck position: a localised text whose one argument
// is the position's number, written into the title text.

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "platform/ui/base/Color.h"

namespace plat {
class RectTransform;
}

namespace nerolu {

class CommonListItemDetailInfoBase;
class UIFishingDeckCellSetInfoViewModel;
class UIItemDetailInfo;
class UILandDetailInfo;
class UIPageListTab;
class UITackleDetailInfo;
class UIText;
enum class UIFishingDeckCellSetInfoTabMode : std::int32_t;

class UIFishingDeckCellSetInfo final : public plat::Cloneable<UIFishingDeckCellSetInfo, kiv::ViewBase> {
 public:
  UIFishingDeckCellSetInfo();
  UIFishingDeckCellSetInfo(const UIFishingDeckCellSetInfo& other);

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<UITackleDetailInfo> tackleDetailInfo;
  kiv::ComponentLink<UILandDetailInfo> landDetailInfo;
  kiv::ComponentLink<UIItemDetailInfo> itemDetailInfo;
  /// The highlight frames: land, tackle, item, the empty tackle slot, the empty item slot.
  kiv::ComponentLink<plat::RectTransform> leftSelectBg;
  kiv::ComponentLink<plat::RectTransform> rightSelectBg;
  kiv::ComponentLink<plat::RectTransform> middleSelectBg;
  kiv::ComponentLink<plat::RectTransform> emptySelectBg;
  kiv::ComponentLink<plat::RectTransform> emptyItemSelectBg;
  kiv::ComponentLink<plat::RectTransform> removeBtnObject;
  kiv::ComponentLink<plat::RectTransform> removeItemBtnObject;
  kiv::ComponentLink<plat::RectTransform> emptyTackle;
  kiv::ComponentLink<plat::RectTransform> emptyItem;
  /// The two tabs (may be absent) and their pages.
  kiv::ComponentLink<UIPageListTab> tabButton;
  kiv::ComponentLink<plat::RectTransform> statusObject;
  kiv::ComponentLink<plat::RectTransform> skillObject;
  kiv::ComponentLink<UIText> bonusValueText;
  kiv::ComponentLink<UIText> autoRepairValueText;
  kiv::ComponentLink<UIText> shieldValueText;
  kiv::ComponentLink<UIText> reelValueText;
  kiv::ComponentLink<UIText> lureValueText;
  kiv::ComponentLink<UIText> revivalValueText;
  /// The title: a localised text with the deck position's number as its argument, and the
  /// text control it is written to.
  std::optional<plat::LocalizeStringEvent> titleLocalizeStringEvent;
  kiv::ComponentLink<UIText> titleText;

  /// Connects the cards' taps, the tabs and (once) the buttons of the empty slots and the
  /// remove buttons, then binds `viewModel` and draws at once.
  plat::Task<> InitializeAsync(std::shared_ptr<UIFishingDeckCellSetInfoViewModel> viewModel, plat::CancellationToken token);
  /// The cards, the slots, the skill values, the tab page and the tab control's visibility.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;

  void SelectTackleDetail();
  void SelectLandDetail();
  void SelectItemDetail();
  /// Hides the land, tackle and item frames; the empty-slot frames stay as they are.
  void UnSelect();
  void ShowTackleDisplay();
  void HideTackleDisplay();
  void ShowItemDisplay();
  void HideItemDisplay();
  /// Empties the tackle slot (its frame is highlighted unless the land or item one is) and
  /// tells the view model's deselect action.
  void OnClickRemoveTackleBtn();
  void OnClickRemoveItemBtn();
  void OnClickTackleEmptyBtn();
  void OnClickItemEmptyBtn();
  void OnSelectTackleDetailInfo(const std::shared_ptr<CommonListItemDetailInfoBase>& card);
  void OnSelectLandDetailInfo(const std::shared_ptr<CommonListItemDetailInfoBase>& card);
  void OnSelectItemDetailInfo(const std::shared_ptr<CommonListItemDetailInfoBase>& card);
  void ApplyTabMode(UIFishingDeckCellSetInfoTabMode mode);
  void OnSelectStatus();
  void OnSelectSkill();
  /// The title with the view model's deck position.
  void RefreshTitle();
  /// "-" in the none colour for a value of zero, else "+12.5%" and the like in the plus colour.
  void SetSkillValueText(float skillValue, const kiv::ComponentLink<UIText>& targetText);

  [[nodiscard]] const std::shared_ptr<UIFishingDeckCellSetInfoViewModel>& CurrentViewModel() const noexcept {
    return viewModel_;
  }
  [[nodiscard]] bool IsSetTackle() const noexcept { return isSetTackle_; }
  [[nodiscard]] bool IsSetItem() const noexcept { return isSetItem_; }
  [[nodiscard]] plat::Color PlusColor() const noexcept { return plusColor_; }
  [[nodiscard]] plat::Color NoneColor() const noexcept { return noneColor_; }

 private:
  void SetShown(const kiv::ComponentLink<plat::RectTransform>& link, bool shown);
  [[nodiscard]] bool IsShown(const kiv::ComponentLink<plat::RectTransform>& link) const;
  template <class Card>
  void SetCardShown(const kiv::ComponentLink<Card>& link, bool shown);

  std::shared_ptr<UIFishingDeckCellSetInfoViewModel> viewModel_;
  plat::Color plusColor_{};
  plat::Color noneColor_{};
  bool isSetTackle_ = false;
  bool isSetItem_ = false;
  bool buttonsConnected_ = false;
};

}  // namespace nerolu
