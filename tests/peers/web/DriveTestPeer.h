/*
 * Serves sign-in and file storage from one in-memory state, so that a client's whole cloud-drive
 * flow runs against a local port. The consent route stores a challenge under a fresh code, the
 * token route checks and spends that code, and the file routes then expect the token it handed
 * out. File routes go through a wrapper that records the request, applies a scripted failure,
 * checks the token and turns exceptions into replies; the two sign-in routes take just the lock.
 * One mutex guards the state that the server's threads share with the test, which fills it and
 * reads back copies.
 */
#pragma once
// A loopback OAuth and Drive server for the cloud-drive tests of the framework and the game
// (cpp-httplib on 127.0.0.1), checking each request the way the real services do:
//   GET  /o/oauth2/v2/auth     the consent page: answers, as its body, the redirect URI the
//                              browser would be sent to (code and state), and keeps the
//                              code's PKCE challenge
//   POST /token                exactly the five form fields; the verifier must match the
//                              code's S256 challenge; answers a bearer token
//   GET  /drive/v3/files       the query forms the client sends (name, mimeType, parents,
//                              trashed), with \ and ' escapes inside the quotes
//   POST /drive/v3/files       folder creation (JSON)
//   POST /upload/drive/v3/files?uploadType=multipart          file creation
//   PATCH /upload/drive/v3/files/ID?uploadType=multipart      file update in place
//   GET  /drive/v3/files/ID?alt=media                         file content
//   DELETE /drive/v3/files/ID                                 204
// Every Drive request needs "Authorization: Bearer <issued token>" (401 otherwise).
// FailNext(status, body) answers the next Drive request with that status and body.

#include <httplib.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include <openssl/evp.h>
#include <openssl/sha.h>

namespace kiv::test {

// One stored file or folder. The parents are ids, compared as plain text with the parent clause of
// a query; nothing checks that such a folder exists.
struct DriveFile {
  std::string id;
  std::string name;
  std::string mimeType;
  std::vector<std::string> parents;
  std::string content;
};

// A copy of one request, so it stays valid after the handler returns. The params are the decoded
// form of what rawQuery holds as sent, so a test can check the client's escaping as well as its
// meaning.
struct DriveSeen {
  std::string method;
  std::string path;
  std::string rawQuery;  // the query as sent, undecoded
  std::string body;
  httplib::Headers headers;
  httplib::Params params;
};

class DriveTestPeer {
 public:
  // Every successful default token reply hands out this same value, so a test can also send it
  // directly without signing in first.
  static constexpr const char* kToken = "ya29.loopback-token";

