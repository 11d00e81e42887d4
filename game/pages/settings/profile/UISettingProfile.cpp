/*
 * Draws the profile page's rows, reacts to its buttons, and runs the web view along with the
 * messages its pages send back. Inject has to supply the view model before InitializeMainUIAsync,
 * which loads the data, binds the buttons, draws the rows and connects the web view. Longer work
 * runs as coroutines started through ViewTasks; they hold the view model by shared pointer and the
 * page by weak pointer, and lock the page again after waiting. openedUrl_ joins the two halves of
 * the web view code: OpenWebPageAsync records it, and InitializePage compares the shown page with
 * it before giving out the token.
 */
#include "game/pages/settings/profile/UISettingProfile.h"

#include <charconv>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"
#include "framework/device/webview/WebViewController.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/app/util/ProjectUtil.h"
#include "game/app/util/WebViewNavigation.h"
#include "game/domain/version/VersionInfo.h"
#include "game/home/chat/HomeChatSitePolicy.h"
#include "game/pages/settings/profile/UISettingProfileMainViewModel.h"
#include "game/pages/settings/profile/UISettingProfilePageParameter.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/community/UICommunityJoinDialogViewModel.h"
#include "game/ui/dialog/document/ExternalLinkOpener.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/native/WebView.h"
#include "platform/net/WebUrl.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/ClickHandlerName.h"

namespace nerolu {

namespace {

/// The host of an absolute address as it names it ("" when it has none).
std::string ProfileSiteHostOf(const std::string& url) {
  // An address that does not parse as absolute gives no parts, which becomes an empty host here
  // rather than an error.
  const auto parts = plat::ParseAbsoluteUrl(url);
  return parts ? parts->host : std::string();
}

}  // namespace

// Copies the template links, each through CopyFor with the source view. Members not listed start
// from their defaults: the clone has no view model until Inject, no opened address, and
// buttonsBound_ is false, so it binds its own buttons. A link field added to the class has to be
// added here as well, or clones get an empty link.
UISettingProfile::UISettingProfile(const UISettingProfile& other)
    : Cloneable(other),
      profileIconButton(kiv::ComponentLink<UIProfileIconButton>::CopyFor(other.profileIconButton, other)),
      profileNameButton(kiv::ComponentLink<UIBlueSettingButton>::CopyFor(other.profileNameButton, other)),
      profileCommunityButton(kiv::ComponentLink<UIBlueSettingButton>::CopyFor(other.profileCommunityButton, other)),
      profileInvitationCodeButton(kiv::ComponentLink<UIBlueSettingButton>::CopyFor(other.profileInvitationCodeButton, other)),
      profileSupportIdButton(kiv::ComponentLink<UIBlueSettingButton>::CopyFor(other.profileSupportIdButton, other)),
      beginnersGuideObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.beginnersGuideObject, other)),
      profileWebViewController(kiv::ComponentLink<kiv::WebViewController>::CopyFor(other.profileWebViewController, other)),
      profileWebViewButton(kiv::ComponentLink<plat::Transform>::CopyFor(other.profileWebViewButton, other)) {}

// Both lookups may find nothing. Without registered actions the defaults from Game() stay in
// place; without a view model the failure surfaces later, when InitializeMainUIAsync throws.
void UISettingProfile::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UISettingProfileMainViewModel>();
  if (const auto actions = resolver.TryResolve<UISettingProfilePageActions>()) Actions = *actions;
}

std::shared_ptr<kiv::WebViewController> UISettingProfile::Controller() const { return profileWebViewController.Get(*this); }

// A row whose link finds no button is skipped silently, so callers need no check of their own.
void UISettingProfile::SetRowText(const kiv::ComponentLink<UIBlueSettingButton>& row, const std::string& text) {
  if (const auto button = row.Get(*this)) button->SetContentText(text);
}

// Reads back what the row really displays. A missing button or label counts as empty text, which
// OnClickSupportIdButton relies on to tell hidden from shown.
std::string UISettingProfile::RowText(const kiv::ComponentLink<UIBlueSettingButton>& row) const {
  const auto button = row.Get(*this);
  const auto label = button ? button->ContentText() : nullptr;
  return label ? label->GetText() : std::string();
}

