/*
 * Carries out the view's loads, messages, scripts and snapshots, and reports each result on a
 * later frame. Page loads pass through StartLoad: a file address is checked on disk, anything else
 * is sent as a WebRequest inside a task of the view. History and the current address change when a
 * load finishes, while back and forward move the index before loading. Work posted to the player
 * loop checks that the view is still alive; coroutine work is bound to the task scope instead.
 */
#include "platform/native/WebView.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/async/Awaitables.h"
#include "platform/async/PlayerLoop.h"
#include "platform/engine/Application.h"
#include "platform/image/ImageCodec.h"
#include "platform/native/CallLog.h"
#include "platform/net/WebRequest.h"

namespace plat::native {

namespace {

// Shared by all views, so each access takes the mutex. Entries are appended as given: setting the
// same cookie twice gives two entries.
struct CookieStore {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> cookies;
};

CookieStore& Cookie() {
  static CookieStore store;
  return store;
}

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative char values,
  // which bytes above 127 can be.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Percent-decoding of one component ("+" stays "+", as in a URL's query).
std::string Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs two characters after the percent sign. "%41" gives 4 * 16 + 1 = 65, "A"; a cut-off
    // "%4" or a non-hex "%zz" is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = Hex(text[i + 1]);
      const int lo = Hex(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

/// Runs `work` on a later frame (the component's events are raised on the main thread,
/// after the call that caused them has returned).
void Later(std::function<void()> work) { PlayerLoop::Require().Post(std::move(work)); }

}  // namespace

void WebView::AddUrlScheme(const std::string& scheme) {
  if (std::find(schemes_.begin(), schemes_.end(), scheme) == schemes_.end()) schemes_.push_back(scheme);
}

void WebView::SetHeaderField(const std::string& key, const std::string& value) {
  if (value.empty()) {
    headers_.erase(key);
  } else {
    headers_[key] = value;
  }
}

void WebView::SetCookie(const std::string& url, const std::string& cookie) {
  std::lock_guard lock(Cookie().mutex);
  Cookie().cookies.emplace_back(url, cookie);
}

std::vector<std::pair<std::string, std::string>> WebView::Cookies() {
  // Returns a copy made under the lock; a reference would let the caller read the list
  // unprotected.
  std::lock_guard lock(Cookie().mutex);
  return Cookie().cookies;
}

void WebView::ClearCookies() {
  std::lock_guard lock(Cookie().mutex);
  Cookie().cookies.clear();
}

void WebView::Load(const std::string& url) { StartLoad(url, true); }

void WebView::LoadHTMLString(const std::string& html, const std::string&) {
  // The header filter is not asked here, as there is no address to judge. The page finishes with
  // an empty address and adds no history entry, so a following Reload loads the history entry at
  // the index, not this text.
  AppendToCallLog(loads_, LoadRecord{{}, html, headers_});
  FinishLater(200, {}, false);
}

void WebView::Reload() {
  // The index is -1 until a first page has entered the history, and then there is nothing to
  // reload.
  if (index_ >= 0) StartLoad(history_[static_cast<std::size_t>(index_)], false);
}

void WebView::GoBack() {
  if (!CanGoBack()) return;
  // The index moves here and the load is started without pushing, so later entries survive for
  // GoForward. With [a, b, c] at index 2, going back loads b at index 1, and c is still ahead.
  --index_;
  StartLoad(history_[static_cast<std::size_t>(index_)], false);
}

void WebView::GoForward() {
  if (!CanGoForward()) return;
  ++index_;
  StartLoad(history_[static_cast<std::size_t>(index_)], false);
}

void WebView::StartLoad(std::string url, bool pushHistory) {
  // The filter is asked once per load and its answer serves both the record and the request, so
  // the two agree. The record is made before the outcome is known, so failed loads appear in it
  // too.
  const bool carriesHeaders = !headerFilter_ || headerFilter_(url);
  AppendToCallLog(loads_, LoadRecord{url, {}, carriesHeaders ? headers_ : std::map<std::string, std::string>{}});
  if (url.starts_with("file://")) {
    const bool exists = std::filesystem::is_regular_file(Decode(std::string_view(url).substr(7)));
    if (exists) {
      FinishLater(200, std::move(url), pushHistory);
    } else {
      Later([weak = WeakSelf(), this, url] {
        // The closure holds a raw `this`, so the weak pointer must be tested before any member is
        // touched.
        if (!plat::IsAlive(weak)) return;
        OnLoadingErrorReceived.Raise(-1100, "The requested URL was not found on this server: " + url);
      });
    }
    return;
  }
  auto request = WebRequest::Get(url);
  // Headers and time-out must be set before the task starts: the request throws on changes once it
  // has been sent.
  if (carriesHeaders) {
    for (const auto& [key, value] : headers_) request->SetRequestHeader(key, value);
  }
  request->set_timeout(30);
  tasks_.Start(
      [](CancellationToken token, WebView* self, std::shared_ptr<WebRequest> request, std::string url,
         bool pushHistory) -> Task<> {
        // The scope ends with the component (OnDestroy), so `self` is alive at every resumption.
        bool responded = true;
        try {
          co_await request->SendAsync(token);
        } catch (const WebRequestException&) {
          // SendAsync throws for every result but success. A protocol error still means that the
          // server answered, so it counts as a finished page with its status code.
          responded = request->result() == WebRequestResult::ProtocolError;
        }
        if (responded) {
          if (pushHistory) {
            // Entries ahead of the current page are dropped before the new one is added. With [a,
            // b, c] at index 0, loading d gives [a, d] and index 1; at index -1 the list is first
            // cut to nothing.
            self->history_.resize(static_cast<std::size_t>(self->index_ + 1));
            self->history_.push_back(url);
            self->index_ = static_cast<int>(self->history_.size()) - 1;
          }
          self->url_ = url;
          self->OnPageFinished.Raise(request->responseCode(), url);
        } else {
          self->OnLoadingErrorReceived.Raise(-1, request->error());
        }
      },
      this, std::move(request), std::move(url), pushHistory);
}

void WebView::FinishLater(std::int64_t status, std::string url, bool pushHistory) {
  std::weak_ptr<Object> weak = WeakSelf();
  Later([weak, this, status, url = std::move(url), pushHistory] {
    if (!plat::IsAlive(weak)) return;
    // The history is changed on the later frame, using the index as it stands then, not as it was
    // when the load was asked for.
    if (pushHistory) {
      history_.resize(static_cast<std::size_t>(index_ + 1));
      history_.push_back(url);
      index_ = static_cast<int>(history_.size()) - 1;
    }
    url_ = url;
    OnPageFinished.Raise(status, url);
  });
}

void WebView::Show(bool fade, bool, float duration, std::function<void()> completion) {
  const double seconds = fade ? duration : 0.0;
  tasks_.Start(
      [](CancellationToken token, WebView* self, double seconds, std::function<void()> completion) -> Task<> {
        // A fade of zero length takes the same path as no fade: one frame's wait, so the
        // completion does not run inside Show itself.
        if (seconds > 0) {
          co_await Delay(seconds, token);
        } else {
          co_await NextFrame(token);
        }
        // Set before the completion runs, so that a completion asking shown() gets true.
        self->shown_ = true;
        if (completion) completion();
      },
      this, seconds, std::move(completion));
}

void WebView::EvaluateJavaScript(const std::string& script,
                                 std::function<void(const std::string&, const std::string&)> completion) {
  AppendToCallLog(scripts_, script);
  if (!completion) return;
  std::weak_ptr<Object> weak = WeakSelf();
  // Code and data are copied at the time of the call; a set_javaScriptResult made before the
  // completion runs affects later calls only.
  Later([weak, completion = std::move(completion), code = jsCode_, data = jsData_] {
    if (plat::IsAlive(weak)) completion(code, data);
  });
}

void WebView::set_javaScriptResult(std::string resultCode, std::string data) {
  jsCode_ = std::move(resultCode);
  jsData_ = std::move(data);
}

void WebView::CaptureSnapshot(const std::string& fileName) {
  const auto folder = std::filesystem::path(Application::temporaryCachePath());
  const auto path = (folder / fileName).string();
  std::int64_t code = snapshotError_;
  // With an error code set by the test no file is written, but the event still carries the path it
  // would have had.
  if (code == 0) {
    // An unset or empty frame still gives a 1 x 1 image. Each pixel takes four bytes, so 320 x 200
    // needs 256000, all 255 for opaque white.
    const int width = std::max(1, static_cast<int>(frame_.width));
    const int height = std::max(1, static_cast<int>(frame_.height));
    std::vector<std::uint8_t> white(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    const auto png = EncodePng(width, height, white);
    // An ofstream does not create missing folders, so this has to come before the file is opened.
    std::filesystem::create_directories(folder);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) code = -1;
  }
  std::weak_ptr<Object> weak = WeakSelf();
  Later([weak, this, code, path] {
    if (plat::IsAlive(weak)) OnCaptureSnapshotFinished.Raise(code, path);
  });
}

void WebView::Navigate(const std::string& url) {
  Message message = ParseMessage(url);
  const bool registered = Lower(message.scheme) == DefaultScheme ||
                          std::any_of(schemes_.begin(), schemes_.end(),
                                      [&](const std::string& s) { return Lower(s) == Lower(message.scheme); });
  if (!registered) {
    Load(url);
    return;
  }
  std::weak_ptr<Object> weak = WeakSelf();
  Later([weak, this, message = std::move(message)] {
    if (plat::IsAlive(weak)) OnMessageReceived.Raise(message);
  });
}

bool WebView::RequestClose() { return OnShouldClose ? OnShouldClose() : true; }

WebView::Message WebView::ParseMessage(const std::string& url) {
  Message message;
  message.rawMessage = url;
  const auto colon = url.find("://");
  // Without "://" only rawMessage is filled in.
  if (colon == std::string::npos) return message;
  message.scheme = url.substr(0, colon);
  std::string rest = url.substr(colon + 3);
  const auto question = rest.find('?');
  std::string query;
  if (question != std::string::npos) {
    query = rest.substr(question + 1);
    rest.resize(question);
  }
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  message.path = Decode(rest);
  std::size_t start = 0;
  while (start < query.size()) {
    auto end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string_view pair(query.data() + start, end - start);
    // Skips the empty piece that a doubled "&" leaves.
    if (!pair.empty()) {
      const auto eq = pair.find('=');
      if (eq == std::string_view::npos) {
        message.args.emplace_back(Decode(pair), std::string());
      } else {
        // Only the first "=" separates, so "t=a=b" gives t the value "a=b".
        message.args.emplace_back(Decode(pair.substr(0, eq)), Decode(pair.substr(eq + 1)));
      }
    }
    // After the last pair this is one past the size, which ends the loop.
    start = end + 1;
  }
  return message;
}

// Ends the running loads and shows, whose coroutines use a raw pointer to this view.
void WebView::OnDestroy() { tasks_.Dispose(); }

}  // namespace plat::native
