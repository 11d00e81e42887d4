/*
 * Shows a web page in a dialog and ties the web view's life to the dialog's. InitializeAsync loads
 * the view model, SetUpWebView opens its address through the controller, and OnDisable closes the
 * view again. One host list decides whether the page may call the dialog, whether credentials are
 * set on the view and which addresses its header filter accepts. That list and the opened address
 * must be stored before the controller is initialised, because its callback reads them. The
 * controller's callbacks hold the dialog weakly and drive the loading indicator and the navigation
 * buttons.
 */
#include "game/ui/dialog/news/UINewsDialog.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/data/config/KivConfig.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/net/WebUrl.h"

namespace nerolu {

namespace {

std::string NewsLowerText(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char above 127 can become.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A key that is absent or not a string leaves the link unchanged.
template <class T>
void NewsTemplateLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

}  // namespace

// Only the links are copied. The host list, the opened address and the set-up flag are left out,
// so a clone does not take itself for the owner of the source's open view.
UINewsDialog::UINewsDialog(const UINewsDialog& other)
    : UIGameDialog(other),
      kiv::IObjectFuncMapperTarget(other),
      webViewController(kiv::ComponentLink<kiv::WebViewController>::CopyFor(other.webViewController, other)),
      centerLoading(kiv::ComponentLink<plat::Transform>::CopyFor(other.centerLoading, other)),
      backBtn(kiv::ComponentLink<UIButton>::CopyFor(other.backBtn, other)),
      forwardBtn(kiv::ComponentLink<UIButton>::CopyFor(other.forwardBtn, other)),
      ReloadBtn(kiv::ComponentLink<UIButton>::CopyFor(other.ReloadBtn, other)) {}

void UINewsDialog::RegisterComponent() {
  RegisterGameDialogComponent<UINewsDialog>("UINewsDialog",
                                            {{"OnClickDialogClose", &UINewsDialog::OnClickDialogClose},
                                             {"OnClickForward", &UINewsDialog::OnClickForward},
                                             {"OnClickBack", &UINewsDialog::OnClickBack},
                                             {"OnClickReload", &UINewsDialog::OnClickReload}},
                                            &UINewsDialog::ReadTemplateFields);
}

void UINewsDialog::ReadTemplateFields(UINewsDialog& dialog, const nlohmann::json& j) {
  NewsTemplateLink(j, "webViewController", dialog.webViewController);
  NewsTemplateLink(j, "centerLoading", dialog.centerLoading);
  NewsTemplateLink(j, "backBtn", dialog.backBtn);
  NewsTemplateLink(j, "forwardBtn", dialog.forwardBtn);
  NewsTemplateLink(j, "ReloadBtn", dialog.ReloadBtn);
}

// --- hosts -----------------------------------------------------------------------------------------

std::vector<std::string> UINewsDialog::TrustedHosts() {
  // Holds one host at most. If the configured address does not parse, the list stays empty and
  // IsTrustedAddress answers false for every address.
  std::vector<std::string> hosts;
  if (const auto site = plat::ParseAbsoluteUrl(kiv::KivConfig::String(kiv::Kiv::H("MarketServerUrl"), "")))
    hosts.push_back(NewsLowerText(site->host));
  return hosts;
}

// Needs an address that parses, the https scheme and a host equal to an entry apart from letter
// case. The whole host is compared, so a subdomain of a listed host does not match.
bool UINewsDialog::IsTrustedAddress(const std::string& url, const std::vector<std::string>& hosts) {
  const auto parts = plat::ParseAbsoluteUrl(url);
  if (!parts || parts->scheme != "https") return false;
  const std::string host = NewsLowerText(parts->host);
  return std::any_of(hosts.begin(), hosts.end(), [&host](const std::string& trusted) {
    // Empty entries are skipped so that an address with an empty host cannot match one.
    return !trusted.empty() && NewsLowerText(trusted) == host;
  });
}

// --- life cycle --------------------------------------------------------------------------------------

void UINewsDialog::Awake() {
  UIGameDialog::Awake();
  SetCenterLoadingShown(false);
}

void UINewsDialog::OnDisable() {
  UIGameDialog::OnDisable();
  // The flag keeps a dialog that never opened a page, or has already closed it, from closing the
  // controller.
  if (isWebViewSetUp_) CloseWebView();
}

void UINewsDialog::OnDestroy() {
  // CloseWebView removes the registration too, but OnDisable calls it only while a view is set up.
  // Here the callbacks and the registration are dropped in any case.
  if (const auto controller = webViewController.Get(*this)) {
    controller->OnNavigationStateChanged = nullptr;
    controller->OnHideAction = nullptr;
    controller->OnShowAction = nullptr;
    controller->objectFuncMapper().RemoveObject(this);
  }
  UIGameDialog::OnDestroy();
}

plat::Task<> UINewsDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto viewModel = DialogViewModel();
  if (!viewModel) co_return;
  // The load is awaited before WebViewUrl is read, so an address it fills in is seen. The token is
  // passed as a copy because the bind below needs it again.
  plat::Task<> load = viewModel->LoadAsync(cancelToken);
  co_await load;
  const auto controller = webViewController.Get(*this);
  // Without an address or a controller no page is opened, yet the view model is still bound.
  if (!viewModel->WebViewUrl.empty() && controller) SetUpWebView(*controller, viewModel->WebViewUrl);
  plat::Task<> bind = SetViewModelAsync(viewModel, cancelToken, true);
  co_await bind;
}

void UINewsDialog::SetUpWebView(kiv::WebViewController& controller, const std::string& url) {
  if (isWebViewSetUp_) CloseWebView();  // set up again without a close between: one view
  // The hosts are read anew at each opening, and both fields are set before Initialize because
  // SetHttpHeaderBasicAuth works from them.
  trustedHosts_ = TrustedHosts();
  openedUrl_ = url;
  controller.SetTrustedHosts(trustedHosts_);
  // The page may call this dialog only when it comes from a trusted host; the mapper keeps
  // its objects from one opening to the next, so an earlier opening's registration goes.
  controller.objectFuncMapper().RemoveObject(this);
  std::vector<std::shared_ptr<kiv::IObjectFuncMapperTarget>> callable;
  // For an address off the list the vector stays empty, so the page is given no dialog object to
  // call.
  if (IsTrustedAddress(url, trustedHosts_)) callable.push_back(std::static_pointer_cast<UINewsDialog>(SharedSelf()));
  const std::weak_ptr<plat::Object> weak = WeakSelf();
  // The view is a scene object of its own (not under the dialog, whose deactivation
  // destroys it).
  controller.Initialize(callable, "", std::weak_ptr<plat::Transform>(), [weak](plat::native::WebView& view) {
    if (const auto self = std::static_pointer_cast<UINewsDialog>(weak.lock())) self->SetHttpHeaderBasicAuth(view);
  });
  controller.SuppressOnLoadingErrorRetry = true;
  // The indicator is the reverse of the view: shown while the view is hidden, hidden once it
  // shows.
  controller.OnHideAction = [weak] {
    if (const auto self = std::static_pointer_cast<UINewsDialog>(weak.lock())) self->SetCenterLoadingShown(true);
  };
  controller.OnShowAction = [weak] {
    if (const auto self = std::static_pointer_cast<UINewsDialog>(weak.lock())) self->SetCenterLoadingShown(false);
  };
  controller.Open(url);
  isWebViewSetUp_ = true;
  controller.OnNavigationStateChanged = [weak] {
    if (const auto self = std::static_pointer_cast<UINewsDialog>(weak.lock())) self->RefreshNewsNavigationButtonVisuals();
  };
  // The handler above is attached only after Open, so this direct call gives the buttons their
  // first state without waiting for a navigation change.
  RefreshNewsNavigationButtonVisuals();
}

void UINewsDialog::CloseWebView() {
  // Cleared first, and even when the controller cannot be found, so a later OnDisable does not
  // close a second time.
  isWebViewSetUp_ = false;
  if (const auto controller = webViewController.Get(*this)) {
    controller->objectFuncMapper().RemoveObject(this);
    controller->Close();
  }
}

plat::Task<> UINewsDialog::UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) {
  // Nothing is drawn here: the page and its buttons follow the controller's callbacks, not the
  // view model's flags.
  return kiv::UIDialogBase::UpdateViewAsync(updateFlag, std::move(cancelToken));
}

