#pragma once
// HttpGetRequestDataApi<T>: a GET through KivHttp as a data API. The body is read as JSON
// into a new T (fields the text lacks keep T's defaults) and stored in the data model
// store; a JSON null stores nothing but still succeeds. A request that answers none (the
// sender gave up without a dialog answer) ends as Error; a failing request, a cancellation
// or a body that is not JSON for T fails the task and stores nothing.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/data/api/DataApiBase.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/http/HttpQueryString.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/http/KivHttp.h"

namespace kiv {

namespace detail {

/// Ends a run of `api` with the reply `text`: none is Error; otherwise the JSON is read into a
/// new T (a JSON null stores nothing), stored, and the run is a Success. A body that is not
/// JSON for T throws and leaves the result type alone.
template <class T>
void StoreHttpReply(DataApiBase& api, const std::optional<std::string>& text) {
  if (!text) {
    api.SetResultType(DataApiResultType::Error);
    return;
  }
  const auto json = nlohmann::json::parse(*text);
  if (!json.is_null()) {
    auto model = std::make_shared<T>();
    model->FromJson(json);
    KivDataModel::Set<T>(std::move(model));
  }
  api.SetResultType(DataApiResultType::Success);
}

}  // namespace detail

template <StorableDataModel T>
class HttpGetRequestDataApi : public DataApiBase {
 public:
  /// The request URL, absolute (IsFullPath) or relative to the sender's base URL.
  std::string Path;
  bool IsFullPath = false;
  /// The query parameters, written after "?" in the order added.
  HttpQueryString QueryString;

  /// GET of "{Path}?{QueryString}" (the "?" also without parameters).
  [[nodiscard]] plat::Task<std::optional<std::string>> ExecHttpGetAsync(plat::CancellationToken token) {
    return KivHttp::GetAsync(Path + "?" + QueryString.ToString(), !IsFullPath, std::move(token), false);
  }

  [[nodiscard]] plat::Task<> ExecuteAsync(plat::CancellationToken token) override {
    auto request = ExecHttpGetAsync(std::move(token));
    detail::StoreHttpReply<T>(*this, co_await request);
  }
  /// The same run: the sender's retries and dialog apply.
  [[nodiscard]] plat::Task<> ExecuteDoNotRetryAsync(plat::CancellationToken token) override {
    return ExecuteAsync(std::move(token));
  }

  /// The stored T (a default one when none is stored).
  [[nodiscard]] std::shared_ptr<T> GetResult() const { return KivDataModel::Get<T>(); }
};

}  // namespace kiv
