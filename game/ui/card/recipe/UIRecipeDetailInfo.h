#pragma once
// The four recipe cards of the craft page: item (UIItemCraftDetailInfo), token
// (UITokenCraftDetailInfo), capsule (UICapsuleCraftDetailInfo) and avatar
// (UIAvatarCraftDetailInfo). Each shows what the recipe makes, a NEW mark, the zavo it
// consumes as owned/needed rows, and a craft button that can be pressed only when the
// player owns enough of every zavo. Every draw first makes the craft button
// non-interactable and enables it only when the rule passes after the picture and the
// rows have loaded, so a failed or cancelled draw never leaves an uncraftable recipe
// craftable. The item card also shows the skill's effect and range icons.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/zavo/UIZavoCountDisplay.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/numeric/Decimal.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIItemCraftDetailInfo;
class UITokenCraftDetailInfo;
class UICapsuleCraftDetailInfo;
class UIAvatarCraftDetailInfo;

class UIItemCraftDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  UIItemCraftDetailInfoViewModel() : kiv::ViewModelBase(true) {}
  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
  ::nerolu::RecipeId RecipeId;
  bool HasSkill = false;
  std::shared_ptr<UIRaritySymbolViewModel> SkillEffectRaritySymbolViewModel;
  std::shared_ptr<UIRaritySymbolViewModel> SkillRangeRaritySymbolViewModel;
  std::shared_ptr<UISkillValueViewModel> SkillEffectData;
  std::shared_ptr<UISkillValueViewModel> SkillRangeData;
  std::shared_ptr<UISkillValueViewModel> SkillPowerData;
  bool IsDisplayNewIcon = false;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::string ItemName;
  std::shared_ptr<UIZavoCountDisplayGroupViewModel> ZavoCountDisplayViewModelList;
  std::function<plat::Task<>(std::shared_ptr<UIItemCraftDetailInfo>)> OnCraftButtonClicked;
};

class UITokenCraftDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  UITokenCraftDetailInfoViewModel() : kiv::ViewModelBase(true) {}
  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
  ::nerolu::RecipeId RecipeId;
  bool IsDisplayNewIcon = false;
  std::shared_ptr<UIZavoCountDisplayGroupViewModel> ZavoCountDisplayViewModelList;
  /// The tokens the recipe yields, exactly as the server wrote them (read by the craft
  /// page, not shown).
  plat::Decimal ZavoTokenCount;
  std::string Name;
  std::shared_ptr<UITokenImgViewModel> TokenImage;
  std::function<plat::Task<>(std::shared_ptr<UITokenCraftDetailInfo>)> OnCraftButtonClicked;
};

class UICapsuleCraftDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  UICapsuleCraftDetailInfoViewModel() : kiv::ViewModelBase(true) {}
  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
  ::nerolu::RecipeId RecipeId;
  bool IsDisplayNewIcon = false;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::string CapsuleName;
  std::shared_ptr<UIZavoCountDisplayGroupViewModel> ZavoCountDisplayViewModelList;
  std::function<plat::Task<>(std::shared_ptr<UICapsuleCraftDetailInfo>)> OnCraftButtonClicked;
};

class UIAvatarCraftDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  UIAvatarCraftDetailInfoViewModel() : kiv::ViewModelBase(true) {}
  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
  ::nerolu::RecipeId RecipeId;
  bool IsDisplayNewIcon = false;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::string AvatarName;
  std::shared_ptr<UIZavoCountDisplayGroupViewModel> ZavoCountDisplayViewModelList;
  std::function<plat::Task<>(std::shared_ptr<UIAvatarCraftDetailInfo>)> OnCraftButtonClicked;
};

/// What the four recipe cards share: the NEW mark, the zavo rows, the craft button and
/// its rule, and the page animations that do nothing.
class UIRecipeDetailInfoBase : public CommonListItemDetailInfoBase, public kiv::IAnimatablePageObject {
 public:
  kiv::ComponentLink<plat::Transform> imgNewIcon;
  kiv::ComponentLink<UIZavoCountDisplayGroup> zavoCountDisplayGroup;
  kiv::ComponentLink<plat::Button> craftButton;

