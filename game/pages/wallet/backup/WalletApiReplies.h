#pragma once
// The wallet page's view models read their server calls the same way: a call counts only
// when it ran to success with a reply, and a reply's reasons are shown one a line.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

/// Runs `api`; true when it succeeded and holds a reply. A cancelled run throws.
template <class Api>
plat::Task<bool> RunWalletApiAsync(std::shared_ptr<Api> api, plat::CancellationToken cancel) {
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, cancel);
  co_await run;
  cancel.ThrowIfCancellationRequested();
  co_return api->ResultType() == kiv::DataApiResultType::Success && api->GetResult() != nullptr;
}

/// The reasons of a reply, one a line (a missing reason is an empty line; none, "").
inline std::string JoinWalletApiReasons(const std::optional<std::vector<std::optional<std::string>>>& reasons) {
  std::string joined;
  if (!reasons) return joined;
  bool first = true;
  for (const auto& reason : *reasons) {
    if (!first) joined += '\n';
    joined += reason.value_or("");
    first = false;
  }
  return joined;
}

}  // namespace nerolu
