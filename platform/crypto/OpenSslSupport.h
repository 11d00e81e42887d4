#pragma once
// Internal to platform/crypto: turning OpenSSL failures into CryptographicException.

#include <climits>
#include <cstddef>
#include <string>

namespace plat::crypto_detail {

/// Empties OpenSSL's per-thread error queue and throws CryptographicException naming
/// the operation and OpenSSL's reason (reasons carry no key or data).
[[noreturn]] void ThrowOpenSslFailure(const std::string& operation);

/// Empties OpenSSL's per-thread error queue, so a handled failure leaves nothing behind
/// for the next user of the library on this thread.
void ClearOpenSslErrors() noexcept;

/// The length as the `int` that OpenSSL's older entry points take; throws
/// CryptographicException when it does not fit.
[[nodiscard]] int CheckedIntLength(std::size_t length, const char* operation);

}  // namespace plat::crypto_detail