// Sets the page up in a fixed order: base setup, feature switches, data load, header, buttons,
// rows, web view, and the view model binding last. The page can be destroyed during each wait, so
// after the first one members are reached through a fresh lock of the weak pointer and not through
// `this`.
plat::Task<> UISettingProfile::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                                     plat::CancellationToken token) {
  // The local shared pointer keeps the view model alive across the waits even if the page goes
  // away.
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the profile page has no view model");
  const std::weak_ptr<UISettingProfile> weak = WeakSelfOf(*this);
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  // Done before the load is awaited, so a switched-off row is already hidden while the data is
  // still on its way.
  if (const auto self = weak.lock()) {
    // Rows the server's features switch off.
    if (const auto row = self->profileCommunityButton.Get(*self)) row->gameObject().SetActive(VersionInfoUtil::IsCommunityEnable());
    if (const auto row = self->profileInvitationCodeButton.Get(*self))
      row->gameObject().SetActive(!VersionInfoUtil::IsInvitationDisabled());
  }
  // The row view models passed on below are read after this load has finished, so the rows draw
  // loaded data.
  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  const auto self = weak.lock();
  if (!self) co_return;
  self->BindNamedButtons();
  // One task per part that exists, collected first and then awaited together. A template without
  // some row simply contributes no task.
  std::vector<plat::Task<>> parts;
  if (const auto icon = self->profileIconButton.Get(*self))
    parts.push_back(icon->InitializeAsync(viewModel->ProfileIconButtonViewModel, token));
  if (const auto row = self->profileNameButton.Get(*self))
    parts.push_back(row->InitializeAsync(viewModel->ProfileNameButtonViewModel, token));
  if (const auto row = self->profileCommunityButton.Get(*self))
    parts.push_back(row->InitializeAsync(viewModel->CommunityButtonViewModel, token));
  if (const auto row = self->profileInvitationCodeButton.Get(*self))
    parts.push_back(row->InitializeAsync(viewModel->InvitationCodeButtonViewModel, token));
  if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
  plat::Task<> all = plat::WhenAll(std::move(parts));
  co_await all;
  const auto page = weak.lock();
  if (!page) co_return;
  // The support id starts hidden: an empty row is the state from which the first click on it shows
  // and copies the id.
  page->SetRowText(page->profileSupportIdButton, std::string());
  if (const auto guide = page->beginnersGuideObject.Get(*page)) guide->gameObject().SetActive(VersionInfoUtil::IsBeginnersGuideEnable());
  // Depends on the loaded address, so it has to come after LoadAsync. With an empty address the
  // button is not offered.
  if (const auto button = page->profileWebViewButton.Get(*page)) button->gameObject().SetActive(!viewModel->ProfileWebViewUrl.empty());
  if (const auto controller = page->Controller()) {
    // The page is handed over as the target of the site's messages, which MarkObjectFuncs names,
    // under the scheme "webview". The callback holds the page weakly, so storing it does not
    // prolong the page's life, and it does nothing once the page is gone.
    controller->Initialize({std::static_pointer_cast<kiv::IObjectFuncMapperTarget>(page)}, std::string(UrlScheme),
                           std::static_pointer_cast<plat::Transform>(page->transform().SharedSelf()),
                           [weak](plat::native::WebView& view) {
                             if (const auto shown = weak.lock()) shown->SetHttpHeaderBasicAuth(view);
                           });
  }
  plat::Task<> bind = page->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

// The base class finishes first; then the web view is closed if the page still exists. The weak
// pointer is taken before the wait because `this` may not outlive it.
plat::Task<> UISettingProfile::TerminateMainUIAsync(std::string nextPageName, std::string pageName,
                                                    plat::CancellationToken token) {
  const std::weak_ptr<UISettingProfile> weak = WeakSelfOf(*this);
  plat::Task<> base = UIMainBase::TerminateMainUIAsync(nextPageName, pageName, token);
  co_await base;
  if (const auto self = weak.lock())
    if (const auto controller = self->Controller()) controller->Close();
}

// The cast gives null both for a missing parameter and for one of another type, so an ordinary
// opening of the page returns here. Otherwise the flow is the same one the community button
// starts.
void UISettingProfile::StartMainUI() {
  const auto given = std::dynamic_pointer_cast<UISettingProfilePageParameter>(kiv::KivPage::CurrentPageParameter());
  if (!given || !given->OpenCommunityJoinDialogOnStart || !VersionInfoUtil::IsCommunityEnable()) return;
  StartFlow(&UISettingProfile::CommunityFlowAsync);
}

// Connects scene buttons to methods by the handler name stored beside each button. The flag makes
// a repeated setup harmless: a second pass would add a second listener, and one click would then
// run its handler twice.
void UISettingProfile::BindNamedButtons() {
  if (buttonsBound_) return;
  buttonsBound_ = true;
  using Handler = void (UISettingProfile::*)();
  // The names must match the scene's handler names exactly; a name that is not in this table is
  // left unbound. A new button needs a row here besides its method.
  static constexpr struct {
    std::string_view name;
    Handler handler;
  } kHandlers[] = {
      {"OnClickAvatarButton", &UISettingProfile::OnClickAvatarButton},
      {"OnClickNameBtn", &UISettingProfile::OnClickNameBtn},
      {"OnClickCommunityButton", &UISettingProfile::OnClickCommunityButton},
      {"OnClickSupportIdButton", &UISettingProfile::OnClickSupportIdButton},
      {"OnClickInvitationDashboardButton", &UISettingProfile::OnClickInvitationDashboardButton},
      {"OnClickProfileWebViewButton", &UISettingProfile::OnClickProfileWebViewButton},
      {"OnClickSettingButton", &UISettingProfile::OnClickSettingButton},
      {"OnClickManualBtn", &UISettingProfile::OnClickManualBtn},
      {"OnClickXButton", &UISettingProfile::OnClickXButton},
      {"OnClickDiscordButton", &UISettingProfile::OnClickDiscordButton},
  };
  // Listeners hold the page weakly and also check IsAlive, since a page object can still be
  // referenced after its view has been destroyed.
  const std::weak_ptr<UISettingProfile> weak = WeakSelfOf(*this);
  for (const auto& named : gameObject().GetComponentsInChildren<plat::ClickHandlerName>(true)) {
    for (const auto& entry : kHandlers) {
      if (named->handlerName != entry.name) continue;
      if (const auto button = named->gameObject().GetComponent<plat::Button>())
        button->onClick().AddListener([weak, handler = entry.handler] {
          const auto page = weak.lock();
          if (page && page->IsAlive()) ((*page).*handler)();
        });
    }
  }
}

// Runs one of the page's coroutine methods as a view task. The method receives the scope's token,
// so its work is cancelled together with that scope rather than by each caller.
void UISettingProfile::StartFlow(plat::Task<> (UISettingProfile::*flow)(plat::CancellationToken)) {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [flow](plat::WeakRef<UISettingProfile> self, plat::CancellationToken scope) -> plat::Task<> {
                                     plat::Task<> run = ((*self.Lock()).*flow)(scope);
                                     co_await run;
                                   }));
}

