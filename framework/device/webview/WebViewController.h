#pragma once
// WebViewController: the scene component that shows pages of the game's web site inside
// the app. It owns one platform web view (plat::native::WebView, on a scene object
// "MarketWebView" under the root it is given), lays it over its own rectangle, loads an
// address or an HTML text behind the loading overlay and shows the view once the page has
// finished, puts the owner's header fields on every new view, turns the page's messages
// (scheme://name?key=value&...) into calls of marked methods of registered objects,
// calls the page's JavaScript, retries failed loads, can replace the live view by a
// still snapshot, and reports changes of the back and forward state.
//
// Messages, by the first rule that applies: "OpenURL" on the component's default scheme
// opens an https "url" in the device's browser; "share" on it hands a non-empty "text"
// to the share sheet; anything else is ObjectFuncMapper::Call(path, arguments).
//
// Load errors: up to "HttpRetryMaxCount" (3) retries, "HttpRetryIntervalSec" (10) seconds
// of game time apart, behind the loading overlay; then the "NetWorkError" confirmation:
// Decision starts counting again and retries, Cancel reports "F0023" with the return to
// the title. A successful load does not reset the count.
//
// The loading overlay: each load and each retry wait raises it one level. The component
// counts the levels it raised (only those the provider counted) and has not given back.
// A finished load's show and the last retry's question close the overlay forced, which
// gives back every level. Close, DeleteWebView, RecreateWebView and the component's
// destruction give back exactly the levels it still holds, with unforced closes, so a
// level another owner holds stays; they also end a retry wait, whose view is gone. The
// retry's own re-creation keeps them: its new load's success closes them.
//
// The page's access token: the page is sent the player's token only through
// CallJavaScriptOnTrustedPage, which evaluates nothing unless the page shown was served
// over https from a trusted host (by default the host of config "MarketServerUrl"), or
// from a trusted host that is the loopback address (a local test server).
//
// Main thread. The component's work ends when it is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <tsl/ordered_map.h>

#include "framework/core/util/ObjectFuncMapper.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/TaskScope.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/native/WebView.h"

namespace plat {
class Image;
class Texture2D;
}  // namespace plat

namespace kiv {

class WebViewController final : public plat::Cloneable<WebViewController> {
 public:
  static constexpr std::int32_t DefaultRetryMaxCount = 3;
  static constexpr std::int32_t DefaultRetryIntervalSec = 10;
  static constexpr const char* WebViewObjectName = "MarketWebView";

  using HeaderSetter = std::function<void(plat::native::WebView&)>;
  using TextMap = tsl::ordered_map<std::string, std::string>;
  using IntMap = tsl::ordered_map<std::string, std::int64_t>;
  using FloatMap = tsl::ordered_map<std::string, float>;
  /// One argument of a JavaScript call, written by its kind.
  using JsArgument = std::variant<std::string, TextMap, IntMap, FloatMap, std::int64_t, double, bool>;
  using JsCompletion = std::function<void(const std::string& resultCode, const std::string& data)>;

  WebViewController() = default;
  /// A copy has no web view, registrations or retry state of its own yet.
  WebViewController(const WebViewController& other) : Cloneable(other), fileName(other.fileName) {}

  /// The snapshot's file name.
  std::string fileName = "Snapshot.png";

  std::function<void()> OnHideAction;
  std::function<void()> OnShowAction;
  std::function<void()> OnShouldClose;
  std::function<void()> OnCaptureSnapshotFinished;
  std::function<void(std::int64_t)> OnCaptureSnapshotError;
  std::function<void()> OnNavigationStateChanged;
  /// Load errors are ignored while true.
  bool SuppressOnLoadingErrorRetry = false;
  /// Asks the player after the last retry; empty: KivUI's "NetWorkError" confirmation.
  /// Answers Kiv::H("Decision"), Kiv::H("Cancel") or anything else.
  std::function<plat::Task<std::int64_t>(plat::CancellationToken)> ConfirmNetworkError;

  // --- set-up ------------------------------------------------------------------------------
  void Initialize(const std::vector<std::shared_ptr<IObjectFuncMapperTarget>>& objects, std::string urlScheme,
                  std::weak_ptr<plat::Transform> root, HeaderSetter setHttpHeader);
  /// Hosts whose pages may receive the player's token (replacing the default).
  void SetTrustedHosts(std::vector<std::string> hosts) { trustedHosts_ = std::move(hosts); }

