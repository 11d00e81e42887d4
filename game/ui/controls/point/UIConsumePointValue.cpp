/*
 * Fills one cost row and then fits its amount. Each view model constructor fixes the kind, and the
 * kind decides the title and where the unit comes from. UpdateViewAsync writes the texts at once
 * and returns a completed task, while the fit runs on in the view's own tasks; a caller that
 * awaits the update has therefore not waited for the fit.
 */
#include "game/ui/controls/point/UIConsumePointValue.h"

#include "framework/presentation/localize/KivLocalize.h"
#include "game/protocol/EnumText.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/async/Awaitables.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace nerolu {

// The enum's text is stored as the unit and serves later as the key for the display unit.
UIConsumePointValueViewModel::UIConsumePointValueViewModel(std::string value, ETokenType tokenType)
    : kiv::ViewModelBase(true), ConsumeType(EUIConsumeType::Token), Value(std::move(value)), Unit(EnumText(tokenType)) {}
UIConsumePointValueViewModel::UIConsumePointValueViewModel(std::string value, ECostType costType)
    : kiv::ViewModelBase(true), ConsumeType(EUIConsumeType::Cost), Value(std::move(value)), Unit(EnumText(costType)) {}
UIConsumePointValueViewModel::UIConsumePointValueViewModel(std::string value, std::string timeUnit)
    : kiv::ViewModelBase(true), ConsumeType(EUIConsumeType::Time), Value(std::move(value)), Unit(std::move(timeUnit)) {}
// Unit stays unset, so the view shows none.
UIConsumePointValueViewModel::UIConsumePointValueViewModel(std::string value)
    : kiv::ViewModelBase(true), ConsumeType(EUIConsumeType::Other), Value(std::move(value)) {}

const char* UIConsumePointValue::TypeName(EUIConsumeType type) noexcept {
  switch (type) {
    case EUIConsumeType::Token: return "Token";
    case EUIConsumeType::Cost: return "Cost";
    case EUIConsumeType::Time: return "Time";
    case EUIConsumeType::Other: return "Other";
  }
  // Reached only by a number outside the four kinds, which the enum's int type allows.
  return "Other";
}

plat::Task<> UIConsumePointValue::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = std::dynamic_pointer_cast<UIConsumePointValueViewModel>(ViewModel());
  // Also taken when the bound model is of another type; the texts then stay as they were.
  if (!model) return plat::Task<>::CompletedTask();
  if (const auto title = titleTxt.Get(*this)) title->SetText(kiv::KivLocalize::CommonStr(TypeName(model->ConsumeType)));
  const auto valueText = valueTxt.Get(*this);
  if (valueText) valueText->SetText(model->Value);
  if (const auto unit = unitTxt.Get(*this)) {
    std::string shown;
    if (model->ConsumeType == EUIConsumeType::Time)
      shown = kiv::KivLocalize::CommonStr("TimeHour");
    else if (model->ConsumeType != EUIConsumeType::Other && model->Unit)
      shown = LocalUserWalletUtil::GetTokenUnitName(*model->Unit);
    // Set even when empty, so the unit of a previous model does not linger.
    unit->SetText(shown);
  }
  if (valueText) {
    // Drops any scale left on the label, so the new amount starts at full size until the fit.
    if (const auto label = valueText->Text()) label->transform().set_localScale({1.0f, 1.0f, 1.0f});
  }
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIConsumePointValue> self, plat::CancellationToken scope,
                                      plat::CancellationToken caller) -> plat::Task<> {
                                     // Either the view's scope or the caller can cancel the fit.
                                     // The source is a local of this coroutine, so it lives until
                                     // the awaited fit has ended.
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, caller});
                                     plat::Task<> adjust = self->AdjustValueWidthAsync(linked.Token());
                                     co_await adjust;
                                   }),
                    std::move(token));
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIConsumePointValue::AdjustValueWidthAsync(plat::CancellationToken token) {
  // The view may be destroyed during the one-frame wait, so the code after it goes through this
  // reference and checks IsAlive as well.
  const auto weak = WeakSelfOf(*this);
  if (const auto valueText = valueTxt.Get(*this)) {
    if (const auto label = valueText->Text()) {
      label->transform().set_localScale({1.0f, 1.0f, 1.0f});
      label->ForceMeshUpdate();
    }
  }
  co_await plat::NextFrame(token);
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  plat::Canvas::ForceUpdateCanvases();
  // A row whose transform is not a RectTransform skips the rebuild but is still fitted.
  // AdjustWidth comes last so that it works on the finished layout.
  if (auto* row = dynamic_cast<plat::RectTransform*>(&self->transform())) plat::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  if (const auto valueText = self->valueTxt.Get(*self)) valueText->AdjustWidth();
}

}  // namespace nerolu
