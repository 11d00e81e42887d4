// An idle frame with an open web view: the chat page as the home page's chat overlay embeds
// it (the overlay, the page's scene object with its web-view controller and view), its web
// view open on a site of a loopback server in this process and loaded, the site's token
// handed over, then nothing happening; a frame is the engine's step and the view updater's
// pass. Against the same frame of the same engine without the chat (aim: no heap
// allocation per frame in either, counted as every operator new).

#include <benchmark/benchmark.h>

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "bench/support/RatioReporter.h"
#include "framework/device/webview/WebViewController.h"
#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewUpdater.h"
#include "game/home/chat/UIHomeChatOverlay.h"
#include "game/pages/chat/UIChat.h"
#include "game/pages/chat/UIChatOverlayPage.h"
#include "platform/engine/Engine.h"
#include "platform/native/WebView.h"

namespace {
std::atomic<std::int64_t> g_chatWebViewBenchAllocations{0};

// Out of line, so that the compiler does not pair the replaced operator new with free().
[[gnu::noinline]] void* ChatWebViewBenchAllocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void ChatWebViewBenchRelease(void* p) noexcept { std::free(p); }
}  // namespace

// Every heap allocation through operator new is counted.
void* operator new(std::size_t size) {
  g_chatWebViewBenchAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = ChatWebViewBenchAllocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { ChatWebViewBenchRelease(p); }
void operator delete(void* p, std::size_t) noexcept { ChatWebViewBenchRelease(p); }

namespace {

using namespace nerolu;

/// A loopback site for the web view: one page, on a port of its own.
struct ChatBenchSite {
  httplib::Server server;
  int port = 0;
  std::thread thread;

  ChatBenchSite() {
    server.Get("/chat", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body>chat</body></html>", "text/html");
    });
    port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("the loopback site did not bind");
    // The socket listens from the bind on: a load before the thread accepts waits in its queue.
    thread = std::thread([this] { server.listen_after_bind(); });
  }
  ~ChatBenchSite() {
    server.stop();
    thread.join();
  }
  [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/chat"; }
};

/// The engine and the view updater, with or without the chat open on the site.
struct ChatWebViewScene {
  plat::Engine engine;
  std::shared_ptr<kiv::ViewUpdater> updater = std::make_shared<kiv::ViewUpdater>();
  std::unique_ptr<kiv::KivView> viewFacade = std::make_unique<kiv::KivView>(updater);
  std::unique_ptr<ChatBenchSite> site;
  std::shared_ptr<UIHomeChatOverlay> overlay;
  std::shared_ptr<UIChatOverlayPage> chat;

  explicit ChatWebViewScene(bool withChat) {
    if (!withChat) return;
    site = std::make_unique<ChatBenchSite>();
    UIHomeChatOverlay::Hooks hooks;
    hooks.openPlainWebView = [](const std::string&) {};
    hooks.setSharedHeaderFooterActive = [](bool) {};
    overlay = std::make_shared<UIHomeChatOverlay>(std::move(hooks), "127.0.0.1");
    chat = std::make_shared<UIChatOverlayPage>(overlay);
    overlay->SetChatPage(chat);
    const auto& page = chat->Page();
    page->AccessTokenSource = [] { return std::string("bench-token"); };
    page->ChatSiteHostSource = [] { return std::string("127.0.0.1"); };
    auto open = chat->OpenAsync(site->Url(), {});
    engine.RunUntilComplete(open, 20);
    const auto controller = page->webViewController.Get(*page);
    const auto view = controller ? controller->webView() : nullptr;
    if (!view) throw std::runtime_error("the chat opened no web view");
    const std::string url = site->Url();
    if (!engine.RunUntil([&] { return view->url() == url; }, 2000)) throw std::runtime_error("the chat site did not load");
  }
  ~ChatWebViewScene() {
    if (overlay) {
      auto end = overlay->TerminateAsync({});
      engine.RunUntilComplete(end, 20);
    }
    engine.StepFrames(2);
    chat.reset();
    overlay.reset();
    engine.StepFrames(2);
  }
  /// The chat's web view is still there, on the site, and shown.
  [[nodiscard]] bool WebViewOpen() const {
    if (!chat) return false;
    const auto& page = chat->Page();
    const auto controller = page ? page->webViewController.Get(*page) : nullptr;
    const auto view = controller ? controller->webView() : nullptr;
    return view && view->url() == site->Url() && controller->gameObject().activeInHierarchy();
  }
  void Frame() {
    engine.StepFrame();
    updater->ViewUpdate();
  }
};

void RunChatWebViewFrames(benchmark::State& state, bool withChat) {
  ChatWebViewScene scene(withChat);
  for (int i = 0; i < 30; ++i) scene.Frame();  // steady state (the token's call answered)
  if (withChat && !scene.WebViewOpen()) {
    state.SkipWithError("the chat's web view is not open");
    return;
  }
  std::int64_t frames = 0;
  const auto before = g_chatWebViewBenchAllocations.load();
  for (auto _ : state) {
    scene.Frame();
    ++frames;
  }
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(g_chatWebViewBenchAllocations.load() - before) / static_cast<double>(frames));
  if (withChat) state.counters["web_view_open_after"] = scene.WebViewOpen() ? 1 : 0;
}

void BM_ChatWebViewIdleFrame(benchmark::State& state) { RunChatWebViewFrames(state, true); }
BENCHMARK(BM_ChatWebViewIdleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_EmptyFrame(benchmark::State& state) { RunChatWebViewFrames(state, false); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kiv::bench::RatioReporter reporter(
      {{"BM_ChatWebViewIdleFrame/repeats:5", "BM_EmptyFrame/repeats:5", "idle chat web view / empty frame"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
