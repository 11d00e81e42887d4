/*
 * Supplies the default initialise hook, which does no work.
 */
#include "framework/ui/pagecommon/UIPageCommonBase.h"

namespace kiv {

plat::Task<> UIPageCommonBase::InitializePageCommonAsync(plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

}  // namespace kiv
