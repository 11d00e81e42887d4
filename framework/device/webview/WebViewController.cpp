/*
 * Drives one native web view on a scene object of its own: creates it, loads pages, shows or hides
 * it and passes its events on. Open holds a loading level and hides the view; the next
 * page-finished event shows it and closes the loading overlay. A page error starts a task that
 * waits, rebuilds the view and opens the remembered address again, and asks the user once the
 * configured retries are used up. Page messages go to two built-in actions or to the function
 * mapper. Initialize comes first: without a view, calls such as Open, Show and ReLoad do nothing.
 */
#include "framework/device/webview/WebViewController.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cctype>
#include <fstream>
#include <iterator>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/util/KivException.h"
#include "framework/data/config/KivConfig.h"
#include "framework/ui/facade/KivUI.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Texture2D.h"
#include "platform/native/SharePlugin.h"
#include "platform/net/WebUrl.h"
#include "platform/text/Format.h"
#include "platform/ui/graphic/Image.h"

namespace kiv {

namespace {

using plat::native::WebView;

// The sizes are compared first because std::equal reads b for as long as a lasts. The unsigned
// char parameters matter: std::tolower is undefined for negative values other than EOF.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The size test keeps a text shorter than the prefix from being compared.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Empty text counts as blank too, since all_of is true for an empty range.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The key must match exactly and the first match wins. The pointer leads into the message and is
// valid only as long as the message is.
const std::string* Find(const WebView::Message& message, std::string_view key) {
  for (const auto& [k, v] : message.args) {
    if (k == key) return &v;
  }
  return nullptr;
}

// Compares exactly, so the host has to be in lower case already; IsTrustedPage sees to that.
bool IsLoopback(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

void WebViewController::Awake() {
  if (auto* own = image()) own->set_enabled(false);
}

// Levels still held are given back first; otherwise the shared loading overlay would stay up after
// this component is gone. Disposing of the tasks then ends the waiting coroutines.
void WebViewController::OnDestroy() {
  EndLoad();
  tasks_.Dispose();
}

// The overlay's counter is shared with other owners, so this class keeps its own tally. A counter
// going from 1 to 2 adds one held level; one that stays at 1 adds none.
void WebViewController::OpenLoading() {
  const auto loading = KivUI::LoadingProvider();
  const int before = loading ? loading->OpenCounter() : 0;
  KivUI::OpenLoading();
  // A disabled overlay or one not loaded counts nothing: nothing is held, nothing given back.
  if (loading && loading->OpenCounter() > before) ++heldLoadingLevels_;
}

// The tally is cleared as well, so that a later ReleaseLoading does not close levels that the
// forced close has already taken.
void WebViewController::CloseLoadingForced() {
  heldLoadingLevels_ = 0;
  KivUI::CloseLoading(true);
}

// The tally is set to zero as it is read, so a second call gives nothing back. With 3 levels held
// and a counter of 1, only one level is closed.
void WebViewController::ReleaseLoading() {
  const std::int32_t held = std::exchange(heldLoadingLevels_, 0);
  const auto loading = KivUI::LoadingProvider();
  if (!loading) return;
  // Another owner's forced close may have taken these levels already; closing past zero
  // would take the next owner's level too.
  const std::int32_t levels = std::min(held, loading->OpenCounter());
  for (std::int32_t i = 0; i < levels; ++i) KivUI::CloseLoading(false);
}

// Ends whatever a load has left running: the held overlay levels and a waiting retry.
void WebViewController::EndLoad() {
  ReleaseLoading();
  retryWait_.Cancel();
  // A cancelled source stays cancelled, so a new one is needed or the next retry's wait would end
  // at once.
  retryWait_ = plat::CancellationTokenSource();
}

// Looked up on each call and null when the object has no image, so callers test it.
plat::Image* WebViewController::image() const { return gameObject().GetComponent<plat::Image>().get(); }

// The root, scheme and header setter are stored before CreateWebView, which reads all three.
// RecreateWebView and ReTry use the stored values again later.
void WebViewController::Initialize(const std::vector<std::shared_ptr<IObjectFuncMapperTarget>>& objects,
                                   std::string urlScheme, std::weak_ptr<plat::Transform> root,
                                   HeaderSetter setHttpHeader) {
  retryMaxCount_ = KivConfig::Int(Kiv::H("HttpRetryMaxCount"), DefaultRetryMaxCount);
  retryIntervalSec_ = KivConfig::Int(Kiv::H("HttpRetryIntervalSec"), DefaultRetryIntervalSec);
  webViewRoot_ = std::move(root);
  urlScheme_ = std::move(urlScheme);
  setHttpHeader_ = std::move(setHttpHeader);
  for (const auto& object : objects) objectFuncMapper_.AddObject(object);
  // Filled only while the list is empty, so hosts already set are kept and a second Initialize
  // adds no duplicate. If the configured address does not parse, the list stays empty and
  // IsTrustedPage returns false.
  if (trustedHosts_.empty()) {
    if (const auto market = plat::ParseAbsoluteUrl(KivConfig::String(Kiv::H("MarketServerUrl"), ""))) {
      trustedHosts_.push_back(market->host);
    }
  }
  CreateWebView();
}

// The scene object owns the view and this class keeps only a weak pointer, so each use has to lock
// it. If the root is gone, the holder is created without a parent.
void WebViewController::CreateWebView() {
  auto root = webViewRoot_.lock();
  auto holder = plat::GameObject::Create(WebViewObjectName, root ? &root->gameObject() : nullptr);
  auto view = holder->AddComponent<WebView>();
  // Stays inactive until Show turns it on.
  holder->SetActive(false);
  webView_ = view;
  view->AddUrlScheme(urlScheme_);
  // The holder sits under webViewRoot_, not necessarily under this component, so a view event can
  // come after this component is gone. The handlers capture a bare this and therefore test the
  // weak reference first.
  std::weak_ptr<plat::Object> self = WeakSelf();
  view->OnMessageReceived.Add([this, self](const WebView::Message& message) {
    if (plat::IsAlive(self)) OnMessageReceived(message);
  });
  view->OnLoadingErrorReceived.Add([this, self](std::int64_t code, const std::string& text) {
    if (plat::IsAlive(self)) OnPageErrorReceived(code, text);
  });
  if (setHttpHeader_) setHttpHeader_(*view);
  view->OnCaptureSnapshotFinished.Add([this, self](std::int64_t code, const std::string& path) {
    if (plat::IsAlive(self)) OnSnapshotFinished(code, path);
  });
  // The view is answered false in each case; closing is left to the owner's handler, which can
  // call Close.
  view->OnShouldClose = [this, self] {
    if (plat::IsAlive(self) && OnShouldClose) OnShouldClose();
    return false;
  };
  // Stays for the life of the view, unlike the handler that Open adds, which is removed after one
  // page.
  view->OnPageFinished.Add([this, self](std::int64_t, const std::string&) {
    if (plat::IsAlive(self)) ScheduleNavigationNotify();
  });
}

// Destroys the whole holder at once, so that a CreateWebView right after it does not leave two
// views side by side.
void WebViewController::DestroyWebView() {
  if (auto view = webView_.lock()) plat::Object::DestroyImmediate(&view->gameObject());
  webView_.reset();
}

std::string WebViewController::GetLocalHtmlUrl(const std::string& path) {
  return "file://" + plat::Application::streamingAssetsPath() + "/" + path;
}

// One switch for all the extras; Open and OpenFromText both turn them off.
void WebViewController::SetWebViewSetting(WebView& view, bool enable) {
  auto& extras = view.extras();
  extras.toolbarShown = enable;
  extras.toolbarNavigationButtons = enable;
  extras.userResizing = enable;
  extras.dragInteraction = enable;
  extras.httpAuthPopup = enable;
  extras.backButton = enable;
  extras.horizontalScrollBar = enable;
  extras.verticalScrollBar = enable;
  extras.loadingSpinner = enable;
  extras.bouncing = enable;
}

// Does nothing without a view. Otherwise the overlay level taken here is held until the page has
// finished and been shown, or until EndLoad gives it back.
void WebViewController::Open(const std::string& url) {
  auto view = webView_.lock();
  if (!view) return;
  const std::string address = url.starts_with("http") ? url : GetLocalHtmlUrl(url);
  // Kept as given: a retry opens it again, and a file's URL made twice would name no file.
  retryUrl_ = url;
  // A retry still waiting was for the page this open replaces.
  retryWait_.Cancel();
  retryWait_ = plat::CancellationTokenSource();
  OpenLoading();
  Hide();
  view->Load(address);
  SetWebViewSetting(*view, false);
  if (auto* rect = dynamic_cast<plat::RectTransform*>(&transform())) {
    const glm::vec2 size = rect->size();
    // Sizes the view to this component's rectangle. OnSnapshotFinished reads the same frame for
    // its texture size.
    view->set_frame(plat::ScreenRect{0, 0, size.x, size.y});
    view->set_referenceRectTransform(std::static_pointer_cast<plat::RectTransform>(rect->SharedSelf()));
  }
  // Zero means that no handler is registered. When a second Open comes before the first page has
  // finished, the old handler goes, so success is handled once.
  if (openSuccessHandler_ != 0) view->OnPageFinished.Remove(openSuccessHandler_);
  std::weak_ptr<plat::Object> self = WeakSelf();
  openSuccessHandler_ = view->OnPageFinished.Add([this, self](std::int64_t, const std::string&) {
    if (plat::IsAlive(self)) OnOpenSuccess();
  });
}

// Takes the same path as Open, with a loading level, a hidden view and a single success handler,
// but the page comes from the text itself.
void WebViewController::OpenFromText(const std::string& html) {
  auto view = webView_.lock();
  if (!view) return;
  OpenLoading();
  Hide();
  view->LoadHTMLString(html, "");
  SetWebViewSetting(*view, false);
  if (auto* rect = dynamic_cast<plat::RectTransform*>(&transform())) {
    const glm::vec2 size = rect->size();
    view->set_frame(plat::ScreenRect{0, 0, size.x, size.y});
  }
  if (openSuccessHandler_ != 0) view->OnPageFinished.Remove(openSuccessHandler_);
  std::weak_ptr<plat::Object> self = WeakSelf();
  openSuccessHandler_ = view->OnPageFinished.Add([this, self](std::int64_t, const std::string&) {
    if (plat::IsAlive(self)) OnOpenSuccess();
  });
}

// Runs for the first page finished after an open, then removes itself. Pages the user moves to
// later would otherwise show the view and force the overlay closed again.
void WebViewController::OnOpenSuccess() {
  auto view = webView_.lock();
  if (!view) return;
  view->OnPageFinished.Remove(openSuccessHandler_);
  openSuccessHandler_ = 0;
  std::weak_ptr<plat::Object> self = WeakSelf();
  view->Show(true, false, 0.4f, [this, self] {
    // The show call completes later, and the component may have been destroyed by then.
    if (!plat::IsAlive(self)) return;
    Show();
    CloseLoadingForced();
  });
}

// The live view replaces the snapshot, so the image is disabled and the texture let go.
// OnShowAction comes last and finds the view already active.
void WebViewController::Show() {
  auto view = webView_.lock();
  if (!view) return;
  view->gameObject().SetActive(true);
  if (auto* own = image()) {
    own->set_enabled(false);
    own->set_spriteName({});
  }
  snapshot_.reset();
  if (OnShowAction) OnShowAction();
}

// Open and OnSnapshotFinished call this too, so OnHideAction also fires on each open and after
// each successful snapshot.
void WebViewController::Hide() {
  auto view = webView_.lock();
  if (!view) return;
  view->gameObject().SetActive(false);
  if (OnHideAction) OnHideAction();
}

void WebViewController::Close() {
  // Makes the version held by a waiting navigation notice out of date, so the notice is dropped.
  ++navigationStateNotifyVersion_;
  EndLoad();
  DestroyWebView();
  if (auto* own = image()) own->set_enabled(false);
}

void WebViewController::ReLoad() {
  auto view = webView_.lock();
  if (!view) return;
  view->Reload();
  Show();
}

// Works only while a view exists. The new view gets the same scheme, headers and handlers from
// CreateWebView.
void WebViewController::ReTry() {
  if (!webView_.lock()) return;
  DestroyWebView();
  CreateWebView();
  // Open receives a reference to retryUrl_ and assigns it to itself, which std::string allows.
  Open(retryUrl_);
}

// Leaves a new, inactive view with no page loaded; unlike ReTry, it also ends the current load and
// works when there was no view.
void WebViewController::RecreateWebView() {
  EndLoad();
  DestroyWebView();
  CreateWebView();
}

// Unlike Close, leaves the component's own image as it is. A waiting navigation notice still ends,
// because it finds no view.
void WebViewController::DeleteWebView() {
  EndLoad();
  DestroyWebView();
}

// The notice is scheduled even when there is no page to go back to, so the owner can refresh its
// buttons in either case.
void WebViewController::OnBack() {
  auto view = webView_.lock();
  if (!view) return;
  if (view->CanGoBack()) view->GoBack();
  ScheduleNavigationNotify();
}

void WebViewController::OnForward() {
  auto view = webView_.lock();
  if (!view) return;
  if (view->CanGoForward()) view->GoForward();
  ScheduleNavigationNotify();
}

// False without a view, so the owner can ask at any time.
bool WebViewController::CanGoBack() const {
  auto view = webView_.lock();
  return view && view->CanGoBack();
}

bool WebViewController::CanGoForward() const {
  auto view = webView_.lock();
  return view && view->CanGoForward();
}

namespace {

// A number as a JavaScript literal: the shortest text that reads back as the same value,
// in the invariant form ("1.5", "-5", "1e+21"); NaN and the infinities by their names.
template <class T>
void AppendJavaScriptNumber(std::string& text, T value) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) {
      text += "NaN";
      return;
    }
    if (std::isinf(value)) {
      text += value < 0 ? "-Infinity" : "Infinity";
      return;
    }
  }
  // The longest shortest form of a double, such as -2.2250738585072014e-308, has 24 characters, so
  // it fits the buffer.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  text.append(buffer.data(), result.ptr);
}

}  // namespace