  DriveTestPeer() {
    // One second, so that a connection the client keeps open does not hold up the stop in the
    // destructor for long.
    server_.set_keep_alive_timeout(1);
    server_.Get("/o/oauth2/v2/auth", Locked([this](const httplib::Request& req, httplib::Response& res) {
      // The counter is raised first, so the first code is 4/code-1. The slash makes encoding
      // matter: the redirect carries the encoded form, while the token route looks the code up in
      // its plain form.
      const std::string code = "4/code-" + std::to_string(++nextCode_);
      // A parameter that was not sent is stored as an empty string. An empty challenge can't be
      // redeemed later, because S256Challenge returns 43 characters for any verifier.
      challenges_[code] = {req.get_param_value("code_challenge"), req.get_param_value("redirect_uri")};
      std::string redirect = req.get_param_value("redirect_uri") + "?code=" + httplib::detail::encode_query_param(code);
      if (req.has_param("state")) redirect += "&state=" + httplib::detail::encode_query_param(req.get_param_value("state"));
      redirect += "&scope=" + httplib::detail::encode_query_param(req.get_param_value("scope"));
      res.set_content(redirect, "text/plain");
    }));
    server_.Post("/token", Locked([this](const httplib::Request& req, httplib::Response& res) {
      // Recorded before the checks, so refused exchanges show up in TokenRequests too.
      tokenRequests_.push_back(Seen(req));
      const auto it = challenges_.find(req.get_param_value("code"));
      // Four fields are tested here and the fifth, the code, by the lookup above. The count also
      // covers repeated names, so an extra or doubled field is refused.
      const bool fields = req.params.size() == 5 && req.has_param("client_id") && req.has_param("redirect_uri") &&
                          req.get_param_value("grant_type") == "authorization_code" && req.has_param("code_verifier");
      // The end test must come before the two comparisons that read through the iterator. A
      // refused request leaves the code in place, so it can still be exchanged correctly
      // afterwards.
      if (!fields || it == challenges_.end() || it->second.redirectUri != req.get_param_value("redirect_uri") ||
          S256Challenge(req.get_param_value("code_verifier")) != it->second.challenge) {
        res.status = 400;
        res.set_content(R"({"error":"invalid_grant"})", "application/json");
        return;
      }
      challenges_.erase(it);  // a code is good once
      // The scripted reply replaces just the body of a valid exchange: the checks have passed and
      // the code is already spent.
      if (tokenReply_) {
        res.set_content(*tokenReply_, "application/json");
        return;
      }
      res.set_content(nlohmann::json{{"access_token", kToken},
                                     {"refresh_token", "1//refresh"},
                                     {"expires_in", 3599},
                                     {"token_type", "Bearer"}}
                          .dump(),
                      "application/json");
    }));
    server_.Get("/drive/v3/files", Drive([this](const httplib::Request& req, httplib::Response& res) {
      const std::string q = req.get_param_value("q");
      nlohmann::json files = nlohmann::json::array();
      for (const DriveFile& f : files_) {
        if (Matches(q, f)) files.push_back({{"id", f.id}, {"name", f.name}, {"mimeType", f.mimeType}});
      }
      res.set_content(nlohmann::json{{"files", files}}.dump(), "application/json");
    }));
    server_.Post("/drive/v3/files", Drive([this](const httplib::Request& req, httplib::Response& res) {
      const nlohmann::json body = nlohmann::json::parse(req.body);
      if (req.get_header_value("Content-Type") != "application/json") throw std::runtime_error("folder body type");
      const std::string id = "folder-" + std::to_string(files_.size() + 1);
      // The new folder gets no parents, even when the request names some, so a query with a parent
      // clause does not list it.
      files_.push_back(DriveFile{id, body.at("name"), body.at("mimeType"), {}, {}});
      res.set_content(nlohmann::json{{"id", id}, {"name", body.at("name")}}.dump(), "application/json");
    }));
    server_.Post("/upload/drive/v3/files", Drive([this](const httplib::Request& req, httplib::Response& res) {
      // The stored MIME type comes from the second part's header, not from the metadata. A missing
      // name throws before anything is stored.
      const auto [metadata, type, content] = Multipart(req);
      const std::string id = "file-" + std::to_string(files_.size() + 1);
      DriveFile f{id, metadata.at("name"), type, {}, content};
      if (metadata.contains("parents")) f.parents = metadata.at("parents").get<std::vector<std::string>>();
      files_.push_back(f);
      res.set_content(nlohmann::json{{"kind", "drive#file"}, {"id", id}, {"name", f.name}}.dump(), "application/json");
    }));
    server_.Patch(R"(/upload/drive/v3/files/([^/]+))", Drive([this](const httplib::Request& req, httplib::Response& res) {
      // The pointer leads into files_ and stays good here because the lock is held and nothing is
      // added or removed before the last use.
      DriveFile* f = Find(req.matches[1]);
      if (!f) {
        res.status = 404;
        return;
      }
      const auto [metadata, type, content] = Multipart(req);
      // The id and the parents stay as they were; a parents entry in the metadata is ignored.
      f->name = metadata.at("name");
      f->mimeType = type;
      f->content = content;
      res.set_content(nlohmann::json{{"id", f->id}}.dump(), "application/json");
    }));
    server_.Get(R"(/drive/v3/files/([^/]+))", Drive([this](const httplib::Request& req, httplib::Response& res) {
      const DriveFile* f = Find(req.matches[1]);
      // Asking for a file without alt=media gets the same 404 as an unknown id, since metadata is
      // not served here.
      if (!f || req.get_param_value("alt") != "media") {
        res.status = 404;
        return;
      }
      res.set_content(f->content, f->mimeType);
    }));
    server_.Delete(R"(/drive/v3/files/([^/]+))", Drive([this](const httplib::Request& req, httplib::Response& res) {
      const auto it = std::find_if(files_.begin(), files_.end(), [&](const DriveFile& f) { return f.id == req.matches[1]; });
      if (it == files_.end()) {
        res.status = 404;
        return;
      }
      files_.erase(it);
      res.status = 204;
    }));
    // Binding before the thread starts makes the port known to Url at once, and a failed bind
    // throws while there is no thread to join.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the drive peer could not bind");
    // The routes must be registered by now. The wait below is needed because a stop before the
    // server runs has no effect, and the join in the destructor would then hang.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }

  ~DriveTestPeer() {
    server_.stop();
    thread_.join();
  }
  DriveTestPeer(const DriveTestPeer&) = delete;
  DriveTestPeer& operator=(const DriveTestPeer&) = delete;

  /// The client's endpoint settings (drive, sign-in and token hosts) all on this peer.
  template <class Endpoints>
  [[nodiscard]] Endpoints EndpointsAs() const {
    const std::string host = "http://127.0.0.1:" + std::to_string(port_);
    return Endpoints{host, host, host};
  }
  [[nodiscard]] std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  void AddFile(DriveFile file) {
    std::lock_guard lock(mutex_);
    files_.push_back(std::move(file));
  }
  /// Forgets the files and the requests seen.
  void Clear() {
    // Issued codes, a pending failure, a scripted token reply and the code counter survive this.
    std::lock_guard lock(mutex_);
    files_.clear();
    driveRequests_.clear();
    tokenRequests_.clear();
  }
  [[nodiscard]] std::vector<DriveFile> Files() const {
    std::lock_guard lock(mutex_);
    return files_;
  }
  [[nodiscard]] std::vector<DriveSeen> DriveRequests() const {
    std::lock_guard lock(mutex_);
    return driveRequests_;
  }
  [[nodiscard]] std::vector<DriveSeen> TokenRequests() const {
    std::lock_guard lock(mutex_);
    return tokenRequests_;
  }
  // There is one slot: a second call before the next Drive request replaces the first. The sign-in
  // routes do not use it up.
  void FailNext(int status, std::string body) {
    std::lock_guard lock(mutex_);
    failure_ = {status, std::move(body)};
  }
  // Stays in force for later exchanges too, unlike FailNext.
  void SetTokenReply(std::string body) {
    std::lock_guard lock(mutex_);
    tokenReply_ = std::move(body);
  }

 private:
  struct Challenge {
    std::string challenge;
    std::string redirectUri;
  };
  struct Part {
    nlohmann::json metadata;
    std::string type;
    std::string content;
  };

  // RFC 7636 S256: base64url without padding of the verifier's SHA-256 (OpenSSL, not the
  // client's own code).
  static std::string S256Challenge(const std::string& verifier) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    // The 32 digest bytes encode to 44 characters plus a terminating zero, which fits. Dropping
    // the single padding sign leaves 43.
    unsigned char text[64];
    const int n = EVP_EncodeBlock(text, digest, SHA256_DIGEST_LENGTH);
    std::string out(reinterpret_cast<const char*>(text), static_cast<std::size_t>(n));
    while (!out.empty() && out.back() == '=') out.pop_back();
    for (char& ch : out) ch = ch == '+' ? '-' : ch == '/' ? '_' : ch;
    return out;
  }

