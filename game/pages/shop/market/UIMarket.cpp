/*
 * Hosts the market site in a web view and runs the purchases that the site starts by message. The
 * buy messages are accepted while the shown address has the market's origin, and each starts a
 * task that refreshes data and then pushes a state: the rewards scene, or the payment confirmation
 * followed by the completion dialog. flowLatch_ admits one purchase at a time; its hold travels
 * from the message through the task into the pushed state. A finished flow shows the site again
 * and empties the state stack.
 */
#include "game/pages/shop/market/UIMarket.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/chain/KivWallet.h"
#include "framework/chain/numeric/BigIntegerMath.h"
#include "framework/chain/settings/EvmChainSettings.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"
#include "framework/device/webview/WebViewController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/analytics/AnalyticsUtil.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/version/VersionInfo.h"
#include "game/pages/shop/market/MarketText.h"
#include "game/pages/shop/market/UIMarketMainViewModel.h"
#include "game/pages/shop/market/UIMarketStateConst.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/cutscene/UIRewardsCutSceneViewModel.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialogViewModel.h"
#include "game/ui/dialog/market/UIMarketPurchaseDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/WebView.h"
#include "platform/net/WebUrl.h"
#include "platform/time/DateTime.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

namespace {

using MarketConst = UIMarketStateConst;

/// The decimals of the chain's native token (18 while no chain is current).
int MarketNativeDecimals() {
  const auto chain = kiv::KivWallet::GetChainSettings();
  return chain ? chain->nativeTokenDecimals : 18;
}

std::string MarketLower(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can have for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

/// "scheme://host:port" of an absolute address (the scheme's default port when it names
/// none), lower case; empty for anything else.
std::string MarketOriginOf(const std::string& url) {
  const auto parts = plat::ParseAbsoluteUrl(url);
  if (!parts || parts->host.empty()) return {};
  const std::size_t start = url.find("://");
  if (start == std::string::npos) return {};
  // The authority runs from behind "://" to the first "/", "?" or "#". When none follows, the
  // search gives npos, and npos less the start is still a count that reaches past the end, so the
  // rest of the text is taken.
  std::string authority = url.substr(start + 3, url.find_first_of("/?#", start + 3) - (start + 3));
  // Text up to the last "@" is user information, not host: "user@host:8443" leaves "host:8443".
  if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  std::string port;
  // A colon opens a port only when no "]" comes after it, which keeps the colons inside a
  // bracketed IPv6 host out: "[a::b]:8443" gives port 8443, while "[a::b]" gives none.
  if (const std::size_t colon = authority.rfind(':');
      colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
    port = authority.substr(colon + 1);
    // A colon with nothing behind it, or with anything but digits, makes the whole address count
    // as having no origin.
    if (port.empty() || !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
      return {};
  }
  // The default port is written out so that an https address without a port and one that names 443
  // compare equal. For other schemes without a port the text simply ends in ":".
  if (port.empty()) port = parts->scheme == "https" ? "443" : parts->scheme == "http" ? "80" : "";
  return MarketLower(parts->scheme + "://" + parts->host + ":" + port);
}

}  // namespace

// Links are rebuilt for the clone, while the settings reference, the actions and the token source
// are copied as they are. The injected services and buttonsWired_ are not in this list, so a clone
// gets its own services through Inject and wires its own buttons in Awake.
UIMarket::UIMarket(const UIMarket& other)
    : Cloneable(other),
      webViewController(kiv::ComponentLink<kiv::WebViewController>::CopyFor(other.webViewController, other)),
      backButton(kiv::ComponentLink<plat::Button>::CopyFor(other.backButton, other)),
      buyButton(kiv::ComponentLink<plat::Button>::CopyFor(other.buyButton, other)),
      footerButtonAnimationPlayer(
          kiv::ComponentLink<plat::ClipAnimation>::CopyFor(other.footerButtonAnimationPlayer, other)),
      centerLoading(kiv::ComponentLink<plat::Transform>::CopyFor(other.centerLoading, other)),
      stateSettings(other.stateSettings),
      actions(other.actions),
      accessTokenSource(other.accessTokenSource) {}

void UIMarket::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UIMarketMainViewModel>();
  _localUserDataRepository = resolver.TryResolve<LocalUserDataRepository>();
  _projectSettings = resolver.TryResolve<ProjectSettings>();
  _localUserWalletController = resolver.TryResolve<LocalUserWalletController>();
}

void UIMarket::Awake() {
  UIMainBase::Awake();
  SetCenterLoadingShown(false);
  WireButtons();
}

// The callbacks hold the page weakly, but the mapper's entry is removed by the page's address, so
// this has to happen while the page still exists. TerminateMainUIAsync removes the same entry;
// doing it here as well covers a page destroyed without being terminated.
void UIMarket::OnDestroy() {
  if (const auto controller = webViewController.Get(*this)) {
    controller->OnHideAction = nullptr;
    controller->OnShowAction = nullptr;
    controller->OnNavigationStateChanged = nullptr;
    controller->OnCaptureSnapshotFinished = nullptr;
    controller->objectFuncMapper().RemoveObject(this);
  }
  UIMainBase::OnDestroy();
}

void UIMarket::WireButtons() {
  // Listeners are added, not replaced; without the flag a second call would make one tap run its
  // handler twice.
  if (buttonsWired_) return;
  buttonsWired_ = true;
  const std::weak_ptr<UIMarket> weak = WeakSelfOf(*this);
  if (const auto button = backButton.Get(*this))
    button->onClick().AddListener([weak] {
      if (const auto self = weak.lock()) self->OnClickBackButton();
    });
  if (const auto button = buyButton.Get(*this))
    button->onClick().AddListener([weak] {
      if (const auto self = weak.lock()) self->OnClickBuyButton();
    });
}

void UIMarket::SetCenterLoadingShown(bool shown) {
  if (const auto loading = centerLoading.Get(*this)) loading->gameObject().SetActive(shown);
}

// --- trust --------------------------------------------------------------------------------------

std::string UIMarket::MarketOrigin() {
  // A configured address that is missing, malformed or not https gives an empty origin, and with
  // that IsMarketAddress refuses every address.
  const std::string origin = MarketOriginOf(kiv::KivConfig::String(kiv::Kiv::H("MarketServerUrl"), ""));
  return origin.starts_with("https://") ? origin : std::string();
}

// Compares whole origins, so scheme, host and port all have to agree; a host that merely begins
// like the market's does not match. The test for an empty origin is needed because MarketOriginOf
// also answers empty for an unreadable address, and the two empty texts would otherwise count as
// equal.
bool UIMarket::IsMarketAddress(const std::string& url, const std::string& origin) {
  return !origin.empty() && MarketOriginOf(url) == origin;
}

bool UIMarket::IsMarketPageShown() const {
  // Asks for the address the view has now, not the one it was opened with, so a message is judged
  // by the page shown when it arrives. Without a controller or view the answer is false.
  const auto controller = webViewController.Get(*this);
  const auto view = controller ? controller->webView() : nullptr;
  return view && IsMarketAddress(view->url(), marketOrigin_);
}

void UIMarket::SetHttpHeaderBasicAuth(plat::native::WebView& webView) const {
  if (marketOrigin_.empty()) return;  // no market origin: the credentials are never read
  EnvUtil::SetWebViewAuthorization(webView);
  // The filter carries its own copy of the origin, so it works without the page; a later change of
  // marketOrigin_ reaches it only when this method runs again.
  webView.set_headerFilter([origin = marketOrigin_](const std::string& url) { return IsMarketAddress(url, origin); });
}

void UIMarket::OnNavigated() {
  const auto controller = webViewController.Get(*this);
  const auto view = controller ? controller->webView() : nullptr;
  // A missing view, an empty address and the market's own pages need no action.
  if (!view || view->url().empty() || IsMarketAddress(view->url(), marketOrigin_)) return;
  // A page outside the market: to the browser (https only), and the view back to the market.
  const std::string away = view->url();
  plat::Debug::LogWarning("The market's web view left the market's origin; the page goes to the browser.");
  // Uses the copy taken above, since the view moves on below. An address of another scheme is not
  // opened anywhere, yet the view still turns back.
  if (MarketLower(away).starts_with("https://")) plat::Application::OpenURL(away);
  // With a history the view steps back one page; without one there is nothing to return to, so the
  // market's start address is opened again.
  if (view->CanGoBack())
    view->GoBack();
  else if (_viewModel)
    controller->Open(_viewModel->WebViewUrl);
}

// --- life cycle -----------------------------------------------------------------------------------

plat::Task<> UIMarket::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                             plat::CancellationToken token) {
  // The order of this method matters: the state machine is built, the data loaded, the origin and
  // the message routing set, the states started and the callbacks hooked up, and only then is the
  // site opened. A message from the site thus meets a page that is ready to push a state.
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the market page has no view model");
  const std::weak_ptr<UIMarket> weak = WeakSelfOf(*this);
  // Page name and parameter are passed as copies here, because LoadAsync below still needs them
  // and takes them by move.
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  // Loaded at most once and kept for later initialisations of the same page. When no settings are
  // referenced, BuildStateMachine gets a null pointer.
  if (!_loadedStateSettings && !stateSettings.empty()) {
    plat::Task<kiv::AddressableController::AssetHandle<kiv::KivStateSettings>> load =
        kiv::AddressableController::LoadAssetAsync<kiv::KivStateSettings>(stateSettings, token);
    const auto handle = co_await load;
    // The settings are copied out of the asset, which is what allows the handle to be unloaded on
    // the next line.
    auto settings = std::make_shared<const kiv::KivStateSettings>(*handle.Result());
    kiv::AddressableController::UnLoadAsset(handle);
    if (const auto self = weak.lock()) self->_loadedStateSettings = std::move(settings);
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    self->BuildStateMachine(self->_loadedStateSettings.get(), token);
  }
  plat::Task<> loadVm = viewModel->LoadAsync(std::move(beforePageName), std::move(parameter), token);
  co_await loadVm;
  {
    const auto self = weak.lock();
    if (!self) co_return;
    // Set before Initialize, whose callback leads to SetHttpHeaderBasicAuth and reads this origin
    // there.
    self->marketOrigin_ = MarketOrigin();
    if (const auto controller = self->webViewController.Get(*self)) {
      // Emptied first, so that without a market origin no host from an earlier initialisation
      // stays on the list.
      controller->SetTrustedHosts({});
      if (const auto site = plat::ParseAbsoluteUrl(self->marketOrigin_)) controller->SetTrustedHosts({site->host});
      // The page's earlier entry is dropped before Initialize is given the page again.
      controller->objectFuncMapper().RemoveObject(self.get());
      controller->Initialize({std::static_pointer_cast<UIMarket>(self->SharedSelf())},
                             std::string(plat::native::WebView::DefaultScheme), std::weak_ptr<plat::Transform>(),
                             [weak](plat::native::WebView& view) {
                               if (const auto page = weak.lock()) page->SetHttpHeaderBasicAuth(view);
                             });
    }
    if (const auto header = UIUtil::GetPageHeader()) {
      if (viewModel->PageHeaderViewModel) header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
      header->SetDisplayMode(UIPageHeaderDisplayMode::Show);
    }
  }
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> init = footer->InitializeAsync(token);
    co_await init;
  }
  // The footer's set-up was awaited without a strong reference to the page, so the page has to be
  // locked anew.
  const auto self = weak.lock();
  if (!self) co_return;
  self->StartState();
  if (const auto controller = self->webViewController.Get(*self)) {
    // The loading sign is the counterpart of the web view: it appears when the view hides and goes
    // when the view shows.
    controller->OnHideAction = [weak] {
      if (const auto page = weak.lock()) page->SetCenterLoadingShown(true);
    };
    controller->OnShowAction = [weak] {
      if (const auto page = weak.lock()) page->SetCenterLoadingShown(false);
    };
    controller->OnNavigationStateChanged = [weak] {
      if (const auto page = weak.lock()) page->OnNavigated();
    };
    // A picture that arrives after its flow has ended hides nothing: the live site stays.
    controller->OnCaptureSnapshotFinished = [weak] {
      if (const auto page = weak.lock(); page && !page->IsMarketFlowRunning()) page->ShowWebView();
    };
    // An address outside the market's origin is logged and not opened; an empty one is passed over
    // without a message. With an empty marketOrigin_ nothing is opened at all.
    if (!self->marketOrigin_.empty() && IsMarketAddress(viewModel->WebViewUrl, self->marketOrigin_))
      controller->Open(viewModel->WebViewUrl);
    else if (!viewModel->WebViewUrl.empty())
      plat::Debug::LogError("The market's address is not an https address of MarketServerUrl; nothing is opened.");
  }
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