namespace {

/// Letters, digits, "_" and "$", not starting with a digit (ASCII only).
bool IsPlainIdentifier(const std::string& key) {
  // "_id$" is plain; "1st", "a-b" and an empty key are not and get written in quotes.
  if (key.empty() || (key[0] >= '0' && key[0] <= '9')) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
  });
}

}  // namespace

// The function f with the text a"b, the number 1.5 and true gives f("a\"b",1.5,true). A map from k
// to 2 is written as {k:2}. The function name goes in as written, so a dotted name works.
std::string WebViewController::BuildJavaScriptCall(const std::string& function,
                                                   const std::vector<JsArgument>& arguments) {
  std::string text = function + "(";
  bool first = true;
  for (const auto& argument : arguments) {
    if (!first) text += ",";
    first = false;
    std::visit(
        [&text](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::string>) {
            // The JSON dump adds the quotes and escapes quotes, backslashes and control
            // characters, so a text cannot end its own literal. It throws on text that is not
            // valid UTF-8.
            text += nlohmann::json(value).dump();
          } else if constexpr (std::is_same_v<T, TextMap> || std::is_same_v<T, IntMap> ||
                               std::is_same_v<T, FloatMap>) {
            text += "{";
            bool firstEntry = true;
            for (const auto& [key, entry] : value) {
              if (!firstEntry) text += ",";
              firstEntry = false;
              // A key that is not a plain identifier is written as a string literal, so
              // that no key can end the object or the call.
              if (IsPlainIdentifier(key))
                text += key;
              else
                text += nlohmann::json(key).dump();
              text += ":";
              if constexpr (std::is_same_v<T, TextMap>) {
                text += nlohmann::json(entry).dump();
              } else {
                AppendJavaScriptNumber(text, entry);
              }
            }
            text += "}";
          } else if constexpr (std::is_same_v<T, bool>) {
            // bool needs its own branch before the numeric one, because std::to_chars does not
            // accept it.
            text += value ? "true" : "false";
          } else {
            AppendJavaScriptNumber(text, value);
          }
        },
        argument);
  }
  return text + ")";
}

