#pragma once
// WebView: the stand-in for the platform's in-app web-view component, laid over a frame
// of the screen. Headless nothing is drawn, but loads are real: Load fetches the address
// over HTTP(S) (platform/net: TLS always verified) with the header fields set on the
// view (those loads its header filter accepts), and the view raises, on the main thread,
//   - page finished (HTTP status, address) when a response arrived (any status),
//   - loading error (code, message) when none did (refused, reset, TLS failure, time-out;
//     a missing local file),
//   - message received for a navigation to the default scheme or a registered one
//     (scheme://path?k=v&...,
//     arguments URL-decoded, in their order), which tests make with Navigate,
//   - should close, when tests call RequestClose,
//   - snapshot finished (error code, file path) after CaptureSnapshot, which writes a
//     white PNG of the frame's size (or fails with a code a test sets).
// JavaScript is not run: EvaluateJavaScript records the call text and answers its
// completion on a later frame with a result code and data (by default "0" and "").
// The records of the loads and the scripts keep the newest CallLogLimit (CallLog.h); the
// page history, which back and forward walk, is kept whole.
//
// Main thread. The component's work ends when it is destroyed.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/async/TaskScope.h"
#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace plat {
class RectTransform;
}

namespace plat::native {

/// An event with several handlers, each removable by the id Add gave.
template <class... Args>
class WebViewEvent {
 public:
  using Handler = std::function<void(Args...)>;
  int Add(Handler handler) {
    handlers_.emplace_back(++last_, std::move(handler));
    return last_;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  void Raise(Args... args) {
    const auto copy = handlers_;  // a handler may remove itself
    for (const auto& [id, handler] : copy) {
      if (std::any_of(handlers_.begin(), handlers_.end(), [id = id](const auto& e) { return e.first == id; }))
        handler(args...);
    }
  }
  [[nodiscard]] bool empty() const noexcept { return handlers_.empty(); }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int last_ = 0;
};

class WebView : public Behaviour {
 public:
  /// The scheme on which the component's own messages (open a link, share) arrive.
  static constexpr std::string_view DefaultScheme = "kivwebview";

  struct Message {
    std::string scheme;
    std::string path;
    /// The arguments in the order the address carries them, URL-decoded.
    std::vector<std::pair<std::string, std::string>> args;
    std::string rawMessage;
  };
  /// The interactive extras of the native view (all on when it is made).
  struct Extras {
    bool toolbarShown = true;
    bool toolbarNavigationButtons = true;
    bool userResizing = true;
    bool dragInteraction = true;
    bool httpAuthPopup = true;
    bool backButton = true;
    bool horizontalScrollBar = true;
    bool verticalScrollBar = true;
    bool loadingSpinner = true;
    bool bouncing = true;
    friend bool operator==(const Extras&, const Extras&) = default;
  };
  /// One load as it was asked for.
  struct LoadRecord {
    std::string url;   ///< empty for an HTML text
    std::string html;  ///< the HTML text of LoadHTMLString
    std::map<std::string, std::string> headers;  ///< the header fields the load carried
  };

  WebView() = default;

  // --- events -----------------------------------------------------------------------------
  WebViewEvent<const Message&> OnMessageReceived;
  WebViewEvent<std::int64_t, const std::string&> OnPageFinished;
  WebViewEvent<std::int64_t, const std::string&> OnLoadingErrorReceived;
  /// Asked when the platform wants to close the view; its answer says whether it may.
  std::function<bool()> OnShouldClose;
  WebViewEvent<std::int64_t, const std::string&> OnCaptureSnapshotFinished;