plat::Task<> UIMarket::TerminateMainUIAsync(std::string nextPageName, std::string pageName,
                                            plat::CancellationToken token) {
  plat::Task<> base = UIMainBase::TerminateMainUIAsync(std::move(nextPageName), std::move(pageName), std::move(token));
  co_await base;
  if (const auto controller = webViewController.Get(*this)) {
    // The page is taken out of the mapper before the view closes, so the site's last messages no
    // longer find it.
    controller->objectFuncMapper().RemoveObject(this);
    controller->Close();
  }
}

void UIMarket::OnEnterForeGround(float backGroundTimeSec) {
  UIMainBase::OnEnterForeGround(backGroundTimeSec);
  // Only an idle page with an empty state stack goes on: during a purchase state a reload would
  // take the site away beneath the dialog or cut scene.
  if (!CheckState(MarketConst::Idle) || !StateMachine() || StateMachine()->StackCount() != 0) return;
  // The time away has to be longer than the setting; an equal time does not reload, nor does a
  // page without project settings.
  if (!_projectSettings || backGroundTimeSec <= _projectSettings->reloadBackGroundTimeSec) return;
  // The reload runs under two linked tokens, so the end of the view's task scope or of the page
  // stops it, whichever comes first.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIMarket> self, plat::CancellationToken scope,
                                      plat::CancellationToken page) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> reload = self->ReloadAsync(linked.Token());
                                     co_await reload;
                                   }),
                    PageCancelToken);
}