void UINewsDialog::SetHttpHeaderBasicAuth(plat::native::WebView& webView) const {
  // An outside page never has the credentials read for it; a trusted one's links, back,
  // forward and reload carry them only to trusted pages.
  if (!IsTrustedAddress(openedUrl_, trustedHosts_)) return;
  EnvUtil::SetWebViewAuthorization(webView);
  // The filter owns a copy of the host list, so it neither needs the dialog to be alive nor
  // changes when a later opening rereads the hosts.
  webView.set_headerFilter([hosts = trustedHosts_](const std::string& url) { return IsTrustedAddress(url, hosts); });
}

// --- the page's calls ---------------------------------------------------------------------------------

void UINewsDialog::MarkObjectFuncs(kiv::ObjectFuncMapperAttribute& marked) {
  // The page calls this name but reaches OnPageAskedClose, which checks the current address first.
  // The template event of the same name goes straight to OnClickDialogClose.
  marked.Mark("OnClickDialogClose", this, &UINewsDialog::OnPageAskedClose);
}

void UINewsDialog::OnPageAskedClose() {
  // The page shown now may have come from a link away from the trusted one.
  const auto controller = webViewController.Get(*this);
  const auto view = controller ? controller->webView() : nullptr;
  // Tests the view's present address, not openedUrl_, which stays at the first page after a link
  // is followed. With no view the request is ignored.
  if (!view || !IsTrustedAddress(view->url(), trustedHosts_)) return;
  OnClickDialogClose();
}

