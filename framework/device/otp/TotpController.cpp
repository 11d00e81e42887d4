/*
 * Derives one-time codes from a Base32 secret and a counter. The time-based form turns the current
 * UTC time into a step number, shifts it by the window and uses that as the counter.
 */
#include "framework/device/otp/TotpController.h"

#include <array>
#include <vector>

#include "framework/device/otp/Base32.h"
#include "platform/crypto/Digest.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace kiv {

std::int64_t TotpController::GetUnixEpoch() {
  const std::int64_t ticks = plat::DateTime::UtcNow().Ticks() - plat::DateTime::UnixEpochTicks;
  return ticks / plat::TimeSpan::TicksPerSecond;
}

std::int32_t TotpController::GenerateTOTP(std::string_view secretKey, std::int32_t window) {
  const std::int64_t epoch = GetUnixEpoch();
  std::int64_t step = epoch / StepSeconds;  // rounded down, also before 1970
  // Division truncates toward zero: epoch -1 gives step 0 with remainder -1, and the correction
  // makes it -1.
  if (epoch % StepSeconds < 0) --step;
  return GenerateHOTP(secretKey, step + window);
}

std::int32_t TotpController::GenerateHOTP(std::string_view secretKey, std::int64_t counter) {
  const std::vector<std::uint8_t> key = Base32::FromBase32String(secretKey);
  std::array<std::uint8_t, 8> message{};
  auto value = static_cast<std::uint64_t>(counter);
  // The counter is hashed as eight bytes, highest first, so counter 1 becomes seven zero bytes and
  // a 1.
  for (int i = 7; i >= 0; --i) {
    message[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value & 0xFF);
    value >>= 8;
  }
  const std::vector<std::uint8_t> digest = plat::ComputeHmac(plat::HashAlgorithm::Sha1, key, message);
  // The offset is 0 to 15, so the four bytes read end at index 18 at the latest, inside the
  // 20-byte SHA-1 digest.
  const std::size_t offset = digest.back() & 0x0F;
  // Masking the top bit keeps the value within 31 bits.
  const std::uint32_t binary = (static_cast<std::uint32_t>(digest[offset] & 0x7F) << 24) |
                               (static_cast<std::uint32_t>(digest[offset + 1]) << 16) |
                               (static_cast<std::uint32_t>(digest[offset + 2]) << 8) |
                               static_cast<std::uint32_t>(digest[offset + 3]);
  return static_cast<std::int32_t>(binary % Modulus);
}

}  // namespace kiv
