#pragma once
// UISettingProfile: the view of the profile page: the player's avatar, name, community,
// invitation code and support id rows, the web profile and the invitation dashboard in an
// in-app web view, the beginners' guide and the two social links in the browser, and the
// entries to the user name page ("setting_user_name_input") and the settings page
// ("setting"). Buttons are bound by their scene handler names (OnClick... below). The
// header is hidden; the footer's back button fires "back".
//
// Community: a player in a community is offered the leave dialog, anyone else the join
// dialog with the server's groups; a join or leave the server accepted redraws the row and
// shows its notification, a refused or cancelled one changes nothing and tells nothing.
// Opened with a UISettingProfilePageParameter asking for it (the web pages' "UserGroups"),
// the page starts that flow once when it starts.
//
// The web view: only absolute http(s) addresses open (anything else is logged and opens
// nothing). The build's basic-auth header ("AUTHORIZATION") goes only with loads of the
// configured web site over https and of the loopback test server (HomeChatSitePolicy); the
// site's messages under the scheme "webview":
//   "InitializePage": the player's access token through
//       "$WEB_VIEW_PROXY.initialize({accessToken:"..."})", only while the page shown has
//       the scheme and host of the address this page opened (https, or the loopback test
//       server); without a token nothing is called;
//   "Close": hides the web view (a later opening reuses it);
//   "Navigate?to=NAME": a destination of WebViewNavigation closes the web view and changes
//       to its page (this page's own "UserGroups" therefore only closes it); others do
//       nothing.
// "Close" and "Navigate" run after the message's delivery, from a later update. Neither the
// header's value nor the token is logged.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/util/ObjectFuncMapper.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "game/pages/settings/profile/UISettingProfilePageActions.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace plat::native {
class WebView;
}
namespace kiv {
class WebViewController;
}

namespace nerolu {

class UIBlueSettingButton;
class UIProfileIconButton;
class UISettingProfileMainViewModel;

class UISettingProfile final : public plat::Cloneable<UISettingProfile, kiv::UIMainBase>,
                               public plat::di::IInjectable,
                               public kiv::IObjectFuncMapperTarget {
 public:
  static constexpr std::string_view UrlScheme = "webview";
  static constexpr std::string_view InitializeFunction = "$WEB_VIEW_PROXY.initialize";
  static constexpr const char* JoinNotificationKey = "JoinNotification";
  static constexpr const char* LeaveNotificationKey = "LeaveNotification";
  static constexpr const char* UserNameEvent = "setting_user_name_input";
  static constexpr const char* SettingEvent = "setting";
  /// Config keys: the host of the game's web site (the web profile and the invitation
  /// dashboard), whose https loads alone carry the basic-auth header (besides the loopback
  /// test server; empty: none), and the address under which the beginners' guide pages lie
  /// (empty: the guide opens nothing).
  static constexpr const char* WebSiteHostConfigKey = "WebSiteHost";
  static constexpr const char* BeginnersGuideConfigKey = "BeginnersGuideUrl";

  UISettingProfile() = default;
  UISettingProfile(const UISettingProfile& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UISettingProfileMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<UIProfileIconButton> profileIconButton;
  kiv::ComponentLink<UIBlueSettingButton> profileNameButton;
  kiv::ComponentLink<UIBlueSettingButton> profileCommunityButton;
  kiv::ComponentLink<UIBlueSettingButton> profileInvitationCodeButton;
  kiv::ComponentLink<UIBlueSettingButton> profileSupportIdButton;
  kiv::ComponentLink<plat::Transform> beginnersGuideObject;
  kiv::ComponentLink<kiv::WebViewController> profileWebViewController;
  kiv::ComponentLink<plat::Transform> profileWebViewButton;

  /// The dialogs, notification, clipboard and browser (the container's, else the game's).
  UISettingProfilePageActions Actions = UISettingProfilePageActions::Game();
  /// The player's access token (default: the player's record).
  std::function<std::string()> AccessTokenSource;
  /// The web site's host whose https loads carry the basic-auth header (default: config
  /// "WebSiteHost").
  std::function<std::string()> WebSiteHostSource;

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  /// Closes the web view, which destroys it.
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  /// Starts the community flow when the page parameter asks for it (and communities are on).
  void StartMainUI() override;
  /// The rows draw in the set-up and after each change.
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }

  // --- buttons: each starts its work on the view's destruction token --------------------------
  void OnClickAvatarButton();
  void OnClickNameBtn();
  void OnClickCommunityButton();
  void OnClickSupportIdButton();
  void OnClickInvitationDashboardButton();
  void OnClickProfileWebViewButton();
  void OnClickSettingButton();
  void OnClickManualBtn();
  void OnClickXButton();
  void OnClickDiscordButton();
  plat::Task<> AvatarFlowAsync(plat::CancellationToken token);
  plat::Task<> CommunityFlowAsync(plat::CancellationToken token);
  plat::Task<> OpenWebPageAsync(bool dashboard, plat::CancellationToken token);

  /// The guide page's path for a locale code; empty for a code without a guide.
  [[nodiscard]] static std::string_view GuidePathOf(std::string_view localeCode);

  /// Puts the basic-auth header on `webView`, for the loads HomeChatSitePolicy lets carry it.
  void SetHttpHeaderBasicAuth(plat::native::WebView& webView);

  // --- the site's messages ------------------------------------------------------------------
  void MarkObjectFuncs(kiv::ObjectFuncMapperAttribute& marked) override;
  void InitializePage();
  using kiv::UIMainBase::Close;
  /// The site's "Close" (not the view's own Close(bool)).
  void Close();
  void Navigate(const std::string& to);

 private:
  [[nodiscard]] std::shared_ptr<kiv::WebViewController> Controller() const;
  void BindNamedButtons();
  void StartFlow(plat::Task<> (UISettingProfile::*flow)(plat::CancellationToken));
  void SetRowText(const kiv::ComponentLink<UIBlueSettingButton>& row, const std::string& text);
  [[nodiscard]] std::string RowText(const kiv::ComponentLink<UIBlueSettingButton>& row) const;

  std::shared_ptr<UISettingProfileMainViewModel> _viewModel;
  /// The address this page last opened in the web view (the token's site).
  std::string openedUrl_;
  bool buttonsBound_ = false;
};

}  // namespace nerolu
