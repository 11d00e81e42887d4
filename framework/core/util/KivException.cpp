// The non-template await helper of KivException.h, compiled once here rather than in every
// file that includes the header.

#include "framework/core/util/KivException.h"

namespace kiv {

plat::Task<> KivExceptionAsyncExtention::IgnoreCancelException(plat::Task<> task) {
  try {
    co_await task;
  } catch (const plat::OperationCanceledException&) {
  }
}

}  // namespace kiv
