#pragma once
// ScriptedRpcServer: a JSON-RPC endpoint on the loopback address whose replies the test
// sets per method (a result, an error object, an HTTP status, or no answer until the
// server is destroyed), and which records every request it saw (headers and body).

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kiv::test {

class ScriptedRpcServer {
 public:
  struct Reply {
    int status = 200;
    nlohmann::json result;                 ///< sent as "result" unless error is set
    std::optional<nlohmann::json> error;   ///< sent as "error"
    bool silent = false;                   ///< no answer until the server stops
    bool gated = false;                    ///< answered once OpenGate() was called
    std::string rawBody;                   ///< sent as it is when not empty
    /// When set, the result is what it gives for the request's params (on the server's thread).
    std::function<nlohmann::json(const nlohmann::json& params)> handler;

    static Reply WithStatus(int status) {
      Reply r;
      r.status = status;
      return r;
    }
    static Reply WithResult(nlohmann::json result) {
      Reply r;
      r.result = std::move(result);
      return r;
    }
  };
  struct Seen {
    std::string method;
    nlohmann::json body;
    httplib::Headers headers;
  };

  ScriptedRpcServer() {
    server_.set_keep_alive_timeout(1);
    server_.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
      const std::string method = body.is_object() && body.contains("method") ? body["method"].get<std::string>() : "";
      Reply reply;
      {
        std::unique_lock lock(mutex_);
        seen_.push_back(Seen{method, body, req.headers});
        seenChanged_.notify_all();
        const auto it = replies_.find(method);
        if (it != replies_.end()) {
          // Replies given in turn: each request takes the next, and the last one stays.
          std::size_t& turn = turns_[method];
          reply = it->second.at(std::min(turn, it->second.size() - 1));
          ++turn;
        }
      }
      if (reply.silent) {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return stopping_; });
        return;
      }
      if (reply.gated) {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return stopping_ || gateOpen_; });
      }
      res.status = reply.status;
      if (!reply.rawBody.empty()) {
        res.set_content(reply.rawBody, "application/json");
        return;
      }
      if (reply.handler) {
        try {
          reply.result = reply.handler(body.value("params", nlohmann::json::array()));
        } catch (const std::exception& e) {
          reply.error = nlohmann::json{{"code", -32000}, {"message", e.what()}};
        }
      }
      nlohmann::json out = {{"jsonrpc", "2.0"}, {"id", body.is_object() ? body.value("id", nlohmann::json()) : nlohmann::json()}};
      if (reply.error)
        out["error"] = *reply.error;
      else
        out["result"] = reply.result;
      res.set_content(out.dump(), "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the RPC server could not bind");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~ScriptedRpcServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    cv_.notify_all();
    server_.stop();
    thread_.join();
  }
  ScriptedRpcServer(const ScriptedRpcServer&) = delete;
  ScriptedRpcServer& operator=(const ScriptedRpcServer&) = delete;

  /// http://127.0.0.1:PORT, with `userInfo` ("user:pass@") when given.
  [[nodiscard]] std::string Url(const std::string& userInfo = {}) const {
    return "http://" + userInfo + "127.0.0.1:" + std::to_string(port_) + "/";
  }
  void Answer(const std::string& method, Reply reply) { AnswerInTurn(method, {std::move(reply)}); }
  /// The requests of `method` get these replies one after another; the last one answers
  /// every request after it.
  void AnswerInTurn(const std::string& method, std::vector<Reply> replies) {
    if (replies.empty()) throw std::invalid_argument("AnswerInTurn needs a reply");
    std::lock_guard lock(mutex_);
    replies_[method] = std::move(replies);
    turns_[method] = 0;
  }
  void Result(const std::string& method, nlohmann::json result) { Answer(method, Reply::WithResult(std::move(result))); }
  /// Lets the gated replies go.
  void OpenGate() {
    {
      std::lock_guard lock(mutex_);
      gateOpen_ = true;
    }
    cv_.notify_all();
  }
  /// True once a request of `method` has arrived.
  [[nodiscard]] bool HasSeen(const std::string& method) const {
    std::lock_guard lock(mutex_);
    for (const auto& s : seen_)
      if (s.method == method) return true;
    return false;
  }
  /// Blocks until a request of `method` has arrived (false when `limit` passed first).
  bool WaitUntilSeen(const std::string& method, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return seenChanged_.wait_for(lock, limit, [&] {
      for (const auto& s : seen_)
        if (s.method == method) return true;
      return false;
    });
  }
  [[nodiscard]] std::vector<Seen> SeenRequests() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::condition_variable seenChanged_;
  bool stopping_ = false;
  bool gateOpen_ = false;
  std::map<std::string, std::vector<Reply>> replies_;
  std::map<std::string, std::size_t> turns_;
  std::vector<Seen> seen_;
};

}  // namespace kiv::test