plat::Task<> UIMarket::ReloadAsync(plat::CancellationToken token) {
  // ShowBuyButtonFooter clears this flag and ShowDefaultFooter sets it, so the site is not
  // reloaded while its buy footer is up.
  if (!_isListState) co_return;
  const std::weak_ptr<UIMarket> weak = WeakSelfOf(*this);
  // The footer animation is started beside the reload and not awaited, so it delays neither the
  // site nor the header data.
  ViewTasks().Start(plat::BindWeak(weak,
                                   [](plat::WeakRef<UIMarket> self, plat::CancellationToken scope,
                                      plat::CancellationToken outer) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, outer});
                                     plat::Task<> exist = self->PlayExistFooterButtonAnim(linked.Token());
                                     co_await exist;
                                   }),
                    token);
  if (const auto controller = webViewController.Get(*this)) controller->ReLoad();
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  plat::Task<> header = viewModel->OnGetHeaderInfoApiAsync(token);
  co_await header;
}

// --- buttons and footer ---------------------------------------------------------------------------

void UIMarket::OnClickBackButton() {
  // The tap is passed to the site as a script call; the footer and the flags here change only when
  // the site sends a message in return.
  if (const auto controller = webViewController.Get(*this)) controller->CallJavaScriptOnTrustedPage(BackFunction, {});
}

