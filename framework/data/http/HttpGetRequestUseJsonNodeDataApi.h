#pragma once
// HttpGetRequestUseJsonNodeDataApi<T>: a GET whose body is parsed into a JSON tree and
// handed to T's constructor taking one (models on DataModelUseJsonNodeBase). A T without
// such a constructor stores nothing and still succeeds.

#include <concepts>
#include <memory>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "framework/data/http/HttpGetRequestDataApi.h"

namespace kiv {

template <StorableDataModel T>
class HttpGetRequestUseJsonNodeDataApi : public HttpGetRequestDataApi<T> {
 public:
  [[nodiscard]] plat::Task<> ExecuteAsync(plat::CancellationToken token) override {
    auto request = this->ExecHttpGetAsync(std::move(token));
    const auto text = co_await request;
    if (!text) {
      this->SetResultType(DataApiResultType::Error);
      co_return;
    }
    KivDataModel::Set<T>(Construct<T>(nlohmann::json::parse(*text)));
    this->SetResultType(DataApiResultType::Success);
  }

  /// A new U made from `p` when U has a constructor taking a P; else null.
  template <class U, class P>
  [[nodiscard]] static std::shared_ptr<U> Construct(P&& p) {
    // A JSON value converts implicitly to any model that has from_json, which would
    // "construct" it through its copy constructor; only a constructor of its own counts.
    if constexpr (std::constructible_from<U, P&&> && !std::is_convertible_v<P&&, U>) {
      return std::make_shared<U>(std::forward<P>(p));
    } else {
      return nullptr;
    }
  }
};

}  // namespace kiv
