#pragma once
// UITackleBoxDetailInfo: the card of one tackle box: picture, rarity stars, asset id, new
// mark, sale label and, in the market, a buy button. Three display modes; the trade mode
// draws into its own picture, rarity, id and sale label. The card is drawn by
// InitializeAsync; a later change of its view model redraws the new mark alone.
//
// UITackleBoxDetailInfoViewModel: what the card shows; SetTackleBox fills it from one
// decoded TackleBox record (the buy button and its handler are for the buy mode's user).
//
// UITackleBoxDetailInfoPattern2: the small tackle-box view (rarity name, thumbnail, id).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/time/DateTime.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

struct TackleBox;
class UITackleBoxDetailInfo;

class UITackleBoxDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  static constexpr const char* kTackleBoxAssetId = "00005";

  UITackleBoxDetailInfoViewModel() : kiv::ViewModelBase(true) {}

  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
  std::shared_ptr<UIRaritySymbolViewModel> RaritySymbolViewModel;
  ::nerolu::TackleBoxId TackleBoxId;
  std::string AssetId;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  plat::DateTime AcquiredAt;
  bool IsDisplayNewIcon = false;
  bool IsDisplaySellLabel = false;
  std::shared_ptr<UISellLabelViewModel> SellLabelViewModel;
  std::shared_ptr<UIBuyButtonViewModel> BuyButtonViewModel;
  std::function<plat::Task<>(std::shared_ptr<UITackleBoxDetailInfo>)> OnBuyButtonClicked;

  /// Fills the model from `tackleBox` and returns it.
  UITackleBoxDetailInfoViewModel& SetTackleBox(const TackleBox& tackleBox);
};

class UITackleBoxDetailInfo : public plat::Cloneable<UITackleBoxDetailInfo, CommonListItemDetailInfoBase>,
                              public kiv::IAnimatablePageObject {
 public:
  enum class DisplayMode : std::int32_t { AssetIdMode = 0, BuyMode = 1, TradeMode = 2 };

  UITackleBoxDetailInfo() = default;
  UITackleBoxDetailInfo(const UITackleBoxDetailInfo& other);

  kiv::ComponentLink<plat::Transform> bg, tradeBg;
  kiv::ComponentLink<UIRaritySymbol> raritySymbol;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<plat::Transform> assetIdArea;
  kiv::ComponentLink<UIAssetId> assetId;
  kiv::ComponentLink<plat::Transform> imgNewIcon;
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
  plat::Task<> InitializeAsync(std::shared_ptr<UITackleBoxDetailInfoViewModel> viewModel, plat::CancellationToken token);
  /// The new mark alone.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// The buy button's handler: runs the model's buy handler with the card (not awaited).
  void OnClickBuyButton();

  [[nodiscard]] std::shared_ptr<UITackleBoxDetailInfoViewModel> CurrentViewModel() const { return ViewModelAs<UITackleBoxDetailInfoViewModel>(); }

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName, plat::CancellationToken token) override;

 private:
  plat::Task<> OnClickBuyButtonImplAsync();

  DisplayMode _currentDisplayMode = DisplayMode::AssetIdMode;
};

class UITackleBoxDetailInfoPattern2ViewModel : public kiv::ViewModelBase {
 public:
  UITackleBoxDetailInfoPattern2ViewModel() : kiv::ViewModelBase(true) {}
  ETackleBoxRarity TackleBoxRarity = ETackleBoxRarity::COMMON;
  ::nerolu::TackleBoxId TackleBoxId;
  std::string AssetId;
};

class UITackleBoxDetailInfoPattern2 : public plat::Cloneable<UITackleBoxDetailInfoPattern2, kiv::ViewBase> {
 public:
  UITackleBoxDetailInfoPattern2() = default;
  UITackleBoxDetailInfoPattern2(const UITackleBoxDetailInfoPattern2& other);

  kiv::ComponentLink<UIText> txtRarity;
  kiv::ComponentLink<plat::Image> imgTackleBox;
  kiv::ComponentLink<UIAssetId> assetId;

  /// Binds and draws once; nothing for a null model.
  plat::Task<> InitializeAsync(std::shared_ptr<UITackleBoxDetailInfoPattern2ViewModel> viewModel, plat::CancellationToken token);
  /// Loads the thumbnail, writes the rarity's name and the asset id as it stands.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  [[nodiscard]] std::shared_ptr<UITackleBoxDetailInfoPattern2ViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UITackleBoxDetailInfoPattern2ViewModel>(ViewModel());
  }
};

}  // namespace nerolu
