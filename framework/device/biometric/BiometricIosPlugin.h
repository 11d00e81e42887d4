#pragma once
// BiometricIosPlugin: no native path on iOS; it holds the outcome numbers of a prompt.

#include <cstdint>

namespace kiv {

class BiometricIosPlugin {
 public:
  enum class BIOMETRIC_STATUS : std::int32_t { UNAVAILABLE = -1, UNKNOWN = 0, SUCCESS = 1, CANCEL = 2 };
};

}  // namespace kiv
