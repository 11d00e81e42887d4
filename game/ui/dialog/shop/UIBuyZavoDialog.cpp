/*
 * Shows the swap page's guide and turns a button press into one close and at most one follow-up
 * action. Initialisation loads the shared view model and then binds it, and the redraw picks the
 * message and footer from DisplayMode. The decision, cancel and cross handlers meet in
 * CloseRunning, which lets the first press through, empties the model's actions and runs the
 * chosen one after the close. The link button stays outside that latch and leaves the dialog open.
 */
#include "game/ui/dialog/shop/UIBuyZavoDialog.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/document/ExternalLinkOpener.h"

namespace nerolu {

namespace {

template <class T>
void BuyZavoGuideLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

void BuyZavoGuideShow(const kiv::ComponentLink<plat::Transform>& link, const plat::Component& owner, bool shown) {
  if (const auto object = link.Get(owner); object && object->IsAlive()) object->gameObject().SetActive(shown);
}

}  // namespace

UIBuyZavoDialog::UIBuyZavoDialog(const UIBuyZavoDialog& other)
    : UIGameDialog(other),
      contentText(kiv::ComponentLink<UIText>::CopyFor(other.contentText, other)),
      oneButtonFooter(kiv::ComponentLink<plat::Transform>::CopyFor(other.oneButtonFooter, other)),
      twoButtonFooter(kiv::ComponentLink<plat::Transform>::CopyFor(other.twoButtonFooter, other)),
      guideSiteUrl(other.guideSiteUrl) {}

void UIBuyZavoDialog::RegisterComponent() {
  // Template buttons refer to the handlers by these strings, so a string has to stay the same even
  // when its method is renamed.
  RegisterGameDialogComponent<UIBuyZavoDialog>(
      "UIBuyZavoDialog",
      {{"OnClickDecision", &UIBuyZavoDialog::OnClickDecision},
       {"OnClickCancel", &UIBuyZavoDialog::OnClickCancel},
       {"OnClickCrossButton", &UIBuyZavoDialog::OnClickCrossButton},
       {"OnClickLinkButton", &UIBuyZavoDialog::OnClickLinkButton}},
      [](UIBuyZavoDialog& d, const nlohmann::json& j) {
        BuyZavoGuideLink(j, "contentText", d.contentText);
        BuyZavoGuideLink(j, "oneButtonFooter", d.oneButtonFooter);
        BuyZavoGuideLink(j, "twoButtonFooter", d.twoButtonFooter);
        if (const auto it = j.find("guideSiteUrl"); it != j.end() && it->is_string()) d.guideSiteUrl = it->get<std::string>();
      });
}

void UIBuyZavoDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIBuyZavoDialogViewModel>(&UIBuyZavoDialogViewModel::Create);
}

plat::Task<> UIBuyZavoDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  plat::Task<> load = model->LoadAsync(cancelToken);
  co_await load;
  plat::Task<> bind = SetViewModelAsync(model, std::move(cancelToken), true);
  co_await bind;
}

plat::Task<> UIBuyZavoDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = DialogViewModel();
  if (!model) return plat::Task<>::CompletedTask();
  // NoEth turns the one-button footer on and the other off; any other value does the reverse, so
  // the footers switch as a pair.
  const bool nothing = model->DisplayMode == UIBuyZavoDialogDisplayMode::NoEth;
  if (const auto content = contentText.Get(*this))
    content->SetText(kiv::KivLocalize::Str("SwapString", nothing ? "Swap_BuyZavoDialogNothingMessage"
                                                                 : "Swap_BuyZavoDialogBridgeMessage"));
  BuyZavoGuideShow(oneButtonFooter, *this, nothing);
  BuyZavoGuideShow(twoButtonFooter, *this, !nothing);
  return plat::Task<>::CompletedTask();
}

void UIBuyZavoDialog::CloseRunning(std::int64_t result, std::function<void()> action) {
  // The caller copied its action before this call, so emptying the model below does not empty the
  // copy. A press that loses the latch returns here and leaves the model's actions alone.
  if (!TryDecide()) return;
  if (const auto model = DialogViewModel()) {
    model->OnDecisionAction = nullptr;
    model->OnCancelAction = nullptr;
  }
  // The closure holds the dialog weakly until it starts; self then keeps it alive across the
  // close. The action is read from the closure after the await, so the closure must last as long
  // as the task.
  StartDecision([weak = WeakSelfOf(*this), result, action = std::move(action)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> close = self->CloseAsync(result, nullptr, std::move(token));
    co_await close;
    if (action) action();
  });
}

void UIBuyZavoDialog::OnClickDecision() {
  const auto model = DialogViewModel();
  CloseRunning(UIBuyZavoDialogResult::Decision, model ? model->OnDecisionAction : nullptr);
}

void UIBuyZavoDialog::OnClickCancel() {
  const auto model = DialogViewModel();
  CloseRunning(UIBuyZavoDialogResult::Cancel, model ? model->OnCancelAction : nullptr);
}

void UIBuyZavoDialog::OnClickCrossButton() { CloseRunning(UIBuyZavoDialogResult::Cancel, nullptr); }

std::string UIBuyZavoDialog::GuidePageUrl() const {
  std::string site = guideSiteUrl;
  // Searching back from position 0 makes this a case-sensitive prefix test. Trailing slashes are
  // dropped next because GuidePagePath starts with its own: a site ending in two slashes loses
  // both and gets one back.
  if (site.rfind("https://", 0) != 0) return {};
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + GuidePagePath;
}

void UIBuyZavoDialog::OnClickLinkButton() {
  const std::string url = GuidePageUrl();
  if (url.empty()) return;
  ExternalLinkOpener::OpenInBrowser(url);
}

}  // namespace nerolu
