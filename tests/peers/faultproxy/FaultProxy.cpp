#include "tests/peers/faultproxy/FaultProxy.h"

#include <poll.h>
#include <sys/socket.h>

#include <cctype>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <stdexcept>
#include <thread>

#include <httplib.h>

#include "tests/peers/faultproxy/FaultSchedule.h"
#include "tests/peers/faultproxy/RequestLabel.h"
#include "tests/peers/net/ConnectionReset.h"

namespace kiv::test {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Headers of one connection, not of the message, and those the server adds to what it
// read (the peer's and its own address): not passed on.
bool IsHopHeader(const std::string& name) {
  static constexpr std::string_view kHop[] = {"host",       "content-length", "transfer-encoding", "connection",
                                              "keep-alive", "accept-encoding", "proxy-connection", "te",
                                              "upgrade",    "remote_addr",     "remote_port",      "local_addr",
                                              "local_port"};
  for (const std::string_view hop : kHop)
    if (SameName(name, hop)) return true;
  return false;
}

}  // namespace

struct FaultProxy::Impl {
  FaultProxyOptions options;
  std::function<void(const std::string&)> log;
  httplib::Server server;
  int port = 0;
  std::thread thread;

  mutable std::mutex mutex;
  std::condition_variable cv;
  FaultSchedule schedule;
  std::vector<FaultRecord> faults;
  std::uint64_t requests = 0;
  int games = 0;
  bool armed = true;
  bool stopping = false;
  std::mutex logMutex;

  Impl(FaultProxyOptions o, std::function<void(const std::string&)> l)
      : options(std::move(o)), log(std::move(l)), schedule(options.seed, options.rates), armed(options.armed) {}

  void Log(const std::string& line) {
    if (!log) return;
    std::lock_guard lock(logMutex);
    log(line);
  }

  // Waits `limit`, or less when the proxy stops; true when it stopped.
  bool WaitOrStop(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, limit, [this] { return stopping; });
  }

  // Waits until the client closes its side of the connection, the limit passes or the
  // proxy stops.
  void WaitForClientToGiveUp(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + options.silenceLimit;
    while (std::chrono::steady_clock::now() < deadline) {
      {
        std::lock_guard lock(mutex);
        if (stopping) return;
      }
      if (fd < 0) {
        WaitOrStop(std::chrono::milliseconds(50));
        continue;
      }
      pollfd p{fd, static_cast<short>(POLLIN | POLLRDHUP), 0};
      if (::poll(&p, 1, 50) > 0) {
        if ((p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) return;
        char byte = 0;
        if ((p.revents & POLLIN) != 0 && ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) return;
      }
    }
  }

  void Handle(const httplib::Request& req, httplib::Response& res) {
    const std::string label = RequestLabel(req.body);
    FaultDraw draw;
    std::uint64_t number = 0;
    {
      std::lock_guard lock(mutex);
      number = ++requests;
      const FaultDraw drawn = schedule.Next();
      if (label == options.gameField) ++games;
      if (armed && (options.quietGames == 0 || games > options.quietGames)) draw = drawn;
      if (draw.kind != FaultKind::None) faults.push_back(FaultRecord{number, draw.kind, draw.status, label});
    }
    if (draw.kind != FaultKind::None) {
      std::string line = "fault #" + std::to_string(number) + " " + std::string(FaultKindName(draw.kind));
      if (draw.status != 0) line += " " + std::to_string(draw.status);
      Log(line + " " + label);
    }

    switch (draw.kind) {
      case FaultKind::ResetBeforeForwarding:
        Reset(req);
        return;
      case FaultKind::ErrorStatus:
        res.status = draw.status;
        return;
      case FaultKind::Silence:
        WaitForClientToGiveUp(plat::test::FindConnectionSocket(port, req.remote_port));
        Reset(req);
        return;
      default:
        break;
    }

    httplib::Client client(options.upstreamHost, options.upstreamPort);
    client.set_read_timeout(static_cast<time_t>(options.upstreamTimeout.count()));
    client.set_write_timeout(static_cast<time_t>(options.upstreamTimeout.count()));
    client.set_decompress(false);
    client.set_url_encode(false);
    client.set_keep_alive(false);
    httplib::Request forward;
    forward.method = req.method;
    forward.path = req.target.empty() ? req.path : req.target;
    for (const auto& [name, value] : req.headers)
      if (!IsHopHeader(name)) forward.headers.emplace(name, value);
    forward.headers.emplace("Accept-Encoding", "identity");  // bodies pass as they are
    forward.body = req.body;
    const auto answer = client.send(forward);
    if (!answer) {
      Log("forward #" + std::to_string(number) + " failed: " + httplib::to_string(answer.error()) + " " + label);
      res.status = 502;
      return;
    }

    if (draw.kind == FaultKind::ResetAfterReply) {
      Reset(req);
      return;
    }
    if (draw.kind == FaultKind::Hold && WaitOrStop(options.hold)) {
      Reset(req);
      return;
    }
    res.status = answer->status;
    for (const auto& [name, value] : answer->headers)
      if (!IsHopHeader(name)) res.headers.emplace(name, value);
    res.body = answer->body;
  }

  void Reset(const httplib::Request& req) const {
    const int fd = plat::test::FindConnectionSocket(port, req.remote_port);
    if (fd >= 0) plat::test::ResetConnection(fd);
  }
};

FaultProxy::FaultProxy(FaultProxyOptions options, std::function<void(const std::string&)> log)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(log))) {
  Impl* impl = impl_.get();
  impl->server.set_tcp_nodelay(true);
  const auto handle = [impl](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res); };
  impl->server.Get(".*", handle);
  impl->server.Post(".*", handle);
  impl->server.Put(".*", handle);
  impl->server.Patch(".*", handle);
  impl->server.Delete(".*", handle);
  impl->server.Options(".*", handle);
  impl->port = impl->options.port == 0
                   ? impl->server.bind_to_any_port("127.0.0.1")
                   : (impl->server.bind_to_port("127.0.0.1", impl->options.port) ? impl->options.port : -1);
  if (impl->port <= 0) throw std::runtime_error("the fault proxy could not listen");
  impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
  while (!impl->server.is_running()) std::this_thread::yield();
}

FaultProxy::~FaultProxy() { Stop(); }

void FaultProxy::Stop() {
  if (!impl_ || !impl_->thread.joinable()) return;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->cv.notify_all();
  impl_->server.stop();
  impl_->thread.join();
}

int FaultProxy::Port() const { return impl_->port; }

std::string FaultProxy::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

void FaultProxy::SetArmed(bool armed) {
  std::lock_guard lock(impl_->mutex);
  impl_->armed = armed;
}

std::vector<FaultRecord> FaultProxy::Faults() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->faults;
}

std::uint64_t FaultProxy::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

int FaultProxy::Games() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->games;
}

}  // namespace kiv::test
