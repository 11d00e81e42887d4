#pragma once
// ChainPeer: the local EVM chain of a test (chain-peer.mjs under node), started on an
// ephemeral loopback port with the test phrase's accounts and the test token and NFT
// deployed (with `withSwaps`, also the Uniswap contracts, pools and bridge of
// deploy-swaps.mjs, their addresses by Swap(name)), and stopped (stdin closed, SIGTERM, waited for) when the peer is destroyed.
// Start-up is a bounded blocking wait for the script's first line, which it prints once
// the chain listens and the contracts are mined. Request() sends one reference request
// (ethers) and waits, bounded, for its one-line answer. Rpc() calls the chain directly
// (miner_stop, evm_mine, ...), synchronously.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace kiv::test {

class ChainPeer {
 public:
  static constexpr const char* kPhrase = "test test test test test test test test test test test junk";

  explicit ChainPeer(bool withSwaps = false) {
    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    // The node's own diagnostics go to a file of their own, read back only when the
    // peer ends unexpectedly, so a failed start says why.
    char errPath[] = "/tmp/chain-peer-XXXXXX";
    const int errFd = ::mkstemp(errPath);
    if (errFd < 0) throw std::runtime_error("no file for the chain peer's diagnostics");
    ::close(errFd);
    errPath_ = errPath;
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::vector<std::string> args = {KIV_NODE_PROGRAM, KIV_CHAIN_PEER_SCRIPT, KIV_CHAIN_CONTRACTS};
    if (withSwaps) args.emplace_back("swaps");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, KIV_NODE_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    if (rc != 0) throw std::runtime_error("the chain peer could not be started");
    info_ = nlohmann::json::parse(ReadLine(std::chrono::seconds(45)));
  }
  ~ChainPeer() {
    if (in_ >= 0) ::close(in_);
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (!errPath_.empty()) ::unlink(errPath_.c_str());
  }
  ChainPeer(const ChainPeer&) = delete;
  ChainPeer& operator=(const ChainPeer&) = delete;

  [[nodiscard]] std::string Url() const { return info_.at("url"); }
  /// The game's contracts: "token", "nft", "native" (addresses) and their "tokenAbi",
  /// "nftAbi", "nativeAbi"; deposits go to Account(2).
  [[nodiscard]] const nlohmann::json& Game() const { return info_.at("game"); }
  [[nodiscard]] std::string Token() const { return info_.at("token"); }
  [[nodiscard]] std::string Nft() const { return info_.at("nft"); }
  [[nodiscard]] std::string Account(int i) const { return info_.at("accounts").at(i); }
  /// An address of the swap deployment ("weth", "tka", "v2Router", "quoter", "bridge", ...).
  [[nodiscard]] std::string Swap(const std::string& name) const { return info_.at("swaps").at(name); }

  /// One reference request; its answer (std::runtime_error when it reports an error).
  nlohmann::json Request(const nlohmann::json& request) {
    const std::string line = request.dump() + "\n";
    if (::write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      throw std::runtime_error("the chain peer's input is closed");
    nlohmann::json reply = nlohmann::json::parse(ReadLine(std::chrono::seconds(20)));
    if (reply.contains("error")) throw std::runtime_error("chain peer: " + reply["error"].get<std::string>());
    return reply;
  }

  /// A JSON-RPC call to the chain; its result.
  nlohmann::json Rpc(const std::string& method, nlohmann::json params = nlohmann::json::array()) {
    httplib::Client client(Url());
    client.set_read_timeout(20, 0);
    const nlohmann::json body = {{"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", std::move(params)}};
    const auto res = client.Post("/", body.dump(), "application/json");
    if (!res || res->status != 200) throw std::runtime_error("chain RPC failed: " + method);
    const auto reply = nlohmann::json::parse(res->body);
    if (reply.contains("error")) throw std::runtime_error("chain RPC error: " + reply["error"].dump());
    return reply["result"];
  }

 private:
  std::string ReadLine(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
      const auto newline = buffer_.find('\n');
      if (newline != std::string::npos) {
        std::string line = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) throw std::runtime_error("the chain peer did not answer in time");
      pollfd fd{out_, POLLIN, 0};
      if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[4096];
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) throw std::runtime_error("the chain peer ended: " + Diagnostics());
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // The last part of what the node wrote to its standard error.
  [[nodiscard]] std::string Diagnostics() const {
    std::string text;
    if (FILE* file = std::fopen(errPath_.c_str(), "rb")) {
      char chunk[4096];
      std::size_t n = 0;
      while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
      std::fclose(file);
    }
    if (text.size() > 2000) text.erase(0, text.size() - 2000);
    return text.empty() ? std::string("(nothing on its standard error)") : text;
  }

  std::string errPath_;
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
  nlohmann::json info_;
};

}  // namespace kiv::test
