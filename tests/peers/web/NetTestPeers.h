#pragma once
// Real peers for the web request tests, all on 127.0.0.1 with ephemeral ports, each
// serving on threads of its own:
//   LocalHttpServer  an HTTP server (cpp-httplib) with fixed routes that records what it saw
//   RawPeer          a socket that reads one request head and answers with exact bytes,
//                    then closes or resets the connection
//   ResettingPeer    a socket that resets every connection once it read the request head
//   SelfSignedTlsServer  an HTTPS server whose certificate no system store trusts

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace plat::test {

/// What the server saw of one request.
struct SeenRequest {
  std::string method;
  std::string path;
  std::string body;
  httplib::Headers headers;
  httplib::Params params;

  /// How many headers of that name arrived.
  [[nodiscard]] std::size_t HeaderCount(const std::string& name) const { return headers.count(name); }
};

/// An HTTP server with fixed routes:
///   /echo/...        200, the request body back; Content-Type text/plain
///   /hello           200 "hello body", headers X-Reply: one, X-Multi: a, X-Multi: b
///   /status/N        status N with body "status N body"
///   /redirect        302 to /hello
///   /redirect-to?to=U  (GET and POST) 302 to U, body "redirect body"
///   /large/N         200 with N bytes "x" and a Content-Length
///   /chunked/N       200 with N bytes "x", chunked (no Content-Length)
///   /truncated       announces 100 bytes, sends 10, closes
///   /silent          answers nothing until the server is destroyed
///   /file/NAME       200 with the bytes given to ServeFile(NAME, ...), 404 when none; a
///                    file served as gated answers only once OpenGate() was called
///   /gated/N         200 with a Content-Length of N: sends the first N/2 bytes "x", then
///                    the rest once OpenGate() was called (or the server is destroyed)
class LocalHttpServer {
 public:
  LocalHttpServer() {
    server_.set_keep_alive_timeout(1);
    const auto echo = [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, "text/plain");
    };
    server_.Get(R"(/echo/.*)", Recorded(echo));
    server_.Post(R"(/echo/.*)", Recorded(echo));
    server_.Get("/hello", Recorded([](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Reply", "one");
      res.headers.emplace("X-Multi", "a");
      res.headers.emplace("X-Multi", "b");
      res.set_content("hello body", "text/plain");
    }));
    server_.Get(R"(/status/(\d+))", Recorded([](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      if (res.status != 204) res.set_content("status " + std::string(req.matches[1]) + " body", "text/plain");
    }));
    server_.Get("/redirect", Recorded([](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); }));
    const auto redirectTo = [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect(req.get_param_value("to"));
      res.set_content("redirect body", "text/plain");
    };
    server_.Get("/redirect-to", Recorded(redirectTo));
    server_.Post("/redirect-to", Recorded(redirectTo));
    server_.Get(R"(/large/(\d+))", Recorded([](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
    }));
    server_.Get(R"(/chunked/(\d+))", Recorded([](const httplib::Request& req, httplib::Response& res) {
      const std::size_t total = std::stoul(req.matches[1]);
      res.set_chunked_content_provider("application/octet-stream",
                                       [total](std::size_t offset, httplib::DataSink& sink) {
                                         if (offset >= total) {
                                           sink.done();
                                           return true;
                                         }
                                         const std::string block(std::min<std::size_t>(1024, total - offset), 'x');
                                         return sink.write(block.data(), block.size());
                                       });
    }));
    server_.Get("/truncated", Recorded([](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(100, "application/octet-stream",
                               [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                 sink.write("0123456789", 10);
                                 return false;  // the server drops the connection
                               });
    }));
    server_.Get("/silent", Recorded([this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [this] { return released_; });
      res.status = 503;
    }));
    server_.Get(R"(/file/(.+))", Recorded([this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      const auto it = files_.find(req.matches[1]);
      if (it == files_.end()) {
        res.status = 404;
        return;
      }
      if (it->second.gated) cv_.wait(lock, [this] { return gateOpen_ || released_; });
      res.set_content(it->second.bytes, it->second.contentType);
    }));
    server_.Get(R"(/gated/(\d+))", Recorded([this](const httplib::Request& req, httplib::Response& res) {
      const std::size_t total = std::stoul(req.matches[1]);
      res.set_content_provider(total, "application/octet-stream",
                               [this, total](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 const std::size_t half = total / 2;
                                 if (offset < half) {
                                   const std::string block(half - offset, 'x');
                                   return sink.write(block.data(), block.size());
                                 }
                                 {
                                   std::unique_lock lock(mutex_);
                                   cv_.wait(lock, [this] { return gateOpen_ || released_; });
                                 }
                                 const std::string rest(total - offset, 'x');
                                 return sink.write(rest.data(), rest.size());
                               });
    }));
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test server could not bind");
    // The socket listens from here on; connections wait in the backlog until accepted.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing until the server runs, so a peer destroyed at once would leave
    // its thread accepting for ever: return only once it runs.
    while (!server_.is_running()) std::this_thread::yield();
  }

  ~LocalHttpServer() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    cv_.notify_all();
    server_.stop();
    thread_.join();
  }

  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  [[nodiscard]] std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  /// Serves `bytes` at /file/NAME from now on.
  void ServeFile(const std::string& name, std::string bytes, std::string contentType = "application/octet-stream",
                 bool gated = false) {
    std::lock_guard lock(mutex_);
    files_[name] = ServedFile{std::move(bytes), std::move(contentType), gated};
  }

  /// Lets every gated body go on past its first half.
  void OpenGate() {
    {
      std::lock_guard lock(mutex_);
      gateOpen_ = true;
    }
    cv_.notify_all();
  }

  /// Every request seen so far, in arrival order.
  [[nodiscard]] std::vector<SeenRequest> Seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }

  /// Blocks until the server has seen `count` requests (false when `limit` passed first).
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, limit, [&] { return seen_.size() >= count; });
  }

 private:
  // Wraps a route's handler so that the request is recorded (body included) first.
  template <class Handler>
  httplib::Server::Handler Recorded(Handler handler) {
    return [this, handler](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        seen_.push_back(SeenRequest{req.method, req.path, req.body, req.headers, req.params});
      }
      cv_.notify_all();
      handler(req, res);
    };
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<SeenRequest> seen_;
  bool released_ = false;
  bool gateOpen_ = false;
  struct ServedFile {
    std::string bytes;
    std::string contentType;
    bool gated = false;
  };
  std::map<std::string, ServedFile> files_;
};

