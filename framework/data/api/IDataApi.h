#pragma once
// IDataApi: one data call (server, web, save file, master-data asset) as an object that
// carries its inputs, its per-call options and its result state. Running it is a separate
// step, normally through KivDataApi::ExecuteAsync.
//
// Contract: a run sets ResultType away from Executing when it is done (Success after a good
// run, Error where the data API reports errors). A data API that keeps a result exposes it
// through its own GetResult.

#include <memory>

#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/IDataApiExtraData.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class IDataApi {
 public:
  virtual ~IDataApi() = default;

  /// The per-call options; null until the caller sets them.
  [[nodiscard]] virtual std::shared_ptr<IDataApiExtraData> ExtraData() const = 0;
  virtual void SetExtraData(std::shared_ptr<IDataApiExtraData> extraData) = 0;
  /// The result state (Executing until a run sets it).
  [[nodiscard]] virtual DataApiResultType ResultType() const = 0;
  virtual void SetResultType(DataApiResultType resultType) = 0;
  /// Performs the call with the data API's own retry policy and sets ResultType when done.
  /// The object must stay alive until the task completes.
  [[nodiscard]] virtual plat::Task<> ExecuteAsync(plat::CancellationToken token) = 0;
  /// Performs the same call without retries (data APIs that never retry run ExecuteAsync).
  [[nodiscard]] virtual plat::Task<> ExecuteDoNotRetryAsync(plat::CancellationToken token) = 0;
};

}  // namespace kiv
