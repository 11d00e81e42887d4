// A request whose kept-alive connection dies after the server read it: the server may
// have done the work and only its reply was lost. A read (GET) may go out again on a fresh
// connection; any other request goes out once, and its caller learns of the lost reply as
// a connection error, so that only the caller's own retry (which it counts and logs) sends
// it again.

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/net/WebRequest.h"
#include "tests/peers/web/NetTestPeers.h"

namespace plat {
namespace {

/// An HTTP/1.1 server on the loopback address that keeps connections alive and records
/// each request it read whole (method, body, connection). The request numbered `resetAt`
/// (from 1, over the whole run) is read whole and then answered with a reset: the work is
/// done, the reply lost. Connections are served one after the other, as a client that
/// sends one request at a time uses them.
class KeepAliveResetPeer {
 public:
  struct Seen {
    std::string method;
    std::string body;
    int connection = 0;
  };

  explicit KeepAliveResetPeer(int resetAt) : resetAt_(resetAt) {
    listenFd_ = test::ListenOnLoopback(port_, true);
    thread_ = std::thread([this] { Serve(); });
  }
  ~KeepAliveResetPeer() {
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
  }
  KeepAliveResetPeer(const KeepAliveResetPeer&) = delete;
  KeepAliveResetPeer& operator=(const KeepAliveResetPeer&) = delete;

  [[nodiscard]] std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  [[nodiscard]] std::vector<Seen> SeenRequests() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  // Waits until `fd` can be read; false once the peer stops.
  bool WaitReadable(int fd) const {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      const int n = ::poll(&p, 1, 20);
      if (n > 0) return true;
      if (n < 0) return false;
    }
    return false;
  }
  void Serve() {
    int connection = 0;
    while (WaitReadable(listenFd_)) {
      const int fd = ::accept(listenFd_, nullptr, nullptr);
      if (fd < 0) continue;
      ++connection;
      ServeConnection(fd, connection);
    }
  }
  void ServeConnection(int fd, int connection) {
    std::string buffer;
    char chunk[4096];
    for (;;) {
      std::size_t headEnd = buffer.find("\r\n\r\n");
      while (headEnd == std::string::npos) {
        if (!WaitReadable(fd)) return Close(fd, false);
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return Close(fd, false);
        buffer.append(chunk, static_cast<std::size_t>(n));
        headEnd = buffer.find("\r\n\r\n");
      }
      const std::string head = buffer.substr(0, headEnd);
      std::size_t length = 0;
      for (const char* name : {"\r\nContent-Length:", "\r\ncontent-length:"})
        if (const auto at = head.find(name); at != std::string::npos) length = std::stoul(head.substr(at + 17));
      while (buffer.size() < headEnd + 4 + length) {
        if (!WaitReadable(fd)) return Close(fd, false);
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return Close(fd, false);
        buffer.append(chunk, static_cast<std::size_t>(n));
      }
      int number = 0;
      {
        std::lock_guard lock(mutex_);
        seen_.push_back(Seen{head.substr(0, head.find(' ')), buffer.substr(headEnd + 4, length), connection});
        number = static_cast<int>(seen_.size());
      }
      buffer.erase(0, headEnd + 4 + length);
      if (number == resetAt_) return Close(fd, true);
      const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok";
      if (::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(reply.size()))
        return Close(fd, false);
    }
  }
  static void Close(int fd, bool reset) {
    if (reset) {
      const linger abortive{1, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    }
    ::close(fd);
  }

  int resetAt_;
  int port_ = 0;
  int listenFd_ = -1;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<Seen> seen_;
  std::thread thread_;
};

struct ResendCase {
  const char* name;
  std::string method;  // of the second request, the one whose reply is lost
  bool sentAgain;      // on a fresh connection, to success
};

void PrintTo(const ResendCase& c, std::ostream* os) { *os << c.name; }

class WebRequestResend : public ::testing::TestWithParam<ResendCase> {
 protected:
  void Complete(const std::shared_ptr<WebRequest>& request) {
    request->SendWebRequest();
    ASSERT_TRUE(engine_->RunUntil([&] { return request->isDone(); }, 10)) << request->url();
  }

  KeepAliveResetPeer peer_{2};
  std::optional<Engine> engine_{std::in_place};
};

TEST_P(WebRequestResend, OnlyAReadGoesOutAgainAfterItsReusedConnectionDiedWithTheReply) {
  const ResendCase& c = GetParam();
  const auto first = WebRequest::Get(peer_.Url("/first"));
  Complete(first);
  ASSERT_EQ(first->result(), WebRequestResult::Success) << first->error();

  const auto second = c.method == "GET" ? WebRequest::Get(peer_.Url("/second"))
                      : c.method == "POST"
                          ? WebRequest::Post(peer_.Url("/second"), R"({"query":"mutation { finishGame }"})",
                                             "application/json")
                          : WebRequest::Custom(c.method, peer_.Url("/second"), "{}", "application/json");
  Complete(second);

  const auto seen = peer_.SeenRequests();
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[1].connection, seen[0].connection) << "the second request went out on the kept-alive connection";
  EXPECT_EQ(seen[1].method, c.method);
  if (c.sentAgain) {
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].method, c.method);
    EXPECT_NE(seen[2].connection, seen[1].connection);
    EXPECT_EQ(second->result(), WebRequestResult::Success) << second->error();
    EXPECT_EQ(second->text(), "ok");
  } else {
    EXPECT_EQ(seen.size(), 2u) << "the request was sent again after the server had read it";
    EXPECT_EQ(second->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(second->responseCode(), 0);
    EXPECT_NE(second->error().find("not sent again"), std::string::npos) << second->error();
  }

  // The connection it died on is not taken again: the next request goes out and succeeds.
  const auto third = WebRequest::Post(peer_.Url("/third"), "after", "text/plain");
  Complete(third);
  EXPECT_EQ(third->result(), WebRequestResult::Success) << third->error();
  const auto after = peer_.SeenRequests();
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.back().body, "after");
  EXPECT_EQ(after.size(), seen.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(Methods, WebRequestResend,
                         ::testing::Values(ResendCase{"Get", "GET", true}, ResendCase{"Post", "POST", false},
                                           ResendCase{"Put", "PUT", false}, ResendCase{"Delete", "DELETE", false}),
                         [](const ::testing::TestParamInfo<ResendCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plat