// Takes no latch and starts no flow: the purchase begins here only when the site sends one of the
// OnBuy messages.
void UIMarket::OnClickBuyButton() {
  if (const auto controller = webViewController.Get(*this))
    controller->CallJavaScriptOnTrustedPage(BuyCurrentItemFunction, {});
}

plat::Task<> UIMarket::PlayEntryFooterButtonAnim(plat::CancellationToken token) {
  const std::weak_ptr<UIMarket> weak = WeakSelfOf(*this);
  // The game's own footer leaves first, and the market's buttons come in once its animation has
  // ended.
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> exist = footer->PlayExistAnimation(token);
    co_await exist;
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> entry = self->PlayAnimationAsync(self->footerButtonAnimationPlayer.Get(*self),
                                                  FooterButtonAnimConst::EntryMarketFooterButton, false, false, token);
    co_await entry;
  }
  // Set after the entry animation has finished. A cancelled entry leaves the flag unset, and
  // PlayExistFooterButtonAnim then has nothing to undo.
  if (const auto self = weak.lock()) self->_isBackButtonEntry = true;
}

plat::Task<> UIMarket::PlayExistFooterButtonAnim(plat::CancellationToken token) {
  // Without a finished entry there are no market buttons to remove, so a ShowDefaultFooter message
  // that comes first plays nothing.
  if (!_isBackButtonEntry) co_return;
  const std::weak_ptr<UIMarket> weak = WeakSelfOf(*this);
  plat::Task<> exist = PlayAnimationAsync(footerButtonAnimationPlayer.Get(*this),
                                          FooterButtonAnimConst::ExistMarketFooterButton, false, false, token);
  co_await exist;
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> open = footer->OpenAsync(token);
    co_await open;
  }
  // Cleared last, when the market's buttons are gone and the game's footer is open again; a
  // cancelled run keeps the flag, so a later call can repeat the exit.
  if (const auto self = weak.lock()) self->_isBackButtonEntry = false;
}

// --- the site's messages ----------------------------------------------------------------------------

void UIMarket::MarkObjectFuncs(kiv::ObjectFuncMapperAttribute& marked) {
  // The strings are the names under which the site's messages reach these methods. They are
  // independent of the C++ names, so renaming a method must not change its string unless the site
  // changes too.
  marked.Mark("InitializePage", this, &UIMarket::InitializePage);
  marked.Mark("ShowBuyButtonFooter", this, &UIMarket::ShowBuyButtonFooter);
  marked.Mark("ShowDefaultFooter", this, &UIMarket::ShowDefaultFooter);
  marked.Mark("OnBuyTackle", this, &UIMarket::OnBuyTackle);
  marked.Mark("OnBuyTackleBox", this, &UIMarket::OnBuyTackleBox);
  marked.Mark("OnBuyItem", this, &UIMarket::OnBuyItem);
  marked.Mark("OnBuyingOnChain", this, &UIMarket::OnBuyingOnChain);
}