// --- avatar ---------------------------------------------------------------------------------------

void UISettingProfile::OnClickAvatarButton() { StartFlow(&UISettingProfile::AvatarFlowAsync); }

// Requests the avatars, opens the selection dialog, and redraws the icon if the player confirmed a
// choice.
plat::Task<> UISettingProfile::AvatarFlowAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  // Copied before the first wait, because Actions belongs to the page and the page may be gone
  // when the dialog is due.
  const auto open = Actions.OpenAvatarSelectDialog;
  const std::weak_ptr<UISettingProfile> weak = WeakSelfOf(*this);
  // Awaited before the dialog opens, so what the request brings is in place by then.
  plat::Task<> avatars = viewModel->OnGetAvatarsApiAsync(token);
  co_await avatars;
  if (!open) co_return;
  plat::Task<std::int64_t> dialog = open(token);
  const std::int64_t result = co_await dialog;
  // Results other than Decision, such as a cancelled dialog, leave the icon as it is.
  if (result != kiv::UIDialogResult::Decision) co_return;
  const auto self = weak.lock();
  if (!self) co_return;
  if (const auto icon = self->profileIconButton.Get(*self)) {
    plat::Task<> redraw = icon->InitializeAsync(viewModel->ProfileIconButtonViewModel, token);
    co_await redraw;
  }
}

