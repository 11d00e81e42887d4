/*
 * Holds the process-wide platform, Android until set, in an atomic so that threads can read and
 * change it without a lock.
 */
#include "platform/native/DevicePlatform.h"

#include <atomic>

namespace plat::native {
namespace {
std::atomic<RuntimePlatform> current{RuntimePlatform::Android};
}

RuntimePlatform DevicePlatform::Current() noexcept { return current.load(); }
void DevicePlatform::set_current(RuntimePlatform platform) noexcept { current.store(platform); }

}  // namespace plat::native
