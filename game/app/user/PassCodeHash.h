#pragma once
// PassCodeHash: how the wallet pass code is kept: a salted PBKDF2-HMAC-SHA256 hash in the
// form "pbkdf2-sha256$<iterations>$<salt, Base64>$<hash, Base64>", never the code itself.
// Verification compares in constant time. A stored value not in this form is a legacy
// plain code; it matches by a constant-time comparison of the texts.

#include <cstdint>
#include <string>
#include <string_view>

namespace nerolu {

class PassCodeHash {
 public:
  static constexpr std::string_view Prefix = "pbkdf2-sha256$";
  static constexpr std::uint32_t Iterations = 100'000;

  /// A new hash of `passCode` under a fresh random 16-byte salt.
  [[nodiscard]] static std::string Make(std::string_view passCode);
  /// True when `stored` is a hash in the form above (not a legacy plain value).
  [[nodiscard]] static bool IsHash(std::string_view stored) noexcept;
  /// Whether `passCode` matches `stored` (a hash, or a legacy plain value). A damaged
  /// hash matches nothing. An empty `stored` matches nothing.
  [[nodiscard]] static bool Verify(std::string_view stored, std::string_view passCode);
};

}  // namespace nerolu
