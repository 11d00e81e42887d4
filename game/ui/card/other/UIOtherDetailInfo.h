#pragma once
// UIOtherDetailInfo: the card of one entry of the other-item inventory (squid, skill
// items, whales and the like): picture, rarity stars, name, weight for squid and whales,
// deck zone, new mark, sale label and, in buy mode, a buy button. Three display modes; in
// asset-id mode the picture goes into the frame of the item's kind, in the other modes the
// target picture loader draws alone. The card is drawn by InitializeAsync; a later change
// of its view model redraws the new mark alone.
//
// UIOtherDetailInfoViewModel: what the card shows; the pages fill it from an Item record.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/base/CardZoneIcon.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/time/DateTime.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"

namespace nerolu {

class UIOtherDetailInfo;

class UIOtherDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  UIOtherDetailInfoViewModel() : kiv::ViewModelBase(true) {}

  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
  std::shared_ptr<UIRaritySymbolViewModel> RaritySymbolViewModel;
  bool IsDisplayNewIcon = false;
  ItemId OtherItemId;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::string OtherItemName;
  std::int32_t ZoneNum = 0;
  /// Kilograms.
  float Weight = 0.0f;
  bool IsShowSellLabel = false;
  std::shared_ptr<UISellLabelViewModel> SellLabelViewModel;
  std::shared_ptr<UIBuyButtonViewModel> BuyButtonViewModel;
  plat::DateTime AcquiredAt;
  std::shared_ptr<UISkillValueViewModel> SkillEffect;
  std::shared_ptr<UISkillValueViewModel> SkillRange;
  EItemMasterKind Kind = EItemMasterKind::XT1;
  std::function<plat::Task<>(std::shared_ptr<UIOtherDetailInfo>)> OnBuyButtonClicked;
};

class UIOtherDetailInfo : public plat::Cloneable<UIOtherDetailInfo, CommonListItemDetailInfoBase>,
                          public kiv::IAnimatablePageObject {
 public:
  enum class DisplayMode : std::int32_t { AssetIdMode = 0, BuyMode = 1, TradeMode = 2 };
  /// The weight text: up to five decimals, then "kg".
  static constexpr const char* kWeightFormat = "0.#####";

  UIOtherDetailInfo() = default;
  UIOtherDetailInfo(const UIOtherDetailInfo& other);

  kiv::ComponentLink<plat::Transform> bg, tradeBg;
  kiv::ComponentLink<UIRaritySymbol> raritySymbol;
  kiv::ComponentLink<plat::Transform> imgNewIcon;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<plat::RawImage> squidImage, whaleImage, itemImage;
  kiv::ComponentLink<UIText> otherNameTxt;
  kiv::ComponentLink<plat::Image> zoneNumImage;
  kiv::ComponentLink<UIText> weightTxt;
  kiv::ComponentLink<plat::Transform> weightArea;
  kiv::ComponentLink<UISellLabel> sellLabel;
  kiv::ComponentLink<plat::Transform> lineArea, buyArea;
  kiv::ComponentLink<UIBuyButton> buyButton;
  kiv::ComponentLink<UIRaritySymbol> tradeRaritySymbol;
  kiv::ComponentLink<UIText> tradeId;
  kiv::ComponentLink<UIUrlImage> tradeUrlImage;
  kiv::ComponentLink<UISellLabel> tradeSellLabel;

  /// Stores the mode and switches the mode's areas; other objects keep their state.
  void SetDisplayMode(DisplayMode mode);
  [[nodiscard]] DisplayMode CurrentDisplayMode() const noexcept { return _currentDisplayMode; }
  /// Draws the card from `viewModel`, then binds it (which sets the new mark).
  plat::Task<> InitializeAsync(std::shared_ptr<UIOtherDetailInfoViewModel> viewModel, plat::CancellationToken token);
  /// The new mark alone.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// The buy button's handler: runs the model's buy handler with the card (not awaited).
  void OnClickBuyButton();
  /// "1.25kg", "0.12346kg", "3kg".
  [[nodiscard]] static std::string WeightText(float weight);

  [[nodiscard]] std::shared_ptr<UIOtherDetailInfoViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIOtherDetailInfoViewModel>(ViewModel());
  }

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName, plat::CancellationToken token) override;

 private:
  plat::Task<> OnClickBuyButtonImplAsync();

  DisplayMode _currentDisplayMode = DisplayMode::AssetIdMode;
  CardZoneIcon zoneIcon_;
};

}  // namespace nerolu
