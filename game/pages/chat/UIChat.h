#pragma once
// UIChat: the chat page: the game's chat web site in an in-app web view. The home page's
// chat overlay embeds it (UIChatOverlayPage); opened by the page changer it hides the
// shared header and footer. Messages of the site under the scheme "webview":
//   "InitializePage": the site is handed the player's access token through
//       "$WEB_VIEW_PROXY.initialize({accessToken:"..."})", only while the page shown has
//       the scheme and host of the address the chat opened (and is https or the loopback
//       test server); without a token nothing is called;
//   "Close": the overlay closes (as an ordinary page: back);
//   "Navigate?to=NAME": a destination of WebViewNavigation ("UserGroups", any case,
//       trimmed) closes the overlay and changes to its page; any other does nothing.
// "Close" and "Navigate" run after the message's delivery, from a later update.
//
// The build's basic-auth header ("AUTHORIZATION") goes only with loads of the configured
// chat site over https and of the loopback test server (HomeChatSitePolicy); its value
// and the token are never logged.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/util/ObjectFuncMapper.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace plat::native {
class WebView;
}
namespace kiv {
class IPageParameter;
class WebViewController;
}  // namespace kiv

namespace nerolu {

class UIChatMainViewModel;
class UIHomeChatOverlay;

class UIChat final : public plat::Cloneable<UIChat, kiv::UIMainBase>,
                     public plat::di::IInjectable,
                     public kiv::IObjectFuncMapperTarget {
 public:
  static constexpr std::string_view UrlScheme = "webview";
  static constexpr std::string_view InitializeFunction = "$WEB_VIEW_PROXY.initialize";

  using PageChange = std::function<void(const std::string& pageName, std::shared_ptr<kiv::IPageParameter> parameter)>;

  UIChat() = default;
  UIChat(const UIChat& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  /// The view model of a page not made by a page scope (the home overlay's).
  void UsePageViewModel(std::shared_ptr<UIChatMainViewModel> viewModel) { _viewModel = std::move(viewModel); }
  [[nodiscard]] const std::shared_ptr<UIChatMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<kiv::WebViewController> webViewController;
  kiv::ComponentLink<plat::Transform> centerLoading;
  /// The overlay that holds the page; none when the page is not part of the home page.
  std::weak_ptr<UIHomeChatOverlay> homeChatOverlayHost;

  // --- what the page reaches outside (defaults: the player's record, the configured chat
  // host, the page changer) ---------------------------------------------------------------------
  std::function<std::string()> AccessTokenSource;
  std::function<std::string()> ChatSiteHostSource;
  PageChange ChangePage;

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  /// Closes the web view, which destroys it.
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  void StartMainUI() override {}
  /// The page draws nothing from its view model.
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }
  /// The overlay's way to close the page: the same as TerminateMainUIAsync.
  plat::Task<> CloseOverlayAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token);

  /// Puts the basic-auth header on `webView`, for the loads HomeChatSitePolicy lets carry it.
  void SetHttpHeaderBasicAuth(plat::native::WebView& webView);

  // --- the site's messages ------------------------------------------------------------------
  void MarkObjectFuncs(kiv::ObjectFuncMapperAttribute& marked) override;
  void InitializePage();
  using kiv::UIMainBase::Close;
  /// The site's "Close" (not the view's own Close(bool), which only hides it).
  void Close();
  void Navigate(const std::string& to);
  plat::Task<> NavigateFromWebViewAsync(std::string to, plat::CancellationToken token);

 private:
  [[nodiscard]] std::shared_ptr<kiv::WebViewController> Controller() const;
  void SetCenterLoading(bool active);

  std::shared_ptr<UIChatMainViewModel> _viewModel;
  bool isOverlay_ = false;
};

}  // namespace nerolu