void WebViewController::CallJavaScript(const std::string& function, const std::vector<JsArgument>& arguments) {
  auto view = webView_.lock();
  if (!view) return;
  view->EvaluateJavaScript(BuildJavaScriptCall(function, arguments), {});
}

// Without a view nothing is run and onComplete is not called.
void WebViewController::CallJavaScript(const std::string& function, JsCompletion onComplete,
                                       const std::vector<JsArgument>& arguments) {
  auto view = webView_.lock();
  if (!view) return;
  view->EvaluateJavaScript(BuildJavaScriptCall(function, arguments), std::move(onComplete));
}

// Judges the page by the address the view reports now. The whole host must match without regard to
// case: with "a.test" in the list, "https" on A.TEST passes, while sub.a.test does not. Plain
// "http" passes only for a loopback host that is itself in the list.
bool WebViewController::IsTrustedPage() const {
  auto view = webView_.lock();
  if (!view) return false;
  const auto parts = plat::ParseAbsoluteUrl(view->url());
  if (!parts) return false;
  const std::string host = Lower(parts->host);
  for (const auto& trusted : trustedHosts_) {
    if (Lower(trusted) != host) continue;
    if (parts->scheme == "https") return true;
    if (parts->scheme == "http" && IsLoopback(host)) return true;
  }
  return false;
}