  // --- set-up -------------------------------------------------------------------------------
  void AddUrlScheme(const std::string& scheme);
  [[nodiscard]] const std::vector<std::string>& urlSchemes() const noexcept { return schemes_; }
  /// Sets a header field sent with every later request; an empty value removes it.
  void SetHeaderField(const std::string& key, const std::string& value);
  [[nodiscard]] const std::map<std::string, std::string>& headerFields() const noexcept { return headers_; }
  /// Limits the header fields to the loads whose address `filter` accepts (the first load,
  /// a followed link, back, forward and reload alike); without a filter every load
  /// carries them.
  void set_headerFilter(std::function<bool(const std::string& url)> filter) { headerFilter_ = std::move(filter); }
  [[nodiscard]] Extras& extras() noexcept { return extras_; }
  [[nodiscard]] const Extras& extras() const noexcept { return extras_; }
  void set_frame(const ScreenRect& frame) noexcept { frame_ = frame; }
  [[nodiscard]] const ScreenRect& frame() const noexcept { return frame_; }
  void set_referenceRectTransform(std::weak_ptr<RectTransform> rect) { reference_ = std::move(rect); }
  [[nodiscard]] std::shared_ptr<RectTransform> referenceRectTransform() const { return reference_.lock(); }
  void SetAllowAutoPlay(bool value) noexcept { allowAutoPlay_ = value; }
  void SetAllowInlinePlay(bool value) noexcept { allowInlinePlay_ = value; }
  [[nodiscard]] bool allowAutoPlay() const noexcept { return allowAutoPlay_; }
  [[nodiscard]] bool allowInlinePlay() const noexcept { return allowInlinePlay_; }
  /// The process-wide cookie store.
  static void SetCookie(const std::string& url, const std::string& cookie);
  [[nodiscard]] static std::vector<std::pair<std::string, std::string>> Cookies();
  static void ClearCookies();

  // --- loading and navigation ---------------------------------------------------------------------
  void Load(const std::string& url);
  void LoadHTMLString(const std::string& html, const std::string& baseUrl);
  void Reload();
  [[nodiscard]] bool CanGoBack() const noexcept { return index_ > 0; }
  [[nodiscard]] bool CanGoForward() const noexcept { return index_ + 1 < static_cast<int>(history_.size()); }
  void GoBack();
  void GoForward();
  /// The address of the page shown (empty before the first finished load and for HTML).
  [[nodiscard]] const std::string& url() const noexcept { return url_; }
  /// The loads asked for (the newest CallLogLimit), oldest first.
  [[nodiscard]] const std::deque<LoadRecord>& loads() const noexcept { return loads_; }

  // --- showing ------------------------------------------------------------------------------------
  /// Shows the view (with a fade of `duration` seconds of game time when `fade`); the
  /// completion runs when it has been shown.
  void Show(bool fade, bool edgeSlide, float duration, std::function<void()> completion);
  [[nodiscard]] bool shown() const noexcept { return shown_; }

  // --- page script --------------------------------------------------------------------------------
  void EvaluateJavaScript(const std::string& script,
                          std::function<void(const std::string& resultCode, const std::string& data)> completion);
  /// The scripts evaluated (the newest CallLogLimit), oldest first.
  [[nodiscard]] const std::deque<std::string>& evaluatedScripts() const noexcept { return scripts_; }
  void set_javaScriptResult(std::string resultCode, std::string data);

  // --- snapshots ---------------------------------------------------------------------------------
  /// Captures the view into `fileName` in the temporary cache folder.
  void CaptureSnapshot(const std::string& fileName);
  /// The error code the next captures report (0: success).
  void set_snapshotErrorCode(std::int64_t code) noexcept { snapshotError_ = code; }

  // --- the page's side (tests) ----------------------------------------------------------------
  /// The page navigates to `url`: a registered scheme becomes a message on a later
  /// frame; anything else is loaded.
  void Navigate(const std::string& url);
  /// The platform asks to close the view; answers what OnShouldClose said (true without it).
  bool RequestClose();
  /// Parses scheme://path?k=v&... into a message (arguments URL-decoded).
  [[nodiscard]] static Message ParseMessage(const std::string& url);

 protected:
  void OnDestroy() override;

 private:
  void StartLoad(std::string url, bool pushHistory);
  void FinishLater(std::int64_t status, std::string url, bool pushHistory);

  std::vector<std::string> schemes_;
  std::map<std::string, std::string> headers_;
  std::function<bool(const std::string&)> headerFilter_;
  Extras extras_;
  ScreenRect frame_;
  std::weak_ptr<RectTransform> reference_;
  bool allowAutoPlay_ = false;
  bool allowInlinePlay_ = false;
  std::deque<LoadRecord> loads_;  // the newest CallLogLimit
  std::vector<std::string> history_;
  int index_ = -1;
  std::string url_;
  bool shown_ = false;
  std::deque<std::string> scripts_;  // the newest CallLogLimit
  std::string jsCode_ = "0";
  std::string jsData_;
  std::int64_t snapshotError_ = 0;
  TaskScope tasks_;
};

}  // namespace plat::native
