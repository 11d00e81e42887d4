/*
 * Turns a pass code into a self-describing text and checks entered codes against it. Make and
 * Verify share Derive, so equal code, salt and iteration count give equal bytes. Verify reads the
 * count and salt back from the stored text, and any text it cannot parse counts as no match.
 */
#include "game/app/user/PassCodeHash.h"

#include <openssl/crypto.h>

#include <charconv>
#include <span>
#include <vector>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/SecureRandom.h"

namespace nerolu {

namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
// Upper bound for a count read from storage, so that a damaged number cannot keep Verify deriving
// for a very long time. Iterations must stay at or below it.
constexpr std::uint32_t kMaxIterations = 10'000'000;

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The size test must come first, because CRYPTO_memcmp reads a.size() bytes from both sides.
bool SameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::vector<std::uint8_t> Derive(std::string_view passCode, std::span<const std::uint8_t> salt, std::uint32_t iterations) {
  return plat::Pbkdf2(plat::HashAlgorithm::Sha256, Bytes(passCode), salt, iterations, kHashBytes);
}

}  // namespace

// The count is written into the text, so changing Iterations later leaves existing hashes
// verifiable.
std::string PassCodeHash::Make(std::string_view passCode) {
  const auto salt = plat::RandomBytes(kSaltBytes);
  const auto hash = Derive(passCode, salt, Iterations);
  return std::string(Prefix) + std::to_string(Iterations) + "$" + plat::Base64Encode(salt) + "$" +
         plat::Base64Encode(hash);
}

bool PassCodeHash::IsHash(std::string_view stored) noexcept { return stored.starts_with(Prefix); }

bool PassCodeHash::Verify(std::string_view stored, std::string_view passCode) {
  if (stored.empty()) return false;
  if (!IsHash(stored)) return SameBytes(Bytes(stored), Bytes(passCode));
  std::string_view rest = stored.substr(Prefix.size());
  // For "100000$<salt>$<hash>" first is 6. Base64 has no '$', so the separators cannot be mistaken
  // for data.
  const auto first = rest.find('$');
  if (first == std::string_view::npos) return false;
  const auto second = rest.find('$', first + 1);
  if (second == std::string_view::npos) return false;
  std::uint32_t iterations = 0;
  const auto number = rest.substr(0, first);
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), iterations);
  // The number must fill its whole field: "100000x" stops before the x and is refused, as are an
  // empty field, an overflow and zero.
  if (ec != std::errc() || end != number.data() + number.size() || iterations == 0 || iterations > kMaxIterations) {
    return false;
  }
  try {
    const auto salt = plat::Base64Decode(rest.substr(first + 1, second - first - 1));
    const auto expected = plat::Base64Decode(rest.substr(second + 1));
    if (salt.empty() || expected.size() != kHashBytes) return false;
    return SameBytes(Derive(passCode, salt, iterations), expected);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace nerolu
