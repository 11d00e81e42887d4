/*
 * Opens a site in the view's web view controller and answers the messages it sends back.
 * InitializeMainUIAsync loads the view model, prepares the controller with its callbacks and only
 * then opens the address; TerminateMainUIAsync closes it. The site's messages reach the methods
 * named in MarkObjectFuncs, and those that leave the page run as view tasks, through the overlay
 * host when there is one. Since the page can disappear during an await, the coroutines hold weak
 * references to it or copy what they need beforehand.
 */
#include "game/pages/chat/UIChat.h"

#include <utility>
#include <vector>

#include "framework/device/webview/WebViewController.h"
#include "framework/page/facade/KivPage.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/app/util/ProjectUtil.h"
#include "game/app/util/WebViewNavigation.h"
#include "game/domain/ProjectSettings.h"
#include "game/home/chat/HomeChatSitePolicy.h"
#include "game/home/chat/UIHomeChatOverlay.h"
#include "game/pages/chat/UIChatMainViewModel.h"
#include "game/pages/chat/UIChatPageParameter.h"
#include "game/pages/tackle/params/PageParameterOf.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/engine/GameObject.h"
#include "platform/native/WebView.h"

namespace nerolu {

namespace {

/// The host part of an absolute address ("" when it has none).
std::string ChatHostOf(const std::string& url) {
  // Cuts at the first path, query or fragment mark, then drops user information and port:
  // "user@host:8443/room" gives "host". A bracketed IPv6 host keeps its brackets and inner colons,
  // so "[::1]:8080" gives "[::1]".
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  const std::string rest = url.substr(scheme + 3);
  std::string authority = rest.substr(0, rest.find_first_of("/?#\\"));
  // The last "@" ends the user information, so an earlier one inside it is not taken for the start
  // of the host.
  if (const auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
  if (!authority.empty() && authority.front() == '[') return authority.substr(0, authority.find(']') + 1);
  return authority.substr(0, authority.rfind(':'));
}

}  // namespace

// Only the base and the two links carry over, the links being remade for the copy. The view model,
// overlay host, replaceable sources and overlay flag start empty, so a clone needs its own.
UIChat::UIChat(const UIChat& other)
    : Cloneable(other),
      webViewController(kiv::ComponentLink<kiv::WebViewController>::CopyFor(other.webViewController, other)),
      centerLoading(kiv::ComponentLink<plat::Transform>::CopyFor(other.centerLoading, other)) {}

void UIChat::Inject(plat::di::IObjectResolver& resolver) {
  // A failed lookup keeps a view model given earlier through UsePageViewModel.
  if (auto viewModel = resolver.TryResolve<UIChatMainViewModel>()) _viewModel = std::move(viewModel);
}

std::shared_ptr<kiv::WebViewController> UIChat::Controller() const { return webViewController.Get(*this); }

void UIChat::SetCenterLoading(bool active) {
  if (const auto spinner = centerLoading.Get(*this)) spinner->gameObject().SetActive(active);
}

plat::Task<> UIChat::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                           plat::CancellationToken token) {
  // Covers a page that was neither injected nor handed a view model.
  if (!_viewModel) _viewModel = std::make_shared<UIChatMainViewModel>();
  const auto viewModel = _viewModel;
  // From the first await on, the page may be destroyed. It is reached again only by locking this,
  // while the view model is held strongly.
  const std::weak_ptr<UIChat> weak = WeakSelfOf(*this);
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  const auto self = weak.lock();
  if (!self) co_return;
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  if (const auto footer = UIUtil::GetPageFooter(); footer && viewModel->PageFooterViewModel)
    footer->SetDisplayMode(viewModel->PageFooterViewModel->DisplayMode);
  const auto controller = self->Controller();
  if (!controller) co_return;
  // The callback captures the weak reference so that it does not itself keep the page alive.
  controller->Initialize({std::static_pointer_cast<kiv::IObjectFuncMapperTarget>(self)}, std::string(UrlScheme),
                         std::static_pointer_cast<plat::Transform>(self->transform().SharedSelf()),
                         [weak](plat::native::WebView& view) {
                           if (const auto page = weak.lock()) page->SetHttpHeaderBasicAuth(view);
                         });
  const std::string url = viewModel->WebViewUrl.value_or("");
  // The token may go only to pages of the host the chat opened (https, or the loopback test server).
  controller->SetTrustedHosts({ChatHostOf(url)});
  const auto given = PageParameterOf<UIChatPageParameter>(parameter);
  // Worked out anew at each opening and before Open, because the show callback and Close both read
  // it.
  self->isOverlay_ = given && given->IsHomeWebOverlay;
  // Both callbacks are set before Open so that the first hide or show already drives the spinner.
  controller->OnHideAction = [weak] {
    if (const auto page = weak.lock()) page->SetCenterLoading(true);
  };
  controller->OnShowAction = [weak] {
    const auto page = weak.lock();
    if (!page) return;
    page->SetCenterLoading(false);
    if (!page->isOverlay_) return;
    // The overlay keeps the shared header and footer until the web view is actually shown.
    if (const auto host = page->homeChatOverlayHost.lock()) host->HideSharedHeaderFooterOnceWebViewShown();
  };
  controller->Open(url);
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

plat::Task<> UIChat::TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) {
  // The base termination may outlast the page; the controller is closed only if the page still
  // exists afterwards.
  const std::weak_ptr<UIChat> weak = WeakSelfOf(*this);
  plat::Task<> base = UIMainBase::TerminateMainUIAsync(nextPageName, pageName, token);
  co_await base;
  if (const auto self = weak.lock())
    if (const auto controller = self->Controller()) controller->Close();
}

plat::Task<> UIChat::CloseOverlayAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) {
  return TerminateMainUIAsync(std::move(nextPageName), std::move(pageName), std::move(token));
}

