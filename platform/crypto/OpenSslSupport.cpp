/*
 * Turns the newest entry of OpenSSL's error queue into an exception message, and checks lengths
 * before they are narrowed to int.
 */
#include "platform/crypto/OpenSslSupport.h"

#include <openssl/err.h>

#include "platform/crypto/CryptographicException.h"

namespace plat::crypto_detail {

void ClearOpenSslErrors() noexcept { ERR_clear_error(); }

void ThrowOpenSslFailure(const std::string& operation) {
  // An empty queue gives code 0, and the message then ends at "failed". Clearing afterwards drops
  // older entries too.
  const unsigned long code = ERR_peek_last_error();
  const char* reason = code != 0 ? ERR_reason_error_string(code) : nullptr;
  ERR_clear_error();
  std::string message = operation + " failed";
  if (reason != nullptr) {
    message += ": ";
    message += reason;
  }
  throw CryptographicException(message);
}

int CheckedIntLength(std::size_t length, const char* operation) {
  if (length > static_cast<std::size_t>(INT_MAX)) {
    throw CryptographicException(std::string(operation) + ": input longer than the library accepts");
  }
  return static_cast<int>(length);
}

}  // namespace plat::crypto_detail