void UIMarket::InitializePage() {
  // Checked before the access token is read, so a page from another origin causes no look at it.
  if (!IsMarketPageShown()) {
    plat::Debug::LogWarning("InitializePage from a page outside the market is ignored.");
    return;
  }
  std::string token;
  // accessTokenSource, when set, takes the place of the repository, even if it answers with an
  // empty text. An empty token ends the call without a message to the site.
  if (accessTokenSource)
    token = accessTokenSource();
  else if (_localUserDataRepository)
    token = _localUserDataRepository->AccessToken();
  if (token.empty()) return;
  if (const auto controller = webViewController.Get(*this))
    controller->CallJavaScriptOnTrustedPage(InitializeFunction,
                                            {kiv::WebViewController::TextMap{{"accessToken", std::move(token)}}});
}

void UIMarket::ShowBuyButtonFooter() {
  if (!IsMarketPageShown()) return;
  // The flag changes at once while the animation runs as a task, so a reload asked for in between
  // already sees the new state.
  _isListState = false;
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIMarket> self, plat::CancellationToken scope,
                                      plat::CancellationToken page) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> entry = self->PlayEntryFooterButtonAnim(linked.Token());
                                     co_await entry;
                                   }),
                    PageCancelToken);
}

void UIMarket::ShowDefaultFooter() {
  if (!IsMarketPageShown()) return;
  // Set before the exit animation starts, which lets ReloadAsync run again without waiting for the
  // footer.
  _isListState = true;
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIMarket> self, plat::CancellationToken scope,
                                      plat::CancellationToken page) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> exist = self->PlayExistFooterButtonAnim(linked.Token());
                                     co_await exist;
                                   }),
                    PageCancelToken);
}

// The common gate of the buy messages: first the page's origin, then the latch. The hold returned
// is the permit for one purchase; while it is out, further messages are logged and dropped, not
// queued. `message` serves the log text alone.
std::optional<DetailFlowLatch::Hold> UIMarket::TakeBuyFlow(const char* message) {
  if (!IsMarketPageShown()) {
    plat::Debug::LogWarning(std::string(message) + " from a page outside the market is ignored.");
    return std::nullopt;
  }
  auto hold = flowLatch_.TryHold();
  if (!hold) plat::Debug::LogWarning(std::string(message) + " while a market purchase runs is ignored.");
  return hold;
}

void UIMarket::OnBuyTackle(const std::string& tackleId) { StartBought(UIMarketBoughtKind::Tackle, tackleId); }
void UIMarket::OnBuyTackleBox(const std::string& tackleBoxId) {
  StartBought(UIMarketBoughtKind::TackleBox, tackleBoxId);
}
void UIMarket::OnBuyItem(const std::string& itemId) { StartBought(UIMarketBoughtKind::Item, itemId); }

void UIMarket::StartBought(UIMarketBoughtKind kind, std::string id) {
  auto hold = TakeBuyFlow("A bought-object message");
  if (!hold) return;
  // Asked for only after the hold has been taken: when the picture arrives, the handler set in
  // InitializeMainUIAsync shows the live site again if no purchase is running.
  if (const auto controller = webViewController.Get(*this)) controller->CaptureSnapshot();
  // A shared pointer carries the hold into the lambda, and the task moves it out when it starts.
  // If the task never starts, the hold goes away with the lambda.
  auto shared = std::make_shared<DetailFlowLatch::Hold>(std::move(*hold));
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [kind, id = std::move(id), shared](plat::WeakRef<UIMarket> self,
                                                                      plat::CancellationToken scope,
                                                                      plat::CancellationToken page) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> run =
                                         self->OnBoughtImplAsync(kind, id, std::move(*shared), linked.Token());
                                     co_await run;
                                   }),
                    PageCancelToken);
}