// --- community ------------------------------------------------------------------------------------

void UISettingProfile::OnClickCommunityButton() { StartFlow(&UISettingProfile::CommunityFlowAsync); }

// Leaves or joins a community, depending on the membership when the flow starts. Both branches set
// `changed` from the server's answer and choose a notification key, then share the redraw at the
// end; every early return skips that redraw and the notification.
plat::Task<> UISettingProfile::CommunityFlowAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  // The whole set of actions is copied, since dialogs and requests lie between here and the last
  // use, and the page may be destroyed in between.
  const UISettingProfilePageActions actions = Actions;
  const std::weak_ptr<UISettingProfile> weak = WeakSelfOf(*this);
  bool changed = false;
  const char* notification = nullptr;
  if (viewModel->IsJoinedCommunity) {
    if (!actions.OpenCommunityLeaveDialog) co_return;
    plat::Task<std::int64_t> dialog = actions.OpenCommunityLeaveDialog(token);
    const std::int64_t result = co_await dialog;
    if (result != kiv::UIDialogResult::Decision) co_return;
    plat::Task<bool> leave = viewModel->OnLeaveUserGroupApiAsync(token);
    changed = co_await leave;
    notification = LeaveNotificationKey;
  } else {
    // The dialog's view model outlives a single opening, so its mode is set back to Default each
    // time instead of keeping an earlier one.
    if (const auto join = viewModel->CommunityJoinDialogViewModel) join->DisplayMode = UICommunityJoinDialogDisplayMode::Default;
    plat::Task<> groups = viewModel->OnGetUserGroupsApiAsync(token);
    co_await groups;
    if (!actions.OpenCommunityJoinDialog) co_return;
    plat::Task<std::int64_t> dialog = actions.OpenCommunityJoinDialog(token);
    const std::int64_t result = co_await dialog;
    if (result != kiv::UIDialogResult::Decision) co_return;
    // The dialog's pick is the server's decimal id; a pick that is none joins nothing.
    const std::string picked = viewModel->CommunityJoinDialogViewModel ? viewModel->CommunityJoinDialogViewModel->CommunityId
                                                                       : std::string();
    std::uint64_t id = 0;
    // Accepts the pick only if the whole text is a number that fits 64 unsigned bits. "42" gives
    // 42 with `end` at the end of the text; "42a" stops at the "a" and is refused; "-1" and an
    // empty pick fail to parse; "18446744073709551616" is one too large and reports an error.
    const auto [end, error] = std::from_chars(picked.data(), picked.data() + picked.size(), id);
    if (picked.empty() || error != std::errc() || end != picked.data() + picked.size()) {
      plat::Debug::LogWarning("The community join dialog gave no community id: nothing was joined");
      co_return;
    }
    plat::Task<bool> join = viewModel->OnJoinUserGroupApiAsync(id, token);
    changed = co_await join;
    notification = JoinNotificationKey;
  }
  // Only a change the server accepted is redrawn and told.
  if (!changed) co_return;
  // The server's change stands even if the page has gone by now; only the redraw and the
  // notification are dropped.
  const auto self = weak.lock();
  if (!self) co_return;
  self->SetRowText(self->profileCommunityButton, viewModel->CommunityButtonViewModel->ContentText);
  if (actions.Notify) actions.Notify(kiv::KivLocalize::Str(UISettingProfileMainViewModel::ProfileTable, notification));
}

// --- support id -----------------------------------------------------------------------------------

void UISettingProfile::OnClickSupportIdButton() {
  // Works as a toggle with the row's own text as its state. With the id "123", the first click
  // shows "123" and copies it, the second empties the row without touching the clipboard, and the
  // third shows and copies it again.
  if (!_viewModel) return;
  if (!RowText(profileSupportIdButton).empty()) {
    SetRowText(profileSupportIdButton, std::string());
    return;
  }
  SetRowText(profileSupportIdButton, _viewModel->SupportId);
  // Read back from the row rather than taken from the view model, so what is copied is what the
  // player sees. If the row has no button or label this is empty and nothing is copied.
  const std::string shown = RowText(profileSupportIdButton);
  // Nothing to copy without an id: no "copied" either.
  if (shown.empty()) return;
  if (Actions.CopyToClipboard) Actions.CopyToClipboard(shown);
  if (Actions.Notify) Actions.Notify(kiv::KivLocalize::Str("WalletString", "SuccessfullyCopied"));
}

