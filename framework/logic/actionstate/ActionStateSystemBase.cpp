/*
 * Supplies the default setup step, which completes at once and leaves the entry untouched.
 */
#include "framework/logic/actionstate/ActionStateSystemBase.h"

namespace kiv {

plat::Task<> ActionStateSystemBase::SetupSystemAsync(std::shared_ptr<IActionData> /*srcData*/,
                                                     plat::CancellationToken /*cancelToken*/) {
  co_return;
}

}  // namespace kiv
