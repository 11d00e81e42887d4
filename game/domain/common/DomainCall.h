#pragma once
// How every repository runs its server operation: through KivDataApi's retrying executor
// with the caller's token, yielding the record this very run stored. A run that ended
// otherwise (an error reply the game's hook declined, a refused request, a reply without
// data) stores nothing of its own, and the call fails with DomainCallException naming the
// operation, so that no domain applies another call's record or an empty one. Failures
// of the run itself (fatal error reports, cancellation) pass through unchanged, and a run
// whose token was cancelled before its answer came fails as cancelled even when it stored one.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

/// A domain call that cannot go on: its operation stored no result, or the result lacks
/// the record the domain needs, or a patch found nothing to patch.
class DomainCallException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The record type an operation class yields.
template <class Api>
using ResultOf = typename decltype(std::declval<const Api&>().GetResult())::element_type;

/// Runs `api` and yields the record it stored; `name` names the operation in the failure.
template <class Api>
plat::Task<std::shared_ptr<ResultOf<Api>>> RunOperation(std::shared_ptr<Api> api, const char* name,
                                                         plat::CancellationToken token) {
  co_await kiv::KivDataApi::ExecuteAsync(api, token);
  token.ThrowIfCancellationRequested();  // an answer to a call given up meanwhile is dropped
  auto result = api->GetResult();
  if (api->ResultType() != kiv::DataApiResultType::Success || !result)
    throw DomainCallException(std::string(name) + ": the server call stored no result");
  co_return result;
}

/// The record a result must carry: throws DomainCallException naming `what` when it is absent.
template <class R>
const std::shared_ptr<R>& Required(const std::shared_ptr<R>& record, const char* what) {
  if (!record) throw DomainCallException(std::string(what) + ": the reply holds no record");
  return record;
}

}  // namespace nerolu
