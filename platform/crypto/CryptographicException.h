#pragma once
// CryptographicException: the one failure of the cipher, digest and random operations.

#include <stdexcept>
#include <string>

namespace plat {

/// A cryptographic operation failed: a key, initialisation vector or parameter of the
/// wrong size, a cipher text that is not whole blocks or whose padding does not check
/// out, or a failure of the underlying library. The message names the operation and
/// the rule that failed, never a key, a vector or any plain or cipher text.
class CryptographicException : public std::runtime_error {
 public:
  explicit CryptographicException(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace plat
