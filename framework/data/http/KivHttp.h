#pragma once
// KivHttp: the static facade of the HTTP request sender the container built, which an
// instance binds (held weakly by the facade's slot) until its Dispose or until another
// instance binds its own. Without a live sender the requests answer none.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/data/http/HttpRequestSender.h"
#include "platform/di/Container.h"

namespace kiv {

class KivHttp : public plat::IDisposable {
 public:
  /// The header name under which basic authorisation is sent.
  static constexpr std::string_view BasicAuthorizationHeader = "AUTHORIZATION";

  /// Makes `sender` the facade's sender until Dispose; the instance keeps it alive.
  explicit KivHttp(std::shared_ptr<HttpRequestSender> sender);
  ~KivHttp() override;
  KivHttp(const KivHttp&) = delete;
  KivHttp& operator=(const KivHttp&) = delete;
  void Dispose() noexcept override;

  /// HttpRequestSender::GetAsync of the bound sender.
  [[nodiscard]] static plat::Task<std::optional<std::string>> GetAsync(
      std::string url, bool isUseBaseUrl = true, plat::CancellationToken cancelToken = {},
      bool isCancelReturnNull = false, std::optional<std::string> cookie = std::nullopt, std::string basicUser = {},
      std::string basicPass = {}, bool isRetryDisable = false);
  /// HttpRequestSender::PostJsonAsync of the bound sender.
  [[nodiscard]] static plat::Task<std::optional<std::string>> PostJsonAsync(
      std::string url, std::string jsonParameter, bool isUseBaseUrl = true,
      std::optional<std::string> cookie = std::nullopt, plat::CancellationToken cancelToken = {},
      bool isCancelReturnNull = false, std::string basicUser = {}, std::string basicPass = {},
      bool isRetryDisable = false);
  [[nodiscard]] static std::string CreateAuthenticateHeader(std::string_view username, std::string_view password) {
    return HttpRequestSender::CreateAuthenticateHeader(username, password);
  }

  /// The bound sender while it is not disposed, or null.
  [[nodiscard]] static std::shared_ptr<HttpRequestSender> Sender() noexcept;

 private:
  std::shared_ptr<HttpRequestSender> bound_;
};

}  // namespace kiv
