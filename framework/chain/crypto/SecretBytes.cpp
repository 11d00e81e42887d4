/*
 * Zeroes secrets in place; the text overload cleanses before clear(), which would leave no length
 * to overwrite.
 */
#include "framework/chain/crypto/SecretBytes.h"

#include <openssl/crypto.h>

namespace kiv::chain {

void Wipe(std::span<std::uint8_t> bytes) noexcept {
  if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}

void Wipe(std::string& text) noexcept {
  if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
  text.clear();
}

}  // namespace kiv::chain
