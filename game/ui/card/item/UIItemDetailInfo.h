#pragma once
// UIItemDetailInfo: the card of one item: picture, name, the item skill's effect and range
// (icon, two-line name, stars) and power, new mark, deck zone and swap mark. The newest
// draw wins: a draw that resumes after a later one started leaves the name, skill texts,
// swap mark and selection to the later draw.
//
// UIItemDetailInfoViewModel: what the card shows; SetItem fills it from one decoded Item
// record (its master record holds the skill, picture, name and deck flag).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/base/CardZoneIcon.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace nerolu {

struct Item;

class UIItemDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  UIItemDetailInfoViewModel() : kiv::ViewModelBase(true) {}

  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
  std::shared_ptr<UIRaritySymbolViewModel> SkillEffectRaritySymbolViewModel;
  std::shared_ptr<UIRaritySymbolViewModel> SkillRangeRaritySymbolViewModel;
  std::shared_ptr<UISkillValueViewModel> SkillEffectData;
  std::shared_ptr<UISkillValueViewModel> SkillRangeData;
  std::shared_ptr<UISkillValueViewModel> SkillPowerData;
  bool IsDisplayNewIcon = false;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::string ItemName;
  std::int32_t ZoneNum = 0;
  bool IsDisplaySelected = false;
  bool IsOriginalOnCurrentEditDeckCell = false;
  bool ShowZoneSwapIcon = false;
  bool IsAvailableForDeck = false;
  ::nerolu::ItemId ItemId;

  [[nodiscard]] bool IsShowSwapIcon() const noexcept {
    return ShowZoneSwapIcon && ZoneNum != 0 && !IsOriginalOnCurrentEditDeckCell;
  }
  /// Fills the model from `item` and returns it (tapping and the stars are the caller's).
  UIItemDetailInfoViewModel& SetItem(const Item& item);
  /// Copies every field; child view models are shared. A null source changes nothing.
  void DeepCopy(const std::shared_ptr<UIItemDetailInfoViewModel>& source);
};

class UIItemDetailInfo : public plat::Cloneable<UIItemDetailInfo, CommonListItemDetailInfoBase>,
                         public kiv::IAnimatablePageObject {
 public:
  UIItemDetailInfo() = default;
  UIItemDetailInfo(const UIItemDetailInfo& other);

  kiv::ComponentLink<UIRaritySymbol> skillEffectRaritySymbol, skillRangeRaritySymbol;
  kiv::ComponentLink<UISkillValue> skillEffectValue, skillRangeValue;
  kiv::ComponentLink<plat::HorizontalLayoutGroup> skillRangeLayoutGroup;
  kiv::ComponentLink<UISkillValue> skillPowerValue;
  kiv::ComponentLink<plat::Transform> imgNewIcon;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UIText> itemNameTxt;
  kiv::ComponentLink<plat::Image> zoneNumImage;
  kiv::ComponentLink<plat::Transform> zoneSwapImage;

  /// A null model unbinds the card; otherwise binds it and draws the card once.
  plat::Task<> InitializeAsync(std::shared_ptr<UIItemDetailInfoViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// A member name with its first underscore as a line break (LURE_BOOST: LURE, BOOST).
  [[nodiscard]] static std::string GetDisplayNameFromEnum(std::string_view name);
  /// Both lines of GetDisplayNameFromEnum in title case (SAME_LURE_TYPE: Same, Lure Type).
  [[nodiscard]] static std::string TwoLineTypeName(std::string_view name);
  [[nodiscard]] std::shared_ptr<UIItemDetailInfoViewModel> CurrentViewModel() const { return ViewModelAs<UIItemDetailInfoViewModel>(); }
  [[nodiscard]] std::int32_t UpdateViewAsyncToken() const noexcept { return updateViewAsyncToken; }

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName, plat::CancellationToken token) override;

 private:
  std::int32_t updateViewAsyncToken = 0;
  CardZoneIcon zoneIcon_;
};

}  // namespace nerolu
