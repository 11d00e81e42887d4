#pragma once
// HttpPostJsonRequestDataApi<T>: a JSON POST through KivHttp as a data API; the reply is
// read and stored as HttpGetRequestDataApi does.

#include <memory>
#include <optional>
#include <string>

#include "framework/data/http/HttpGetRequestDataApi.h"

namespace kiv {

template <StorableDataModel T>
class HttpPostJsonRequestDataApi : public DataApiBase {
 public:
  std::string Path;
  bool IsFullPath = false;
  /// The JSON request body.
  std::string ParameterJson;
  /// Sent as the "Cookie" header when set.
  std::optional<std::string> Cookie;

  [[nodiscard]] plat::Task<> ExecuteAsync(plat::CancellationToken token) override {
    auto request = KivHttp::PostJsonAsync(Path, ParameterJson, !IsFullPath, Cookie, std::move(token), false);
    detail::StoreHttpReply<T>(*this, co_await request);
  }
  [[nodiscard]] plat::Task<> ExecuteDoNotRetryAsync(plat::CancellationToken token) override {
    return ExecuteAsync(std::move(token));
  }

  [[nodiscard]] std::shared_ptr<T> GetResult() const { return KivDataModel::Get<T>(); }
};

}  // namespace kiv