// --- web pages ------------------------------------------------------------------------------------

void UISettingProfile::OnClickProfileWebViewButton() {
  // `false` selects the web profile; the invitation dashboard below takes the same path with
  // `true`.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UISettingProfile> self, plat::CancellationToken scope)
                                                          -> plat::Task<> {
    plat::Task<> run = self->OpenWebPageAsync(false, scope);
    co_await run;
  }));
}

void UISettingProfile::OnClickInvitationDashboardButton() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UISettingProfile> self, plat::CancellationToken scope)
                                                          -> plat::Task<> {
    plat::Task<> run = self->OpenWebPageAsync(true, scope);
    co_await run;
  }));
}

// Opens one of the two web pages: finds its address, fetching it if necessary, checks it, prepares
// the web view and then loads it. A missing address, page or controller ends the method quietly,
// while an address of the wrong kind is logged.
plat::Task<> UISettingProfile::OpenWebPageAsync(bool dashboard, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UISettingProfile> weak = WeakSelfOf(*this);
  // A function and not a stored value, because the address is read twice: before the request and
  // again after it, when the view model may have been filled.
  const auto address = [&viewModel, dashboard] {
    return dashboard ? viewModel->InvitationDashboardUrl : viewModel->ProfileWebViewUrl;
  };
  // At most one request is made per click, and none when the address is already known. If it is
  // still empty afterwards, nothing opens.
  if (address().empty()) {
    plat::Task<> me = viewModel->OnGetMeApiAsync(token);
    co_await me;
  }
  const std::string url = address();
  if (url.empty()) co_return;
  const auto self = weak.lock();
  if (!self) co_return;
  if (!ExternalLinkOpener::IsBrowsable(url)) {
    plat::Debug::LogWarning("A profile web page address that is no absolute http(s) address was not opened");
    co_return;
  }
  const auto controller = self->Controller();
  if (!controller) co_return;
  // A "Navigate" closed (destroyed) the view: this opening makes it anew.
  if (!controller->webView()) controller->RecreateWebView();
  // Recorded before Open, so that an "InitializePage" message from the newly loaded page is
  // compared with this address and not with the previous one.
  self->openedUrl_ = url;
  // The token may go only to pages of the host this page opened (https, or the loopback test server).
  controller->SetTrustedHosts({ProfileSiteHostOf(url)});
  controller->Open(url);
}

// Runs from the callback given to the controller in InitializeMainUIAsync. It puts the
// authorization on the view and then installs a filter that decides for each address whether the
// header may go along.
void UISettingProfile::SetHttpHeaderBasicAuth(plat::native::WebView& webView) {
  try {
    // If this throws, the method returns before installing a filter, and the page goes on working
    // without the header.
    EnvUtil::SetWebViewAuthorization(webView);
  } catch (const std::exception&) {
    // A build without (decryptable) basic-auth settings: the pages load without the header.
    plat::Debug::LogWarning("The build's basic-auth settings do not decrypt: the web view carries no header");
    return;
  }
  std::string siteHost;
  if (WebSiteHostSource) {
    siteHost = WebSiteHostSource();
  } else {
    siteHost = kiv::KivConfig::String(kiv::Kiv::H(WebSiteHostConfigKey), "");
  }
  // The filter holds its own copy of the host, as it is called after this method has returned. The
  // host is therefore fixed at this point: a later change of the source or the config takes effect
  // when this method runs again.
  webView.set_headerFilter([siteHost = std::move(siteHost)](const std::string& url) {
    return HomeChatSitePolicy::MayCarryAuthorization(url, siteHost);
  });
}

// Connects the message names the site sends to methods. The names are part of the agreement with
// the web pages, so renaming a method must leave its string unchanged.
void UISettingProfile::MarkObjectFuncs(kiv::ObjectFuncMapperAttribute& marked) {
  marked.Mark("InitializePage", this, &UISettingProfile::InitializePage);
  // The cast picks the overload without arguments; the class also brings in the base's Close, so
  // the bare name would be ambiguous.
  marked.Mark("Close", this, static_cast<void (UISettingProfile::*)()>(&UISettingProfile::Close));
  marked.Mark("Navigate", this, &UISettingProfile::Navigate);
}