void UIChat::SetHttpHeaderBasicAuth(plat::native::WebView& webView) {
  EnvUtil::SetWebViewAuthorization(webView);
  std::string chatHost;
  // A set source takes precedence over the project settings; with neither, the host stays empty
  // and the policy receives it that way.
  if (ChatSiteHostSource) {
    chatHost = ChatSiteHostSource();
  } else if (const auto settings = ProjectUtil::GetProjectSettings()) {
    chatHost = settings->chatSiteHost;
  }
  // The filter owns a copy of the host, so it depends on neither the page nor later changes to the
  // settings.
  webView.set_headerFilter([chatHost = std::move(chatHost)](const std::string& url) {
    return HomeChatSitePolicy::MayCarryAuthorization(url, chatHost);
  });
}

void UIChat::MarkObjectFuncs(kiv::ObjectFuncMapperAttribute& marked) {
  marked.Mark("InitializePage", this, &UIChat::InitializePage);
  // The cast picks the overload without arguments, since the base's Close(bool) is visible under
  // the same name.
  marked.Mark("Close", this, static_cast<void (UIChat::*)()>(&UIChat::Close));
  marked.Mark("Navigate", this, &UIChat::Navigate);
}

void UIChat::InitializePage() {
  const std::string token = AccessTokenSource ? AccessTokenSource() : LocalUserDataUtil::GetAccessToken();
  if (token.empty() || !_viewModel) return;
  const auto controller = Controller();
  const auto view = controller ? controller->webView() : nullptr;
  // Compares the address shown now, not merely the one opened, because the view may have navigated
  // since. A missing controller or view also ends here.
  if (!view || !HomeChatSitePolicy::IsSameSite(view->url(), _viewModel->WebViewUrl.value_or(""))) return;
  controller->CallJavaScriptOnTrustedPage(std::string(InitializeFunction),
                                          {kiv::WebViewController::TextMap{{"accessToken", token}}});
}

void UIChat::Close() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UIChat> self, plat::CancellationToken) -> plat::Task<> {
    // Closing destroys the web view, so it must not happen while that view is still delivering
    // this message.
    co_await plat::Yield();
    // A page opened as an overlay whose host is already gone does nothing, as going back would
    // leave the page underneath.
    if (const auto host = self->homeChatOverlayHost.lock()) {
      host->CloseFromWebView();
    } else if (!self->isOverlay_) {
      // An ordinary chat page leaves the way it came.
      kiv::KivPage::HistoryBack();
    }
  }));
}

void UIChat::Navigate(const std::string& to) {
  // The lambda captures nothing: its arguments live in the coroutine frame across the yield, where
  // captures could be lost with the lambda object. The destination is taken by value because the
  // caller's string may be gone by then.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIChat> self, plat::CancellationToken scope, std::string destination)
                                       -> plat::Task<> {
                                     co_await plat::Yield();
                                     plat::Task<> run = self->NavigateFromWebViewAsync(std::move(destination), scope);
                                     co_await run;
                                   }),
                    to);
}

plat::Task<> UIChat::NavigateFromWebViewAsync(std::string to, plat::CancellationToken token) {
  std::string pageName;
  std::shared_ptr<kiv::IPageParameter> parameter;
  // Resolved before anything closes, so an unknown destination leaves the overlay open.
  if (!WebViewNavigation::TryResolve(to, pageName, parameter)) co_return;
  // Copied first because closing the overlay may destroy this page; after that await no member is
  // touched.
  const PageChange change = ChangePage;
  if (const auto host = homeChatOverlayHost.lock()) {
    plat::Task<> close = host->CloseAsync(token);
    co_await close;
  }
  if (change)
    change(pageName, parameter);
  else
    kiv::KivPage::ChangePageName(pageName, parameter, true, false, true, "Color");
}

}  // namespace nerolu