// The texts are copied into the task, because the references are good only for the length of this
// call. They are passed on as received; decoding and checking happen in OnBuyingOnChainImplAsync.
void UIMarket::OnBuyingOnChain(const std::string& desc, const std::string& payArgs) {
  auto hold = TakeBuyFlow("An on-chain buy message");
  if (!hold) return;
  if (const auto controller = webViewController.Get(*this)) controller->CaptureSnapshot();
  auto shared = std::make_shared<DetailFlowLatch::Hold>(std::move(*hold));
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [desc, payArgs, shared](plat::WeakRef<UIMarket> self, plat::CancellationToken scope,
                                                           plat::CancellationToken page) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> run =
                                         self->OnBuyingOnChainImplAsync(desc, payArgs, std::move(*shared), linked.Token());
                                     co_await run;
                                   }),
                    PageCancelToken);
}

void UIMarket::ShowWebView() {
  if (const auto controller = webViewController.Get(*this)) controller->Show();
}

// Shows the site first and empties the state stack second. Callers use it as their last step and
// do nothing with the page afterwards.
void UIMarket::EndFlow() {
  ShowWebView();
  AllPopState();
}

// The hold is a parameter, so it lives in the coroutine frame: an early return, an error or a
// cancellation drops it with the frame, and only the successful path hands it on to the rewards
// state.
plat::Task<> UIMarket::OnBoughtImplAsync(UIMarketBoughtKind kind, std::string id, DetailFlowLatch::Hold hold,
                                         plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIMarket> weak = WeakSelfOf(*this);
  std::exception_ptr failure;
  try {
    plat::Task<> header = viewModel->OnGetHeaderInfoApiAsync(token);
    co_await header;
    // Any kind other than Tackle and TackleBox goes to the lookup for other items.
    plat::Task<> fetch = kind == UIMarketBoughtKind::Tackle      ? viewModel->OnGetTackleApiAsync(id, token)
                         : kind == UIMarketBoughtKind::TackleBox ? viewModel->OnGetTackleBoxApiAsync(id, token)
                                                                 : viewModel->OnGetOtherItemApiAsync(id, token);
    co_await fetch;
  } catch (const plat::OperationCanceledException&) {
    // Cancellation is not treated as a failure: it passes on without bringing the site back.
    throw;
  } catch (...) {
    // Kept for after the try block, so that success and failure share one lock of the page and the
    // site can be shown before the error is thrown on.
    failure = std::current_exception();
  }
  const auto self = weak.lock();
  if (!self) co_return;
  if (failure) {
    // The live site comes back; the failure goes on to the framework's handling.
    self->ShowWebView();
    std::rethrow_exception(failure);
  }
  // The cut scene needs the place of the footer's tackle list button, so it is stored before the
  // push that starts the scene.
  if (const auto footer = UIUtil::GetPageFooter(); footer && viewModel->RewardsCutSceneViewModel)
    viewModel->RewardsCutSceneViewModel->TackleIconPosition = footer->GetTackleListButtonPos();
  // The hold goes over together with the push, and State_Rewards picks it up with TakeHandedHold,
  // so the latch does not come free between this task and the state.
  self->flowLatch_.PushWithHold(std::move(hold), [&self] { self->PushState(MarketConst::Rewards); });
}

plat::Task<> UIMarket::OnBuyingOnChainImplAsync(std::string desc, std::string payArgs, DetailFlowLatch::Hold hold,
                                                plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIMarket> weak = WeakSelfOf(*this);
  try {
    plat::Task<> header = viewModel->OnGetHeaderInfoApiAsync(token);
    co_await header;
  } catch (const plat::OperationCanceledException&) {
    throw;
  } catch (...) {
    // The site is shown again before the error goes on, since no state has been pushed yet that
    // could do it later.
    if (const auto self = weak.lock()) self->ShowWebView();
    throw;
  }
  // Only percent-decoding happens here; the brackets are replaced later, at the points where the
  // text goes into a dialog.
  viewModel->Desc = MarketText::Unescape(desc);
  std::optional<PayRequest> request;
  // Reading and validating both report by exception, and `request` is assigned only after both
  // have passed. Unreadable arguments and a request that Validate refuses at the current UTC time
  // therefore end alike, with `request` empty.
  try {
    PayRequest read(payArgs, EContractKind::MARKET_SERVICE);
    read.Validate(plat::DateTime::UtcNow());
    request = std::move(read);
  } catch (const std::exception& e) {
    plat::Debug::LogWarning(std::string("The market's payment cannot be paid: ") + e.what());
  }
  if (!request) {
    viewModel->PayRequest.reset();
    // A copy of the opener stays in the coroutine frame, so the callable lasts through the wait
    // even if the page goes away.
    const auto open = actions.OpenAlert;
    if (open) {
      plat::Task<std::int64_t> alert = open(kiv::KivLocalize::Str("MarketString", "MarketPayRequestInvalidTitle"),
                                            kiv::KivLocalize::Str("MarketString", "MarketPayRequestInvalid"), token);
      (void)co_await alert;
    }
    if (const auto self = weak.lock()) self->EndFlow();
    co_return;
  }
  // Stored before the push, because the confirmation state reads the request from the view model.
  viewModel->PayRequest = std::move(request);
  const auto self = weak.lock();
  if (!self) co_return;
  // Passes the purchase's hold to the confirmation state along with the push, so no other buy
  // message is accepted on the way.
  self->flowLatch_.PushWithHold(std::move(hold), [&self] { self->PushState(MarketConst::ShowOnChainPayConfirmDialog); });
}