// Answers the page's request for the access token. It returns without calling the page when there
// is no token, no address has been opened, or no web view exists.
void UISettingProfile::InitializePage() {
  const std::string token = AccessTokenSource ? AccessTokenSource() : LocalUserDataUtil::GetAccessToken();
  if (token.empty() || openedUrl_.empty()) return;
  const auto controller = Controller();
  const auto view = controller ? controller->webView() : nullptr;
  // The web view may have moved on since it was opened, so the address it shows now is compared
  // with the opened one. The call below goes through the controller's trusted-page variant, for
  // which OpenWebPageAsync set the hosts.
  if (!view || !HomeChatSitePolicy::IsSameSite(view->url(), openedUrl_)) return;
  controller->CallJavaScriptOnTrustedPage(std::string(InitializeFunction),
                                          {kiv::WebViewController::TextMap{{"accessToken", token}}});
}

void UISettingProfile::Close() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UISettingProfile> self, plat::CancellationToken)
                                                          -> plat::Task<> {
    // Gives way first, so the web view is not changed from inside the delivery of its own message.
    co_await plat::Yield();
    if (const auto controller = self->Controller()) controller->Hide();
  }));
}

// Leaves the web view for a page of the game. The destination travels as a string of the
// coroutine's own, because `to` is a reference that may be gone once the coroutine resumes.
void UISettingProfile::Navigate(const std::string& to) {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UISettingProfile> self, plat::CancellationToken,
                                      std::string destination) -> plat::Task<> {
                                     co_await plat::Yield();
                                     std::string pageName;
                                     std::shared_ptr<kiv::IPageParameter> parameter;
                                     // An unknown destination stops here, before Close, so the web
                                     // view stays open as it was.
                                     if (!WebViewNavigation::TryResolve(destination, pageName, parameter)) co_return;
                                     if (const auto controller = self->Controller()) controller->Close();
                                     kiv::KivPage::ChangePageName(pageName, parameter, true, false, true, "Color");
                                   }),
                    to);
}

// --- other buttons --------------------------------------------------------------------------------

void UISettingProfile::OnClickNameBtn() { kiv::KivPage::ChangePage(UserNameEvent); }

void UISettingProfile::OnClickSettingButton() { kiv::KivPage::ChangePage(SettingEvent); }

// Compares codes exactly, without falling back to the language: "ja" gives "welcome-to-nerolu-jp",
// while "ja-JP" gives an empty path. The returned views point at literals and stay valid after the
// call.
std::string_view UISettingProfile::GuidePathOf(std::string_view localeCode) {
  static constexpr struct {
    std::string_view code;
    std::string_view path;
  } kGuides[] = {
      {"en-US", "welcome-to-nerolu-en"},
      {"ja", "welcome-to-nerolu-jp"},
      {"zh-CN", "welcome-to-nerolu-zh-ch"},
      {"zh-Hant", "welcome-to-nerolu-zh"},
  };
  for (const auto& guide : kGuides)
    if (guide.code == localeCode) return guide.path;
  return {};
}

// Needs both a guide for the selected language and a configured site. A language without a guide
// returns silently, whereas a missing site is logged because it is a matter of the build's
// settings.
void UISettingProfile::OnClickManualBtn() {
  const std::string_view path = GuidePathOf(kiv::KivLocalize::GetSelectLocaleCode());
  if (path.empty()) return;
  const std::string site = kiv::KivConfig::String(kiv::Kiv::H(BeginnersGuideConfigKey), "");
  if (site.empty()) {
    plat::Debug::LogWarning("No beginners' guide site is configured: the guide was not opened");
    return;
  }
  if (Actions.OpenUrl) Actions.OpenUrl(EnvUtil::JoinUrl(site, path));
}

void UISettingProfile::OnClickXButton() { ProjectUtil::OpenXUrl(); }

void UISettingProfile::OnClickDiscordButton() { ProjectUtil::OpenDiscord(); }

}  // namespace nerolu