  static DriveSeen Seen(const httplib::Request& req) {
    const std::size_t q = req.target.find('?');
    return DriveSeen{req.method, req.path, q == std::string::npos ? "" : req.target.substr(q + 1), req.body,
                     req.headers, req.params};
  }

  template <class Handler>
  httplib::Server::Handler Locked(Handler handler) {
    // The lock is held for the whole handler and is not recursive, so a handler must not call the
    // public methods that lock.
    return [this, handler](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      handler(req, res);
    };
  }

  // A Drive route: recorded, authorized, failed when scripted, a thrown check answered 422.
  template <class Handler>
  httplib::Server::Handler Drive(Handler handler) {
    return [this, handler](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      driveRequests_.push_back(Seen(req));
      // Comes before the token check, so a scripted failure is delivered even to a request without
      // a valid token.
      if (failure_) {
        res.status = failure_->first;
        res.set_content(failure_->second, "application/json");
        failure_.reset();
        return;
      }
      if (req.get_header_value("Authorization") != std::string("Bearer ") + kToken) {
        res.status = 401;
        res.set_content(R"({"error":{"code":401}})", "application/json");
        return;
      }
      try {
        handler(req, res);
      } catch (const std::exception& e) {
        res.status = 422;
        res.set_content(e.what(), "text/plain");
      }
    };
  }

  // Returns null when the id is unknown. The caller must hold the lock and drop the pointer before
  // files_ changes.
  DriveFile* Find(const std::string& id) {
    const auto it = std::find_if(files_.begin(), files_.end(), [&](const DriveFile& f) { return f.id == id; });
    return it == files_.end() ? nullptr : &*it;
  }

