/*
 * Writes one yield line by choosing between two name texts according to the component type and
 * then formatting and colouring the value. Binding a model in InitializeAsync leads to
 * UpdateViewAsync, which does its work without suspending and returns a completed task. The two
 * colours and the commission pattern belong to the object and are carried over when it is cloned.
 */
#include "game/ingame/result/UIYieldTokenValue.h"

#include <string>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/style/StyleSettings.h"
#include "game/ingame/result/InGameResultTexts.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

void ShowYieldLineText(const std::shared_ptr<UIText>& text, bool shown) {
  if (text) text->gameObject().SetActive(shown);
}

}  // namespace

// The colours are looked up once, at construction, so a later change of the style settings does
// not reach an existing line.
UIYieldTokenValue::UIYieldTokenValue()
    : _plusColor(Style::GetTextColor(kiv::Kiv::H("TextEmphasis2Color"))),
      _minusColor(Style::GetTextColor(kiv::Kiv::H("TextErrorColor"))) {}

// The commission pattern is copied as an object, not shared, because each refresh writes its rate
// into the arguments; with a shared one, a clone's rate would overwrite the other's.
UIYieldTokenValue::UIYieldTokenValue(const UIYieldTokenValue& other)
    : Cloneable(other),
      yieldNameTxt(kiv::ComponentLink<UIText>::CopyFor(other.yieldNameTxt, other)),
      yieldNameCommissionTxt(kiv::ComponentLink<UIText>::CopyFor(other.yieldNameCommissionTxt, other)),
      yieldValueTxt(kiv::ComponentLink<UIText>::CopyFor(other.yieldValueTxt, other)),
      commissionLocalizeStringEvent(other.commissionLocalizeStringEvent
                                        ? std::make_shared<plat::LocalizeStringEvent>(*other.commissionLocalizeStringEvent)
                                        : nullptr),
      _plusColor(other._plusColor),
      _minusColor(other._minusColor) {}

plat::Task<> UIYieldTokenValue::InitializeAsync(std::shared_ptr<UIYieldTokenValueViewModel> viewModel,
                                                plat::CancellationToken token) {
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), token, true);
  co_await bind;
}

plat::Task<> UIYieldTokenValue::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = CurrentViewModel();
  if (!model) return plat::Task<>::CompletedTask();
  const auto name = yieldNameTxt.Get(*this);
  const auto commission = yieldNameCommissionTxt.Get(*this);
  if (model->YieldParameterType == EYieldParameterType::LAND_COMMISSION) {
    // Both branches set both texts, so a line bound again to another component type does not keep
    // the former name visible.
    ShowYieldLineText(name, false);
    ShowYieldLineText(commission, true);
    if (commissionLocalizeStringEvent) {
      // The order matters: the argument is set first, then the string is rebuilt, and Text() is
      // read last; otherwise the line would show the previous rate.
      commissionLocalizeStringEvent->arguments = {model->CommissionRate};
      commissionLocalizeStringEvent->RefreshString();
      if (commission) commission->SetText(commissionLocalizeStringEvent->Text());
    }
  } else {
    ShowYieldLineText(name, true);
    if (name) {
      const std::string_view key = InGameResultTexts::YieldNameKey(model->YieldParameterType);
      // A type without a name key gets an empty name and skips the table lookup.
      name->SetText(key.empty() ? std::string() : kiv::KivLocalize::Str(NameTable, key));
    }
    ShowYieldLineText(commission, false);
  }
  if (const auto value = yieldValueTxt.Get(*this)) {
    auto shown = InGameResultTexts::YieldValueText(model->YieldParameterType, model->YieldValue);
    value->SetText(std::move(shown.text));
    // A sign that is neither Plus nor Minus leaves the text's present colour alone.
    if (shown.sign == InGameResultTexts::YieldSign::Plus) value->SetColor(_plusColor);
    if (shown.sign == InGameResultTexts::YieldSign::Minus) value->SetColor(_minusColor);
  }
  return plat::Task<>::CompletedTask();
}

}  // namespace nerolu