  /// Every row owns at least what it needs (true for no rows).
  [[nodiscard]] static bool CanCraft(const UIZavoCountDisplayGroupViewModel* rows);
  /// The craft button's handler: runs the model's craft handler with the card (not awaited).
  void OnClickCraftBtn();
  virtual plat::Task<> OnClickCraftBtnImpAsync(plat::CancellationToken token) = 0;

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName, plat::CancellationToken token) override;

 protected:
  UIRecipeDetailInfoBase() = default;
  UIRecipeDetailInfoBase(const UIRecipeDetailInfoBase& other);
  void SetCraftable(bool craftable) const;
  /// Awaits the picture's binding and the rows' rebuild together, then applies the rule.
  plat::Task<> DrawRowsAndRuleAsync(plat::Task<> picture, std::shared_ptr<UIZavoCountDisplayGroupViewModel> rows,
                                    plat::CancellationToken token);
};

class UIItemCraftDetailInfo : public plat::Cloneable<UIItemCraftDetailInfo, UIRecipeDetailInfoBase> {
 public:
  static constexpr float _hasSkillImageSize = 160.0f;
  static constexpr float _noSkillImageSize = 200.0f;

  UIItemCraftDetailInfo() = default;
  UIItemCraftDetailInfo(const UIItemCraftDetailInfo& other);

  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<plat::RectTransform> urlImageRect;
  kiv::ComponentLink<plat::Transform> skillArea;
  kiv::ComponentLink<plat::Image> skillEffectIcon, skillRangeIcon;
  kiv::ComponentLink<UIText> itemNameTxt;

  plat::Task<> InitializeAsync(std::shared_ptr<UIItemCraftDetailInfoViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  plat::Task<> OnClickCraftBtnImpAsync(plat::CancellationToken token) override;
  [[nodiscard]] std::shared_ptr<UIItemCraftDetailInfoViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIItemCraftDetailInfoViewModel>(ViewModel());
  }
};

class UITokenCraftDetailInfo : public plat::Cloneable<UITokenCraftDetailInfo, UIRecipeDetailInfoBase> {
 public:
  UITokenCraftDetailInfo() = default;
  UITokenCraftDetailInfo(const UITokenCraftDetailInfo& other);

  kiv::ComponentLink<UIText> nameText;
  kiv::ComponentLink<UITokenImg> tokenImg;

  plat::Task<> InitializeAsync(std::shared_ptr<UITokenCraftDetailInfoViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  plat::Task<> OnClickCraftBtnImpAsync(plat::CancellationToken token) override;
  [[nodiscard]] std::shared_ptr<UITokenCraftDetailInfoViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UITokenCraftDetailInfoViewModel>(ViewModel());
  }
};

class UICapsuleCraftDetailInfo : public plat::Cloneable<UICapsuleCraftDetailInfo, UIRecipeDetailInfoBase> {
 public:
  UICapsuleCraftDetailInfo() = default;
  UICapsuleCraftDetailInfo(const UICapsuleCraftDetailInfo& other);

  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UIText> nameTxt;

  plat::Task<> InitializeAsync(std::shared_ptr<UICapsuleCraftDetailInfoViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  plat::Task<> OnClickCraftBtnImpAsync(plat::CancellationToken token) override;
  [[nodiscard]] std::shared_ptr<UICapsuleCraftDetailInfoViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UICapsuleCraftDetailInfoViewModel>(ViewModel());
  }
};

class UIAvatarCraftDetailInfo : public plat::Cloneable<UIAvatarCraftDetailInfo, UIRecipeDetailInfoBase> {
 public:
  UIAvatarCraftDetailInfo() = default;
  UIAvatarCraftDetailInfo(const UIAvatarCraftDetailInfo& other);

  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UIText> nameTxt;

  plat::Task<> InitializeAsync(std::shared_ptr<UIAvatarCraftDetailInfoViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  plat::Task<> OnClickCraftBtnImpAsync(plat::CancellationToken token) override;
  [[nodiscard]] std::shared_ptr<UIAvatarCraftDetailInfoViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIAvatarCraftDetailInfoViewModel>(ViewModel());
  }
};

}  // namespace nerolu