// The page is judged at the moment of the call; false tells the caller that nothing was sent.
bool WebViewController::CallJavaScriptOnTrustedPage(const std::string& function,
                                                    const std::vector<JsArgument>& arguments) {
  if (!IsTrustedPage()) return false;
  CallJavaScript(function, arguments);
  return true;
}

// Only starts the capture; the result arrives later in OnSnapshotFinished.
void WebViewController::CaptureSnapshot() {
  if (auto view = webView_.lock()) view->CaptureSnapshot(fileName);
}

void WebViewController::OnSnapshotFinished(std::int64_t errorCode, const std::string& path) {
  // On an error the view stays as it is and an earlier snapshot is kept.
  if (errorCode != 0) {
    if (OnCaptureSnapshotError) OnCaptureSnapshotError(errorCode);
    return;
  }
  auto view = webView_.lock();
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // At least 1 in each direction, for an empty frame or a view that is gone.
  const int width = view ? std::max(1, static_cast<int>(view->frame().width)) : 1;
  const int height = view ? std::max(1, static_cast<int>(view->frame().height)) : 1;
  auto texture = plat::MakeObject<plat::Texture2D>(width, height);
  (void)texture->LoadImage(bytes);
  snapshot_ = texture;
  if (auto* own = image()) {
    own->set_spriteName(fileName);
    own->set_enabled(true);
  }
  // Hidden only after the image has been enabled, so the picture is in place when the view goes.
  Hide();
  if (OnCaptureSnapshotFinished) OnCaptureSnapshotFinished();
}

