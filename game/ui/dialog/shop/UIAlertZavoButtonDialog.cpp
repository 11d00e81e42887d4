/*
 * Shows a titled alert that may offer a button for buying zavo, and closes on a decision or when
 * that button is pressed. InitializeAsync awaits the view model's load and then binds it, and
 * UpdateViewAsync copies its texts into the linked controls. The two ways out differ: the decision
 * closes with its own result, while the button goes through OnClickCancel.
 */
#include "game/ui/dialog/shop/UIAlertZavoButtonDialog.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/ui/controls/ControlSupport.h"
#include "game/domain/version/VersionInfo.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/wallet/LocalUserWalletUtil.h"

namespace nerolu {

namespace {

template <class T>
void AlertZavoLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

}  // namespace

UIAlertZavoButtonDialog::UIAlertZavoButtonDialog(const UIAlertZavoButtonDialog& other)
    : UIGameDialog(other),
      titleTxt(kiv::ComponentLink<UIText>::CopyFor(other.titleTxt, other)),
      contentText(kiv::ComponentLink<UIText>::CopyFor(other.contentText, other)),
      buyZavoButton(kiv::ComponentLink<UIBuyZavo>::CopyFor(other.buyZavoButton, other)) {}

void UIAlertZavoButtonDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIAlertZavoButtonDialog>(
      "UIAlertZavoButtonDialog", {{"OnClickDecision", &UIAlertZavoButtonDialog::OnClickDecision}},
      [](UIAlertZavoButtonDialog& d, const nlohmann::json& j) {
        AlertZavoLink(j, "titleTxt", d.titleTxt);
        AlertZavoLink(j, "contentText", d.contentText);
        AlertZavoLink(j, "buyZavoButton", d.buyZavoButton);
      });
}

void UIAlertZavoButtonDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIAlertZavoButtonDialogViewModel>(&UIAlertZavoButtonDialogViewModel::Create);
}

plat::Task<> UIAlertZavoButtonDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto model = DialogViewModel();
  // Without a view model nothing is loaded or bound.
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  // The load is awaited before the bind, so a drawing made by the binding sees what was loaded.
  plat::Task<> load = model->LoadAsync(cancelToken);
  co_await load;
  plat::Task<> bind = SetViewModelAsync(model, std::move(cancelToken), true);
  co_await bind;
}

plat::Task<> UIAlertZavoButtonDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = DialogViewModel();
  if (!model) return plat::Task<>::CompletedTask();
  if (const auto title = titleTxt.Get(*this)) title->SetText(model->Title);
  if (const auto content = contentText.Get(*this)) content->SetText(model->Content);
  if (const auto button = buyZavoButton.Get(*this); button && button->IsAlive()) {
    // Set on every drawing, so a button hidden by an earlier one comes back once the conditions
    // hold.
    button->gameObject().SetActive(IsBuyZavoButtonShown(model->IsShowBuyZavoButton));
    // The alert closes first; the button then leaves for the wallet page.
    button->OnClickBuyZavoButtonAction = [weak = WeakSelfOf(*this)] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickCancel();
    };
  }
  return plat::Task<>::CompletedTask();
}

bool UIAlertZavoButtonDialog::IsBuyZavoButtonShown(bool isAsked) {
  // Being asked for is not enough: with isAsked true but no wallet created, the button stays
  // hidden. A false isAsked skips both lookups.
  return isAsked && VersionInfoUtil::IsBuyZavoButtonEnable() && LocalUserWalletUtil::IsWalletCreated();
}

void UIAlertZavoButtonDialog::OnClickDecision() {
  // When TryDecide refuses, the press starts no close.
  if (!TryDecide()) return;
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    // A coroutine lambda's captures stay in the lambda object, not in the coroutine's frame. The
    // local self is in the frame and holds the dialog across the await below.
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> close = self->CloseAsync(UIAlertZavoButtonDialogResult::Decision, nullptr, std::move(token));
    co_await close;
  });
}

}  // namespace nerolu
