/*
 * Draws the two ends of a token range and forwards the information button to whatever action the
 * bound view model carries. Awake attaches the click listener once, while InitializeAsync may be
 * called again with a new model for each refresh. Both ends go through the same drawing helper,
 * and the click handler looks the model up at press time, so it follows the latest binding.
 */
#include "game/ui/dialog/shop/UICommonMinMaxValue.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/protocol/Enums.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

namespace {

template <class T>
void MinMaxValueLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  // A missing key or a value that is not a string leaves the link untouched, so a template may
  // omit a field.
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

template <class T>
kiv::ComponentLink<T> MinMaxValueCopy(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

// Draws one end. With the token named UT, a value of 12.5 and a dollar value of 3 give "12.5 UT"
// and "≈ 3 USD". Only an absent value hides the panel; an empty string counts as present and still
// shows it.
void MinMaxValueDrawEnd(const UICommonMinMaxValue& part, const kiv::ComponentLink<plat::Transform>& area,
                        const kiv::ComponentLink<UIText>& amount, const kiv::ComponentLink<UIText>& dollars,
                        const std::optional<std::string>& value, const std::optional<std::string>& usd) {
  const auto panel = area.Get(part);
  if (!value) {
    if (panel && panel->IsAlive()) panel->gameObject().SetActive(false);
    return;
  }
  if (panel && panel->IsAlive()) panel->gameObject().SetActive(true);
  if (const auto label = amount.Get(part)) label->SetText(*value + " " + LocalUserWalletUtil::GetTokenName(ETokenType::UT));
  if (const auto label = dollars.Get(part))
    label->SetText(usd ? "≈ " + *usd + " " + kiv::KivLocalize::CommonStr("USD") : std::string());
}

}  // namespace

// Each link is copied with the source part as its owner. A link added to the class needs a line
// here and one in RegisterComponent, or clones and templates will not carry it.
UICommonMinMaxValue::UICommonMinMaxValue(const UICommonMinMaxValue& other)
    : Cloneable(other),
      minArea(MinMaxValueCopy(other.minArea, other)),
      minText(MinMaxValueCopy(other.minText, other)),
      minUsdText(MinMaxValueCopy(other.minUsdText, other)),
      maxArea(MinMaxValueCopy(other.maxArea, other)),
      maxText(MinMaxValueCopy(other.maxText, other)),
      maxUsdText(MinMaxValueCopy(other.maxUsdText, other)),
      iButtonRect(MinMaxValueCopy(other.iButtonRect, other)),
      probabilityButton(MinMaxValueCopy(other.probabilityButton, other)) {}

void UICommonMinMaxValue::RegisterComponent() {
  plat::ComponentRegistry::Register<UICommonMinMaxValue>("UICommonMinMaxValue", [](UICommonMinMaxValue& c,
                                                                                  const nlohmann::json& j) {
    MinMaxValueLink(j, "minArea", c.minArea);
    MinMaxValueLink(j, "minText", c.minText);
    MinMaxValueLink(j, "minUsdText", c.minUsdText);
    MinMaxValueLink(j, "maxArea", c.maxArea);
    MinMaxValueLink(j, "maxText", c.maxText);
    MinMaxValueLink(j, "maxUsdText", c.maxUsdText);
    MinMaxValueLink(j, "iButtonRect", c.iButtonRect);
    MinMaxValueLink(j, "probabilityButton", c.probabilityButton);
  });
}

void UICommonMinMaxValue::Awake() {
  ViewBase::Awake();
  const auto button = probabilityButton.Get(*this);
  if (!button) return;
  // The weak capture keeps the button's listener from holding the part alive; a press after its
  // destruction does nothing.
  button->onClick().AddListener([weak = WeakSelfOf(*this)] {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickProbabilityButton();
  });
}

plat::Task<> UICommonMinMaxValue::InitializeAsync(std::shared_ptr<UICommonMinMaxValueViewModel> viewModel,
                                                  plat::CancellationToken token) {
  return SetViewModelAsync(std::move(viewModel), std::move(token), true);
}

plat::Task<> UICommonMinMaxValue::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  // The ends are independent: a model with only Max hides the minimum panel and draws the maximum.
  // Without a model the last drawing stays.
  if (const auto model = CurrentViewModel()) {
    MinMaxValueDrawEnd(*this, minArea, minText, minUsdText, model->Min, model->MinUsd);
    MinMaxValueDrawEnd(*this, maxArea, maxText, maxUsdText, model->Max, model->MaxUsd);
  }
  return plat::Task<>::CompletedTask();
}

void UICommonMinMaxValue::OnClickProbabilityButton() {
  // The local pointer keeps the model alive while its action runs, even if the action binds
  // another one.
  const auto model = CurrentViewModel();
  if (model && model->OnClickProbabilityButtonAction) model->OnClickProbabilityButtonAction();
}

}  // namespace nerolu
