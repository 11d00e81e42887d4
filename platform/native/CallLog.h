#pragma once
// The records the stand-ins keep of the calls made to them (the bridge's call log, the
// attribution events, the screen-sleep requests, the vibrator's pulses, ...). Tests read
// them, and a test's case makes far fewer calls than the limit; a running client makes
// some every game, which a record without an end would keep for the process's life. So
// each keeps the newest NativeBridge::CallLogLimit entries, the bridge's own log's limit,
// oldest first: an entry beyond the limit drops the oldest.
//
// State a stand-in answers from (a pending notification, a page's history) is not a log
// and is kept whole.

#include <deque>
#include <utility>

#include "platform/native/NativeBridge.h"

namespace plat::native {

/// Appends `entry` to `log`, dropping the oldest entries beyond NativeBridge::CallLogLimit.
template <class T, class U>
void AppendToCallLog(std::deque<T>& log, U&& entry) {
  while (log.size() >= NativeBridge::CallLogLimit) log.pop_front();
  log.push_back(std::forward<U>(entry));
}

}  // namespace plat::native
