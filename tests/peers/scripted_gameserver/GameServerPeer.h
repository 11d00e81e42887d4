#pragma once
// The game server's side for the GraphQL tests, on 127.0.0.1 with an ephemeral port:
//   GameServerPeer   reads each JSON request and answers with the next scripted reply
//                    (MessagePack bodies, other statuses), recording what it saw
//   SilentPeer       accepts connections in the kernel's backlog and never answers
// plus a small MessagePack writer for the replies.

#include <httplib.h>
#include <msgpack.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "tests/peers/web/NetTestPeers.h"

namespace kiv::test {

/// A MessagePack value for building replies: nil, bool, integer, double, text, array, map
/// (entries in order).
struct Mp {
  using Array = std::vector<Mp>;
  using Map = std::vector<std::pair<std::string, Mp>>;
  std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Map> value;

  Mp() : value(nullptr) {}
  Mp(std::nullptr_t) : value(nullptr) {}
  Mp(bool b) : value(b) {}
  Mp(int i) : value(std::int64_t{i}) {}
  Mp(std::int64_t i) : value(i) {}
  Mp(double d) : value(d) {}
  Mp(const char* s) : value(std::string(s)) {}
  Mp(std::string s) : value(std::move(s)) {}
  static Mp A(Array a) {
    Mp m;
    m.value = std::move(a);
    return m;
  }
  static Mp M(Map m) {
    Mp v;
    v.value = std::move(m);
    return v;
  }

  void Pack(msgpack::packer<msgpack::sbuffer>& pk) const {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::nullptr_t>) {
            pk.pack_nil();
          } else if constexpr (std::is_same_v<V, Array>) {
            pk.pack_array(static_cast<std::uint32_t>(v.size()));
            for (const Mp& e : v) e.Pack(pk);
          } else if constexpr (std::is_same_v<V, Map>) {
            pk.pack_map(static_cast<std::uint32_t>(v.size()));
            for (const auto& [k, e] : v) {
              pk.pack(k);
              e.Pack(pk);
            }
          } else {
            pk.pack(v);
          }
        },
        value);
  }
  [[nodiscard]] std::string Bytes() const {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(buffer);
    Pack(pk);
    return std::string(buffer.data(), buffer.size());
  }
};

/// One scripted answer: a status and a body (MessagePack unless told).
struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/vnd.msgpack";
};

/// What the server saw of one request.
struct SeenGraphQLRequest {
  std::string path;
  std::string body;
  httplib::Headers headers;
  [[nodiscard]] std::string Header(const std::string& name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
  [[nodiscard]] std::size_t HeaderCount(const std::string& name) const { return headers.count(name); }
};

/// POST /graphql: records the request, answers with the next scripted reply (the last one
/// again when the script has run out; 200 with {"data": {}} when there was none).
class GameServerPeer {
 public:
  GameServerPeer() {
    server_.set_keep_alive_max_count(1);  // one request per connection: no idle socket to wait for
    server_.Post("/graphql", [this](const httplib::Request& req, httplib::Response& res) {
      Reply reply;
      {
        std::lock_guard lock(mutex_);
        seen_.push_back(SeenGraphQLRequest{req.path, req.body, req.headers});
        if (!script_.empty()) {
          reply = script_.front();
          if (script_.size() > 1) script_.pop_front();
        } else {
          reply.body = Mp::M({{"data", Mp::M({})}}).Bytes();
        }
      }
      cv_.notify_all();
      {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return !held_ || stopping_; });
      }
      res.status = reply.status;
      res.set_content(reply.body, reply.contentType);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the game server peer could not bind");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the accept loop runs would be lost, so wait for it.
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~GameServerPeer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    cv_.notify_all();
    server_.stop();
    thread_.join();
  }
  GameServerPeer(const GameServerPeer&) = delete;
  GameServerPeer& operator=(const GameServerPeer&) = delete;

  [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/graphql"; }

  /// Replaces the script of answers.
  void Script(std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    script_.assign(replies.begin(), replies.end());
  }
  /// While held, requests are recorded (and their reply chosen) but not answered.
  void Hold(bool held) {
    {
      std::lock_guard lock(mutex_);
      held_ = held;
    }
    cv_.notify_all();
  }
  /// Blocks until `count` requests arrived (false when `limit` passed first).
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, limit, [&] { return seen_.size() >= count; });
  }
  [[nodiscard]] std::vector<SeenGraphQLRequest> Seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Reply> script_;
  std::vector<SeenGraphQLRequest> seen_;
  bool held_ = false;
  bool stopping_ = false;
};

/// A listening socket that never accepts: connections complete in the kernel's backlog and
/// requests get no answer.
class SilentPeer {
 public:
  SilentPeer() : fd_(plat::test::ListenOnLoopback(port_, true)) {}
  ~SilentPeer() { ::close(fd_); }
  SilentPeer(const SilentPeer&) = delete;
  SilentPeer& operator=(const SilentPeer&) = delete;
  [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/graphql"; }

 private:
  int port_ = 0;
  int fd_;
};

}  // namespace kiv::test
