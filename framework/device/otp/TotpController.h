#pragma once
// TotpController: one-time codes of authenticator apps. HOTP (RFC 4226) with HMAC-SHA1
// and six digits, and TOTP (RFC 6238) over it with 30-second steps counted from the Unix
// epoch of plat::DateTime::UtcNow (which tests set with a ManualUtcClock). Codes are
// numbers 0-999999: a code shown as 007081 comes back as 7081, so callers pad to six
// digits. A secret that is not Base32 throws Base32's plat::FormatException.

#include <cstdint>
#include <string_view>

namespace kiv {

class TotpController {
 public:
  static constexpr std::int64_t StepSeconds = 30;
  static constexpr std::int32_t Modulus = 1000000;

  /// Whole seconds since 1970-01-01T00:00:00Z, the fraction cut off.
  [[nodiscard]] static std::int64_t GetUnixEpoch();
  /// The code of the 30-second step `window` steps from the current one (-1 the previous).
  [[nodiscard]] static std::int32_t GenerateTOTP(std::string_view secretKey, std::int32_t window);
  [[nodiscard]] static std::int32_t GenerateHOTP(std::string_view secretKey, std::int64_t counter);
};

}  // namespace kiv
