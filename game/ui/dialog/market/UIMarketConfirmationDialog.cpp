/*
 * Shows a payment and gates its decision button with a count-down. Opening awaits the model's
 * load, resets the remembered second and binds the model, whose forced redraw writes the texts;
 * after that LateUpdate keeps the count-down current. Both routes meet in UpdateCountDown, which
 * stores the seconds left and sets the button from them and from the model's error text. A press
 * passes the same gate, runs the model's payment callback, and either closes or stores the error
 * and signals a change.
 */
#include "game/ui/dialog/market/UIMarketConfirmationDialog.h"

#include <algorithm>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/protocol/Enums.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/time/TimeSpan.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

namespace {

// A key that is absent or not a string leaves the link as it was. The type check matters because
// reading another JSON type as a string would throw.
template <class T>
void MarketConfirmationLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

void MarketConfirmationShow(const kiv::ComponentLink<plat::Transform>& link, const plat::Component& owner, bool shown) {
  if (const auto object = link.Get(owner); object && object->IsAlive()) object->gameObject().SetActive(shown);
}

void MarketConfirmationSetText(const kiv::ComponentLink<UIText>& link, const plat::Component& owner, std::string text) {
  if (const auto label = link.Get(owner); label && label->IsAlive()) label->SetText(std::move(text));
}

}  // namespace

// The localised line gets its own copy because Awake installs a callback on it that writes to one
// dialog; a shared line would report only to the dialog that awoke last. The count-down fields and
// the bound model are not copied and start at their defaults.
UIMarketConfirmationDialog::UIMarketConfirmationDialog(const UIMarketConfirmationDialog& other)
    : UIGameDialog(other),
      contentText(kiv::ComponentLink<UIText>::CopyFor(other.contentText, other)),
      priceText(kiv::ComponentLink<UIText>::CopyFor(other.priceText, other)),
      feeResultText(kiv::ComponentLink<UIText>::CopyFor(other.feeResultText, other)),
      sendAddressResultText(kiv::ComponentLink<UIText>::CopyFor(other.sendAddressResultText, other)),
      countDownObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.countDownObj, other)),
      countDownString(other.countDownString ? std::make_shared<plat::LocalizeStringEvent>(*other.countDownString) : nullptr),
      countDownText(kiv::ComponentLink<UIText>::CopyFor(other.countDownText, other)),
      smartContractErrorObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.smartContractErrorObj, other)),
      errorMessageText(kiv::ComponentLink<UIText>::CopyFor(other.errorMessageText, other)) {}

void UIMarketConfirmationDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIMarketConfirmationDialog>(
      "UIMarketConfirmationDialog", {{"OnClickDecision", &UIMarketConfirmationDialog::OnClickDecision}},
      [](UIMarketConfirmationDialog& d, const nlohmann::json& j) {
        MarketConfirmationLink(j, "contentText", d.contentText);
        MarketConfirmationLink(j, "priceText", d.priceText);
        MarketConfirmationLink(j, "feeResultText", d.feeResultText);
        MarketConfirmationLink(j, "sendAddressResultText", d.sendAddressResultText);
        MarketConfirmationLink(j, "countDownObj", d.countDownObj);
        MarketConfirmationLink(j, "smartContractErrorObj", d.smartContractErrorObj);
        MarketConfirmationLink(j, "errorMessageText", d.errorMessageText);
        // Without this object countDownString keeps its default of null: the line is then never
        // refreshed, while the count-down still gates the button.
        if (const auto it = j.find("countDownText"); it != j.end() && it->is_object()) {
          auto line = std::make_shared<plat::LocalizeStringEvent>();
          if (const auto table = it->find("table"); table != it->end() && table->is_string())
            line->table = plat::TableReference::ByName(table->get<std::string>());
          if (const auto key = it->find("key"); key != it->end() && key->is_string()) line->key = key->get<std::string>();
          MarketConfirmationLink(*it, "text", d.countDownText);
          d.countDownString = std::move(line);
        }
      });
}

void UIMarketConfirmationDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIMarketConfirmationDialogViewModel>(&UIMarketConfirmationDialogViewModel::Create);
}

void UIMarketConfirmationDialog::Awake() {
  UIGameDialog::Awake();
  if (!countDownString) return;
  const auto weak = WeakSelfOf(*this);
  // The dialog owns the line and the line owns this callback, so a strong pointer here would form
  // a cycle that keeps the dialog alive for good.
  countDownString->OnUpdateString = [weak](const std::string& text) {
    const auto self = weak.lock();
    if (!self || !self->IsAlive()) return;
    MarketConfirmationSetText(self->countDownText, *self, text);
  };
}

plat::Task<> UIMarketConfirmationDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  // The token is copied here because the bind below needs it again; only that last use may move
  // it.
  plat::Task<> load = model->LoadAsync(cancelToken);
  co_await load;
  // A new opening draws its line afresh, whatever second an earlier one showed last.
  _shownCountDown = -1;
  // Set before the bind, so that a frame running while the bind is pending already checks this
  // opening's model.
  boundModel_ = model;
  plat::Task<> bind = SetViewModelAsync(model, std::move(cancelToken), true);
  co_await bind;
}

