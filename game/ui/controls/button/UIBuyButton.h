#pragma once
// UIBuyButton: the price button of shop, tackle and item cards, drawn by mode: Buy (blue
// face, "Buy", the price), Get (orange face, "Collect", "Free", no token icon) or Ticket
// (orange face, "FreeUpperCase", the price crossed out by a line as wide as the price).

#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/image/Sprite.h"

namespace nerolu {

class UIBuyButtonViewModel : public kiv::ViewModelBase {
 public:
  enum class BuyButtonMode : int { Buy = 0, Get = 1, Ticket = 2 };
  UIBuyButtonViewModel() : kiv::ViewModelBase(true) {}
  BuyButtonMode Mode = BuyButtonMode::Buy;
  std::shared_ptr<UITokenImgViewModel> TokenImage;
  std::string PriceValue;
};

class UIBuyButton : public plat::Cloneable<UIBuyButton, kiv::ViewBase> {
 public:
  UIBuyButton() = default;
  UIBuyButton(const UIBuyButton& other);

  kiv::ComponentLink<UITokenImg> tokenImg;
  kiv::ComponentLink<UIText> priceValTxt;
  kiv::ComponentLink<UIButton> buyButton;
  std::shared_ptr<plat::Sprite> blueBtnSprite;
  std::shared_ptr<plat::Sprite> orangeBtnSprite;
  kiv::ComponentLink<UIText> buyButtonText;
  kiv::ComponentLink<plat::RectTransform> strikeThroughRectTransform;

  /// Hides the line, shows and initialises the token icon (hidden without one or in Get
  /// mode), then binds (which draws the mode); nothing without a view model.
  plat::Task<> InitializeAsync(std::shared_ptr<UIBuyButtonViewModel> viewModel, plat::CancellationToken token);
  /// Draws the mode.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  [[nodiscard]] std::shared_ptr<UIButton> BuyButton() const { return buyButton.Get(*this); }

 private:
  void SetMode(const UIBuyButtonViewModel& model);
};

}  // namespace nerolu
