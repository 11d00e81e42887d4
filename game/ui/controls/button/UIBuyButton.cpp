/*
 * Fills a buy button from its view model in two steps: InitializeAsync prepares the strike line
 * and the token icon, then the bind leads through UpdateViewAsync to SetMode, which writes label,
 * face and price. The order matters, because SetMode can turn the strike line on but has no branch
 * that turns it off. Each linked part is looked up when needed and skipped when its lookup gives
 * null, so a prefab without an icon or a line still works.
 */
#include "game/ui/controls/button/UIBuyButton.h"

#include "framework/presentation/localize/KivLocalize.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {
std::string Common(std::string_view key) { return kiv::KivLocalize::Str("CommonString", key); }
}  // namespace

// The two sprites are shared with the source button, while each link is copied together with its
// owner `other`. A link added to the class must be added here too, or clones start with it
// default-constructed.
UIBuyButton::UIBuyButton(const UIBuyButton& other)
    : Cloneable(other),
      tokenImg(kiv::ComponentLink<UITokenImg>::CopyFor(other.tokenImg, other)),
      priceValTxt(kiv::ComponentLink<UIText>::CopyFor(other.priceValTxt, other)),
      buyButton(kiv::ComponentLink<UIButton>::CopyFor(other.buyButton, other)),
      blueBtnSprite(other.blueBtnSprite),
      orangeBtnSprite(other.orangeBtnSprite),
      buyButtonText(kiv::ComponentLink<UIText>::CopyFor(other.buyButtonText, other)),
      strikeThroughRectTransform(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.strikeThroughRectTransform, other)) {}

plat::Task<> UIBuyButton::InitializeAsync(std::shared_ptr<UIBuyButtonViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  // Hidden before the bind, since a Ticket model makes SetMode show it again during the bind.
  if (const auto line = strikeThroughRectTransform.Get(*this)) line->gameObject().SetActive(false);
  if (const auto icon = tokenImg.Get(*this)) {
    if (!viewModel->TokenImage || viewModel->Mode == UIBuyButtonViewModel::BuyButtonMode::Get) {
      icon->gameObject().SetActive(false);
    } else {
      // The icon is activated after its own initialisation has finished, so it is not switched on
      // here with its content still pending.
      plat::Task<> init = icon->InitializeAsync(viewModel->TokenImage, token);
      co_await init;
      icon->gameObject().SetActive(true);
    }
  }
  plat::Task<> bind = SetViewModelAsync(viewModel, std::move(token), true);
  co_await bind;
}

plat::Task<> UIBuyButton::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  // The cast also gives null when nothing is bound, and the button then keeps its present look.
  if (const auto model = std::dynamic_pointer_cast<UIBuyButtonViewModel>(ViewModel())) SetMode(*model);
  return plat::Task<>::CompletedTask();
}

void UIBuyButton::SetMode(const UIBuyButtonViewModel& model) {
  const auto label = buyButtonText.Get(*this);
  const auto button = BuyButton();
  const auto price = priceValTxt.Get(*this);
  using Mode = UIBuyButtonViewModel::BuyButtonMode;
  switch (model.Mode) {
    case Mode::Buy:
      if (label) label->SetText(Common("Buy"));
      if (button) button->SetImage(blueBtnSprite);
      if (price) price->SetText(model.PriceValue);
      break;
    case Mode::Get:
      if (label) label->SetText(Common("Collect"));
      if (button) button->SetImage(orangeBtnSprite);
      if (price) price->SetText(Common("Free"));
      break;
    case Mode::Ticket:
      if (label) label->SetText(Common("FreeUpperCase"));
      if (button) button->SetImage(orangeBtnSprite);
      if (price) price->SetText(model.PriceValue);
      if (const auto line = strikeThroughRectTransform.Get(*this)) {
        line->gameObject().SetActive(true);
        if (price) {
          if (const auto text = price->Text()) {
            // The mesh is rebuilt after SetText so that preferredWidth measures the new price and
            // not the previous one. Just the x size is written; the line keeps its thickness.
            text->ForceMeshUpdate();
            line->sizeDelta.x = text->preferredWidth();
          }
        }
      }
      break;
  }
}

}  // namespace nerolu