  // Reads a multipart/related upload strictly: two parts, the metadata JSON first, no
  // bytes after the closing delimiter.
  static Part Multipart(const httplib::Request& req) {
    const std::string type = req.get_header_value("Content-Type");
    const std::string prefix = "multipart/related; boundary=";
    // Searching backwards from position 0 is a starts-with test. Whatever follows the prefix is
    // taken as the boundary, quotes and further parameters included.
    if (type.rfind(prefix, 0) != 0) throw std::runtime_error("upload type: " + type);
    const std::string b = "--" + type.substr(prefix.size());
    const std::string& body = req.body;
    const std::string head1 = b + "\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n";
    if (body.rfind(head1, 0) != 0) throw std::runtime_error("first part head");
    const std::size_t second = body.find("\r\n" + b + "\r\n", head1.size());
    if (second == std::string::npos) throw std::runtime_error("second part");
    Part part;
    part.metadata = nlohmann::json::parse(body.substr(head1.size(), second - head1.size()));
    // Skips the line break, the delimiter and its line break. With boundary b1 the delimiter has 4
    // characters, so a match at 100 puts the second head at 108.
    std::size_t at = second + 2 + b.size() + 2;
    const std::string typeHead = "Content-Type: ";
    if (body.compare(at, typeHead.size(), typeHead) != 0) throw std::runtime_error("second part head");
    const std::size_t headEnd = body.find("\r\n\r\n", at);
    part.type = body.substr(at + typeHead.size(), headEnd - at - typeHead.size());
    const std::string closing = "\r\n" + b + "--";
    // The size test keeps the closing delimiter from overlapping the head, while still allowing
    // empty content. Comparing at the very end of the body refuses even a trailing line break.
    if (body.size() < headEnd + 4 + closing.size() || body.compare(body.size() - closing.size(), closing.size(), closing) != 0)
      throw std::runtime_error("closing delimiter");
    // With the head ending at 150, a closing delimiter of 8 and a body of 172, this takes 10 bytes
    // from 154. The length comes from positions, so binary content survives.
    part.content = body.substr(headEnd + 4, body.size() - closing.size() - headEnd - 4);
    return part;
  }

  // The quoted values of `key='...'` in a query, unescaped.
  static std::optional<std::string> Quoted(const std::string& q, const std::string& key, bool before) {
    // A backslash and the character after it are matched as a pair, so an escaped quote does not
    // end the value.
    const std::string value = R"('((?:[^'\\]|\\.)*)')";
    const std::regex pattern = before ? std::regex(value + " in parents") : std::regex(key + "=" + value);
    std::smatch m;
    // No value means the clause is absent, which Matches treats as no restriction; an empty quoted
    // value is returned as an empty string and does restrict.
    if (!std::regex_search(q, m, pattern)) return std::nullopt;
    std::string out;
    const std::string raw = m[1];
    for (std::size_t i = 0; i < raw.size(); ++i) {
      // Drops the backslash and keeps the next character as it is: it\'s becomes it's, and a
      // doubled backslash becomes one.
      if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
      out += raw[i];
    }
    return out;
  }

  static bool Matches(const std::string& q, const DriveFile& f) {
    // The exception becomes a 422 reply in Drive, so the client sees a failed request and not a
    // wrong list.
    if (q.find("trashed=false") == std::string::npos) throw std::runtime_error("query without trashed=false");
    if (const auto name = Quoted(q, "name", false); name && *name != f.name) return false;
    if (const auto type = Quoted(q, "mimeType", false); type && *type != f.mimeType) return false;
    if (const auto parent = Quoted(q, "", true);
        parent && std::find(f.parents.begin(), f.parents.end(), *parent) == f.parents.end())
      return false;
    return true;
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  // Mutable so that the const getters can lock it. It guards the members below; port_ is set
  // before the thread starts and is read without it.
  mutable std::mutex mutex_;
  std::vector<DriveFile> files_;
  std::map<std::string, Challenge> challenges_;
  std::vector<DriveSeen> driveRequests_;
  std::vector<DriveSeen> tokenRequests_;
  std::optional<std::pair<int, std::string>> failure_;
  std::optional<std::string> tokenReply_;
  int nextCode_ = 0;
};

}  // namespace kiv::test