// --- states -----------------------------------------------------------------------------------------

void UIMarket::RegisterStateFunctions(kiv::FunctionStateTable<UIMarket>& table) {
  // The keys are text, so a new state method has to be added to this table as well before it can
  // be found by name.
  table.Add("State_Idle", &UIMarket::State_Idle);
  table.Add("State_Rewards", &UIMarket::State_Rewards);
  table.Add("State_ShowOnChainPayConfirmDialog", &UIMarket::State_ShowOnChainPayConfirmDialog);
  table.Add("State_ShowOnChainPayCompleteDialog", &UIMarket::State_ShowOnChainPayCompleteDialog);
}

// Does nothing of its own; it is the state in which OnEnterForeGround may reload the site.
plat::Task<> UIMarket::State_Idle(Machine&, std::any, plat::CancellationToken) { co_return; }

plat::Task<> UIMarket::State_Rewards(Machine&, std::any, plat::CancellationToken token) {
  // Taken before the first wait and kept to the end of the coroutine, so further buy messages are
  // refused while the cut scene plays.
  const auto hold = flowLatch_.TakeHandedHold();
  const std::weak_ptr<UIMarket> weak = WeakSelfOf(*this);
  // The push that started this state ends first.
  co_await plat::Yield(plat::PlayerLoopTiming::Update, token);
  // Only tests whether the page still exists after the wait and keeps no reference to it.
  if (!weak.lock()) co_return;
  if (const auto play = actions.PlayRewardsCutScene) {
    plat::Task<> scene = play(token);
    co_await scene;
  }
  if (const auto self = weak.lock()) self->EndFlow();
}