plat::Task<> UIMarketConfirmationDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = DialogViewModel();
  if (!model) return plat::Task<>::CompletedTask();
  boundModel_ = model;
  MarketConfirmationSetText(contentText, *this, model->Content);
  // Price goes through the display conversion while GasFee is printed as it stands, so GasFee has
  // to arrive in the form it is shown in.
  const plat::Decimal shownPrice = LocalUserWalletUtil::ConvertTokenToDisplayValue(ETokenType::NT, model->Price);
  const std::string unit = LocalUserWalletUtil::GetTokenUnitName(ETokenType::NT);
  MarketConfirmationSetText(priceText, *this, shownPrice.ToString() + " " + unit);
  MarketConfirmationSetText(feeResultText, *this, model->GasFee.ToString() + " " + unit);
  MarketConfirmationSetText(sendAddressResultText, *this, model->SendAddressResult);
  MarketConfirmationShow(countDownObj, *this, model->IsCountDown);
  if (model->ErrorMessage.empty()) {
    MarketConfirmationShow(smartContractErrorObj, *this, false);
  } else {
    MarketConfirmationShow(smartContractErrorObj, *this, true);
    MarketConfirmationSetText(errorMessageText, *this, model->ErrorMessage);
  }
  // Runs last so that the button follows the model's current error and deadline at once instead of
  // waiting for the next frame.
  UpdateCountDown();
  return plat::Task<>::CompletedTask();
}

// With 90.2 seconds to the deadline and an offset of 30, the span rounds up to 91 and the result
// is 61. With 20 seconds left the difference is -10, which becomes 0.
std::int64_t UIMarketConfirmationDialog::CountDownSeconds(plat::DateTime expiration, std::int32_t offsetSeconds,
                                                          plat::DateTime now) {
  // Subtracting ticks ignores the kind of time, so a local deadline has to become UTC first to
  // match `now`. A deadline of another kind is taken as UTC already.
  if (expiration.Kind() == plat::DateTimeKind::Local) expiration = expiration.ToUniversalTime();
  const std::int64_t ticks = expiration.Ticks() - now.Ticks();
  constexpr std::int64_t perSecond = plat::TimeSpan::TicksPerSecond;
  // Rounded up: a part of a second left counts as a whole one.
  const std::int64_t secondsLeft = ticks > 0 ? (ticks + perSecond - 1) / perSecond : -((-ticks) / perSecond);
  return std::max<std::int64_t>(0, secondsLeft - offsetSeconds);
}

// Reads the count stored by the last UpdateCountDown, not the clock. Before the first one the
// count is 0, so the gate starts shut.
bool UIMarketConfirmationDialog::IsDecisionOpen() const {
  const auto* model = boundModel_.get();
  return model && model->ErrorMessage.empty() && _countDown > 0;
}

// Called from the per-frame check, so it writes to the button only when its state differs.
void UIMarketConfirmationDialog::SetDecisionPressable(bool pressable) {
  plat::Button* const button = DecisionButtonLink().Peek(*this);
  if (button && button->IsAlive() && button->interactable() != pressable) button->set_interactable(pressable);
}

void UIMarketConfirmationDialog::UpdateCountDown() {
  const auto* model = boundModel_.get();
  if (!model) return;
  _countDown = CountDownSeconds(model->ExpirationDate, model->CountDownOffsetTimeSec, plat::DateTime::UtcNow());
  // A count is never negative, so the -1 set at opening differs from any count and forces the
  // first redraw. Later frames within the same second skip the refresh.
  if (_countDown != _shownCountDown && countDownString) {
    _shownCountDown = _countDown;
    countDownString->SetArguments({plat::LocalizeStringEvent::Argument(_countDown)});
    countDownString->RefreshString();
  }
  // A running payment keeps the decision off: the guard owns the button until it ends.
  if (IsDecisionRunning()) return;
  SetDecisionPressable(IsDecisionOpen());
}

void UIMarketConfirmationDialog::LateUpdate() { UpdateCountDown(); }

void UIMarketConfirmationDialog::OnClickDecision() {
  // A press that reaches the handler while the gate is shut (in the frame before the button
  // caught up) counts for nothing.
  if (!IsDecisionOpen()) return;
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> work = self->OnClickDecisionImplAsync(std::move(token));
    co_await work;
  });
}

plat::Task<> UIMarketConfirmationDialog::OnClickDecisionImplAsync(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  // This method is public and can be reached without the gate, so an old error is dropped before
  // the payment starts.
  model->ErrorMessage.clear();
  // Copied out of the model so that the function stays alive during the await even if the model is
  // filled anew meanwhile. An empty callback ends the decision with the dialog still open.
  const auto pay = model->OnDecisionFuncAsync;
  if (!pay) co_return;
  plat::Task<std::string> payment = pay(cancelToken);
  std::string error = co_await payment;
  if (!error.empty()) {
    // Stored before SetChanged, because the redraw reads it to show the error group. While it
    // stays, IsDecisionOpen is false, so the page has to empty it before the next opening.
    model->ErrorMessage = std::move(error);
    // Turned off directly, because UpdateCountDown leaves the button alone while a decision is
    // running.
    SetDecisionPressable(false);
    model->SetChanged();
    co_return;
  }
  // Drops an error that other code may have stored during the await, since the payment itself went
  // through.
  model->ErrorMessage.clear();
  plat::Task<> close = CloseAsync(UIMarketConfirmationDialogResult::Decision, nullptr, std::move(cancelToken));
  co_await close;
}

}  // namespace nerolu