// --- buttons ------------------------------------------------------------------------------------------

void UINewsDialog::OnClickDialogClose() {
  // When TryDecide refuses, the press is dropped and no close is started.
  if (!TryDecide()) return;
  StartDecision([this](plat::CancellationToken token) { return CloseAfterHideWebViewAsync(std::move(token)); });
}

plat::Task<> UINewsDialog::CloseAfterHideWebViewAsync(plat::CancellationToken cancelToken) {
  // The view is not a child of the dialog, so closing the dialog does not hide it along the way.
  // It is hidden first, and the close starts a frame later.
  if (const auto controller = webViewController.Get(*this)) controller->Hide();
  co_await plat::NextFrame(cancelToken);
  plat::Task<> close = CloseAsync(UINewsDialogResult::Cancel, nullptr, cancelToken);
  co_await close;
}

void UINewsDialog::OnClickForward() {
  if (const auto controller = webViewController.Get(*this)) controller->OnForward();
}

void UINewsDialog::OnClickBack() {
  if (const auto controller = webViewController.Get(*this)) controller->OnBack();
}

void UINewsDialog::OnClickReload() {
  if (const auto controller = webViewController.Get(*this)) controller->ReLoad();
}

void UINewsDialog::RefreshNewsNavigationButtonVisuals() {
  const auto controller = webViewController.Get(*this);
  if (!controller) return;
  // Each button is resolved on every refresh, and one missing from the template is skipped by
  // ApplyNewsNavButton.
  ApplyNewsNavButton(backBtn.Get(*this), controller->CanGoBack());
  ApplyNewsNavButton(forwardBtn.Get(*this), controller->CanGoForward());
}

void UINewsDialog::ApplyNewsNavButton(const std::shared_ptr<UIButton>& button, bool canNavigate) {
  if (!button) return;
  // A button without an image still has its interactable state set; only the colour change is
  // skipped.
  if (const auto image = button->Image())
    image->set_color(Style::GetImageColor(kiv::Kiv::H(canNavigate ? "NewsIconColorEnabled" : "NewsIconColorDisabled")));
  button->SetInteractable(canNavigate);
}

void UINewsDialog::SetCenterLoadingShown(bool shown) const {
  if (const auto loading = centerLoading.Get(*this)) loading->gameObject().SetActive(shown);
}

}  // namespace nerolu