// Checks the wallet and the request, fills the dialog's model, waits for the dialog and acts on
// the result. Cancel drops the request, shows the site and pops this state; a decision pushes the
// completion state and hands the hold on.
plat::Task<> UIMarket::State_ShowOnChainPayConfirmDialog(Machine&, std::any, plat::CancellationToken token) {
  auto hold = flowLatch_.TakeHandedHold();
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIMarket> weak = WeakSelfOf(*this);
  // The push that started this state ends first.
  co_await plat::Yield(plat::PlayerLoopTiming::Update, token);
  if (!weak.lock()) co_return;
  if (!LocalUserWalletUtil::IsWalletCreated() || !viewModel->PayRequest) {
    if (const auto open = actions.OpenAlert) {
      plat::Task<std::int64_t> alert = open(kiv::KivLocalize::Str("SettingProfileString", "NoWallet"),
                                            kiv::KivLocalize::Str("SettingProfileString", "NoWalletDialogMessage"), token);
      (void)co_await alert;
    }
    // The request is dropped even if the page has gone, since the view model is held by this
    // coroutine.
    viewModel->PayRequest.reset();
    if (const auto self = weak.lock()) {
      self->ShowWebView();
      self->PopState();
    }
    co_return;
  }
  // The decision pays this request, whatever the page holds by then.
  const PayRequest request = *viewModel->PayRequest;
  const auto dialog = viewModel->MarketConfirmationDialogViewModel;
  if (!dialog) throw std::logic_error("the market page has no confirmation dialog model");
  // The description comes from the site, so its angle brackets are replaced before a label could
  // read them as tags.
  dialog->Content = MarketText::PlainText(viewModel->Desc);
  // The amount is in the token's smallest unit and is scaled by its decimals: with 18 decimals,
  // 1500000000000000000 shows as 1.5.
  dialog->Price = kiv::chain::ScaleDown(kiv::chain::ToBig(request.Amount), MarketNativeDecimals());
  // A wallet that cannot estimate (no contract table yet, no chain) shows why in the
  // dialog, which then offers only cancel.
  kiv::TransactionFeeReply fee;
  try {
    plat::Task<kiv::TransactionFeeReply> estimate = LocalUserWalletUtil::GetPayAsyncTransactionFeeAsync(request, token);
    fee = co_await estimate;
  } catch (const plat::OperationCanceledException&) {
    // Cancellation has to leave before the general handler below, which would turn it into an
    // error text in the dialog.
    throw;
  } catch (const std::exception& e) {
    fee.ErrorMessage = e.what();
  }
  dialog->GasFee = fee.TransactionFee;
  dialog->ErrorMessage = fee.ErrorMessage.value_or(std::string());
  // An estimate that fails without giving a reason gets a general text, so the dialog does not
  // show a failed estimate with an empty message.
  if (fee.Result != kiv::GetGasResult::Success && dialog->ErrorMessage.empty())
    dialog->ErrorMessage = "The network fee could not be estimated.";
  dialog->SendAddressResult = LocalUserWalletUtil::GetContractAddress(EContractKind::MARKET_SERVICE);
  dialog->ExpirationDate = request.GetDeadlineDateTime();
  dialog->IsCountDown = true;
  {
    const auto self = weak.lock();
    if (!self) co_return;
    // Without a wallet controller or its settings the countdown runs with an offset of 0.
    const auto settings =
        self->_localUserWalletController ? self->_localUserWalletController->LocalUserWalletSettings() : nullptr;
    dialog->CountDownOffsetTimeSec = settings ? settings->marketConfirmationDialogCountDownOffsetTimeSec : 0;
  }
  const std::weak_ptr<UIMarketMainViewModel> weakModel = viewModel;
  // The model is captured weakly because it owns the dialog model that stores this function; a
  // strong capture would close a cycle and keep both alive. The request is captured by value, so
  // resetting PayRequest does not reach a decision under way.
  dialog->OnDecisionFuncAsync = [weakModel, request](plat::CancellationToken decisionToken) -> plat::Task<std::string> {
    const auto model = weakModel.lock();
    if (!model) return plat::Task<std::string>::FromResult(std::string("The market page has closed."));
    return model->OnBuyMarketItemOnChainPayApiAsync(request, std::move(decisionToken));
  };
  const auto open = actions.OpenMarketConfirmationDialog;
  std::int64_t result = 0;
  if (open) {
    plat::Task<std::int64_t> wait = open(token);
    result = co_await wait;
  }
  // The dialog model outlasts this opening, so the payment function is taken out as soon as the
  // wait returns, before the check whether the page still exists. Opening the dialog again without
  // a new function then has no old request to pay.
  dialog->OnDecisionFuncAsync = nullptr;
  const auto self = weak.lock();
  if (!self) co_return;
  // Results are compared as name hashes, the form in which the openers answer.
  if (result == kiv::Kiv::H("Cancel")) {
    viewModel->PayRequest.reset();
    self->ShowWebView();
    self->PopState();
    co_return;
  }
  if (result != kiv::Kiv::H("Decision")) co_return;
  // Reached only after a decision, so a cancelled confirmation is not reported. The exchange rate
  // is read at this moment, not when the dialog opened.
  AnalyticsUtil::SendMarketBuyEthEvent(dialog->Price, VersionInfoUtil::GetEthUsdRate());
  // TakeHandedHold may have given nothing, if the state was entered without a hold; the completion
  // state is then pushed plainly.
  if (hold)
    self->flowLatch_.PushWithHold(std::move(*hold),
                                  [&self] { self->PushState(MarketConst::ShowOnChainPayCompleteDialog); });
  else
    self->PushState(MarketConst::ShowOnChainPayCompleteDialog);
}

plat::Task<> UIMarket::State_ShowOnChainPayCompleteDialog(Machine&, std::any, plat::CancellationToken token) {
  // Kept until the dialog has closed and EndFlow has run, which is when the next buy message can
  // be accepted.
  const auto hold = flowLatch_.TakeHandedHold();
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIMarket> weak = WeakSelfOf(*this);
  // The push that started this state ends first.
  co_await plat::Yield(plat::PlayerLoopTiming::Update, token);
  if (!weak.lock()) co_return;
  // The header data is fetched again after the payment and before the completion dialog opens.
  plat::Task<> header = viewModel->OnGetHeaderInfoApiAsync(token);
  co_await header;
  // Desc still holds the text of this purchase, because the latch has refused other buy messages
  // since it was set.
  if (viewModel->MarketPurchaseDialogViewModel)
    viewModel->MarketPurchaseDialogViewModel->ItemName = MarketText::PlainText(viewModel->Desc);
  if (const auto open = actions.OpenMarketPurchaseDialog) {
    plat::Task<std::int64_t> wait = open(token);
    (void)co_await wait;
  }
  if (const auto self = weak.lock()) self->EndFlow();
}

}  // namespace nerolu