void WebViewController::SetAllowAutoPlay(bool value) {
  if (auto view = webView_.lock()) view->SetAllowAutoPlay(value);
}

void WebViewController::SetAllowInlinePlay(bool value) {
  if (auto view = webView_.lock()) view->SetAllowInlinePlay(value);
}

// Cookies belong to no single view, so this works without one. The handler runs before the call
// returns.
void WebViewController::SetCookie(const std::string& url, const std::string& cookie,
                                  const std::function<void()>& handler) {
  WebView::SetCookie(url, cookie);
  if (handler) handler();
}

// Notices close together collapse into one. If calls take versions 5 and 6 within the delay, the
// first wakes, sees 6 and stops, and only the second tells the owner.
void WebViewController::ScheduleNavigationNotify() {
  if (!webView_.lock() || !isActiveAndEnabled()) return;
  const std::int32_t version = ++navigationStateNotifyVersion_;
  tasks_.Start(
      [](plat::CancellationToken scope, WebViewController* self, std::int32_t version,
         plat::CancellationToken destroyed) -> plat::Task<> {
        // The scope ends with the component (OnDestroy), so `self` is alive at every resumption.
        auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, destroyed});
        try {
          // Two frames and then the end of the frame's updates pass before the owner hears of the
          // change. Destruction during either wait throws and is caught below.
          co_await plat::DelayFrame(2, plat::PlayerLoopTiming::Update, linked.Token());
          co_await plat::Yield(plat::PlayerLoopTiming::PostLateUpdate, linked.Token());
        } catch (const plat::OperationCanceledException&) {
          co_return;  // destruction cancels silently
        }
        // Checked again after the waits: a newer notice or Close may have replaced this one, or
        // the view may be gone.
        if (version != self->navigationStateNotifyVersion_ || !self->webView_.lock()) co_return;
        if (self->OnNavigationStateChanged) self->OnNavigationStateChanged();
      },
      this, version, GetCancellationTokenOnDestroy());
}