/// A listening socket bound to 127.0.0.1 with an ephemeral port.
inline int ListenOnLoopback(int& port, bool listen) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || (listen && ::listen(fd, 8) != 0)) {
    ::close(fd);
    throw std::runtime_error("bind or listen failed");
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

/// A bound port that nobody listens on: connecting is refused. Held for the test's length
/// so that no other socket takes the port meanwhile.
class ClosedPort {
 public:
  ClosedPort() : fd_(ListenOnLoopback(port_, false)) {}
  ~ClosedPort() { ::close(fd_); }
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  [[nodiscard]] std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int port_ = 0;
  int fd_;
};

/// Accepts every connection, reads the request head and resets the connection (RST)
/// without a reply, until destroyed.
class ResettingPeer {
 public:
  ResettingPeer() {
    listenFd_ = ListenOnLoopback(port_, true);
    thread_ = std::thread([this] { Serve(); });
  }
  ~ResettingPeer() {
    ::shutdown(listenFd_, SHUT_RDWR);  // ends a pending accept
    thread_.join();
    ::close(listenFd_);
  }
  ResettingPeer(const ResettingPeer&) = delete;
  ResettingPeer& operator=(const ResettingPeer&) = delete;

  [[nodiscard]] std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Serve() {
    for (;;) {
      const int fd = ::accept(listenFd_, nullptr, nullptr);
      if (fd < 0) return;
      std::string head;
      char buffer[1024];
      while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
      }
      const linger abortive{1, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
      ::close(fd);
    }
  }

  int port_ = 0;
  int listenFd_ = -1;
  std::thread thread_;
};

/// Accepts one connection, reads the request head, writes `reply`, then closes the
/// connection: with a reset (RST) when `reset`, else with an orderly close.
class RawPeer {
 public:
  RawPeer(std::string reply, bool reset) : reply_(std::move(reply)), reset_(reset) {
    listenFd_ = ListenOnLoopback(port_, true);
    thread_ = std::thread([this] { Serve(); });
  }
  ~RawPeer() {
    ::shutdown(listenFd_, SHUT_RDWR);  // ends a pending accept
    thread_.join();
    ::close(listenFd_);
  }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  [[nodiscard]] std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Serve() {
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) return;
    std::string head;
    char buffer[1024];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      head.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t sent = 0;
    while (sent < reply_.size()) {
      const ssize_t n = ::send(fd, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    if (reset_) {
      const linger abortive{1, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    }
    ::close(fd);
  }

  std::string reply_;
  bool reset_;
  int port_ = 0;
  int listenFd_ = -1;
  std::thread thread_;
};

/// An HTTPS server on 127.0.0.1 whose certificate (for IP 127.0.0.1 and the name
/// "localhost", valid from a minute ago for `validSeconds`) is signed by nobody but itself. Routes: /secret (200 "secret"),
/// /page/... (200 "page", each request recorded, headers included). CertificatePem() is
/// what a client trusts to reach it (plat::WebRequest::SetTestTrustedCertificates).
class SelfSignedTlsServer {
 public:
  explicit SelfSignedTlsServer(long validSeconds = 3600) : key_(EVP_EC_gen("P-256")), cert_(X509_new()) {
    if (!key_ || !cert_) throw std::runtime_error("key or certificate allocation failed");
    X509_set_version(cert_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert_), validSeconds);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert_, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    X509_add_ext(cert_, san, -1);
    X509_EXTENSION_free(san);
    if (X509_sign(cert_, key_, EVP_sha256()) <= 0) throw std::runtime_error("signing failed");

    server_ = std::make_unique<httplib::SSLServer>(cert_, key_);
    server_->set_keep_alive_timeout(1);  // as LocalHttpServer: a kept connection does not hold the stop
    server_->Get("/secret", [this](const httplib::Request&, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        ++served_;
      }
      res.set_content("secret", "text/plain");
    });
    server_->Get(R"(/page/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        ++served_;
        seen_.push_back(SeenRequest{req.method, req.path, req.body, req.headers, req.params});
      }
      res.set_content("page", "text/html");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the TLS test server could not bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();  // as LocalHttpServer
  }
  ~SelfSignedTlsServer() {
    server_->stop();
    thread_.join();
    server_.reset();
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }
  SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
  SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

  [[nodiscard]] std::string Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
  }
  /// Requests that reached a handler (got through the handshake).
  [[nodiscard]] int Served() const {
    std::lock_guard lock(mutex_);
    return served_;
  }
  /// The /page/... requests seen so far, in arrival order.
  [[nodiscard]] std::vector<SeenRequest> Seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  /// The server's certificate, PEM-encoded.
  [[nodiscard]] std::string CertificatePem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert_);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
  }

 private:
  EVP_PKEY* key_;
  X509* cert_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  int served_ = 0;
  std::vector<SeenRequest> seen_;
};

}  // namespace plat::test