  // --- loading ---------------------------------------------------------------------------------
  void Open(const std::string& url);
  void OpenFromText(const std::string& html);
  /// The file URL of `path` in the streaming-assets folder.
  [[nodiscard]] static std::string GetLocalHtmlUrl(const std::string& path);
  void Show();
  void Hide();
  void Close();
  void ReLoad();
  void ReTry();
  void RecreateWebView();
  void DeleteWebView();
  void OnBack();
  void OnForward();
  [[nodiscard]] bool CanGoBack() const;
  [[nodiscard]] bool CanGoForward() const;

  // --- the page's script ------------------------------------------------------------------------
  void CallJavaScript(const std::string& function, const std::vector<JsArgument>& arguments = {});
  void CallJavaScript(const std::string& function, JsCompletion onComplete, const std::vector<JsArgument>& arguments);
  /// Calls the page only when IsTrustedPage(); true when it did.
  bool CallJavaScriptOnTrustedPage(const std::string& function, const std::vector<JsArgument>& arguments);
  [[nodiscard]] bool IsTrustedPage() const;
  /// The call text: function(arg,arg,...), each argument a JavaScript literal: texts as
  /// JSON string literals, true and false, numbers in their shortest invariant form (NaN
  /// and Infinity by name), maps as {key:value,...}: a key that is a plain identifier
  /// bare, any other as a JSON string literal.
  [[nodiscard]] static std::string BuildJavaScriptCall(const std::string& function,
                                                       const std::vector<JsArgument>& arguments);

  // --- snapshots and settings -------------------------------------------------------------------
  void CaptureSnapshot();
  void CancelPendingNavigationStateChangedNotify() { ++navigationStateNotifyVersion_; }
  void SetAllowAutoPlay(bool value);
  void SetAllowInlinePlay(bool value);
  static void SetCookie(const std::string& url, const std::string& cookie, const std::function<void()>& handler);
  /// Turns the view's interactive extras on or off together.
  static void SetWebViewSetting(plat::native::WebView& view, bool enable);

  // --- state ------------------------------------------------------------------------------------
  [[nodiscard]] std::shared_ptr<plat::native::WebView> webView() const { return webView_.lock(); }
  [[nodiscard]] ObjectFuncMapper& objectFuncMapper() noexcept { return objectFuncMapper_; }
  [[nodiscard]] std::int32_t retryCount() const noexcept { return retryCount_; }
  [[nodiscard]] std::int32_t retryMaxCount() const noexcept { return retryMaxCount_; }
  [[nodiscard]] std::int32_t retryIntervalSec() const noexcept { return retryIntervalSec_; }
  [[nodiscard]] bool isRetrying() const noexcept { return isRetrying_; }
  /// The address of the last Open, as it was given (a bare file name stays bare).
  [[nodiscard]] const std::string& retryUrl() const noexcept { return retryUrl_; }
  /// The snapshot shown in the image, while one is.
  [[nodiscard]] std::shared_ptr<plat::Texture2D> snapshotTexture() const { return snapshot_; }

  /// Handles one message of the page (the view's message event).
  void OnMessageReceived(const plat::native::WebView::Message& message);
  /// Handles a load error (the view's loading-error event).
  void OnPageErrorReceived(std::int64_t errorCode, const std::string& errorMessage);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CreateWebView();
  void DestroyWebView();
  void OnOpenSuccess();
  void ScheduleNavigationNotify();
  /// Raises the loading overlay one level; held when the provider counted it.
  void OpenLoading();
  /// Closes the overlay forced: every level, this component's among them, is given back.
  void CloseLoadingForced();
  /// Gives back the levels still held, one unforced close each.
  void ReleaseLoading();
  /// What ends the view early: the held levels go back and a retry wait for it ends.
  void EndLoad();
  void OnSnapshotFinished(std::int64_t errorCode, const std::string& path);
  [[nodiscard]] plat::Image* image() const;

  std::weak_ptr<plat::native::WebView> webView_;
  ObjectFuncMapper objectFuncMapper_;
  std::int32_t navigationStateNotifyVersion_ = 0;
  std::int32_t retryMaxCount_ = DefaultRetryMaxCount;
  std::int32_t retryIntervalSec_ = DefaultRetryIntervalSec;
  std::int32_t retryCount_ = 0;
  std::string retryUrl_;
  std::string urlScheme_;
  HeaderSetter setHttpHeader_;
  std::weak_ptr<plat::Transform> webViewRoot_;
  bool isRetrying_ = false;
  std::int32_t heldLoadingLevels_ = 0;
  /// Cancelled when the view a retry waits for is ended by its owner.
  plat::CancellationTokenSource retryWait_;
  int openSuccessHandler_ = 0;
  std::vector<std::string> trustedHosts_;
  std::shared_ptr<plat::Texture2D> snapshot_;
  plat::TaskScope tasks_;
};

}  // namespace kiv