void WebViewController::OnMessageReceived(const WebView::Message& message) {
  const bool own = EqualsIgnoreCase(message.scheme, WebView::DefaultScheme);
  if (own && EqualsIgnoreCase(message.path, "OpenURL")) {
    const std::string* url = Find(message, "url");
    if (url != nullptr && !IsBlank(*url) && StartsWithIgnoreCase(*url, "https://")) {
      plat::Application::OpenURL(*url);
      return;
    }
  }
  if (own && EqualsIgnoreCase(message.path, "share") && !message.args.empty()) {
    const std::string* text = Find(message, "text");
    if (text != nullptr && !text->empty()) {
      plat::native::SharePlugin::Share(*text, "", "", "");
      return;
    }
  }
  ObjectFuncMapper::Args args;
  // For a repeated key the last value reaches the mapper, whereas Find takes the first.
  for (const auto& [key, value] : message.args) args.insert_or_assign(key, value);
  objectFuncMapper_.Call(message.path, args);
}

void WebViewController::OnPageErrorReceived(std::int64_t, const std::string&) {
  if (!webView_.lock() || SuppressOnLoadingErrorRetry) return;
  tasks_.Start(
      [](plat::CancellationToken scope, WebViewController* self, plat::CancellationToken destroyed) -> plat::Task<> {
        // The scope ends with the component (OnDestroy), so `self` is alive at every resumption.
        if (self->isRetrying_) co_return;
        self->isRetrying_ = true;
        // Clears the flag on each way out, including an exception. Once the scope is cancelled the
        // component is going away, so self is no longer touched.
        struct Clear {
          WebViewController* self;
          plat::CancellationToken scope;
          ~Clear() {
            if (!scope.IsCancellationRequested()) self->isRetrying_ = false;
          }
        } clear{self, scope};
        if (!self->webView_.lock()) co_return;
        // Keeps the overlay up during the wait. The level is given back by EndLoad or taken by the
        // forced close after a successful open.
        self->OpenLoading();
        auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, destroyed});
        // Counted from 0 with a maximum of 3, errors one to three each lead to a retry and the
        // fourth goes to the dialog.
        if (self->retryCount_ < self->retryMaxCount_) {
          ++self->retryCount_;
          // The owner ending the view (Close, DeleteWebView, RecreateWebView) ends the wait
          // too: the retry was for that view, and must not replace what came after it.
          auto wait =
              plat::CancellationTokenSource::CreateLinkedTokenSource({linked.Token(), self->retryWait_.Token()});
          try {
            co_await plat::Delay(static_cast<double>(self->retryIntervalSec_), plat::DelayType::DeltaTime,
                                 plat::PlayerLoopTiming::Update, wait.Token());
          } catch (const plat::OperationCanceledException&) {
            co_return;
          }
          self->ReTry();
          co_return;
        }
        // The overlay is closed before the question, so that it does not lie over the dialog.
        self->CloseLoadingForced();
        // An owner's ConfirmNetworkError replaces the standard dialog and must answer with the
        // same values, the hashes of "Decision" and "Cancel"; any other answer does nothing.
        plat::Task<std::int64_t> ask = self->ConfirmNetworkError
                                           ? self->ConfirmNetworkError(linked.Token())
                                           : KivUI::OpenConfirmDialogAsync("NetWorkError", "", linked.Token());
        const std::int64_t result = co_await ask;
        // The component may have been destroyed while the dialog was open, so this comes before
        // self is used again.
        if (scope.IsCancellationRequested()) co_return;
        if (result == Kiv::H("Decision")) {
          // The user's consent grants a full new set of automatic retries.
          self->retryCount_ = 0;
          self->ReTry();
        } else if (result == Kiv::H("Cancel")) {
          try {
            KivEvent::OnError("F0023", "WebViewController", "", "http network error.", true,
                              "WebViewController.OnPageErrorReceived");
          } catch (const KivException&) {
            // OnError ends the operation by throwing; the error event has gone out.
          }
        }
      },
      this, GetCancellationTokenOnDestroy());
}

}  // namespace kiv
