#pragma once
// Random bytes and texts from the operating system's cryptographic random source.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

/// Fills `out` from OpenSSL's cryptographically secure generator (seeded by the
/// operating system). Throws CryptographicException when the generator fails.
void FillRandomBytes(std::span<std::uint8_t> out);

/// `count` secure random bytes.
[[nodiscard]] std::vector<std::uint8_t> RandomBytes(std::size_t count);

/// A text of `length` characters, each drawn independently and uniformly from the
/// single-byte characters of `alphabet` (rejection sampling, so no character is more
/// likely than another); a character listed twice is drawn twice as often. Throws
/// std::invalid_argument when `alphabet` is empty, longer than 256 characters or holds
/// a byte outside ASCII (which would cut UTF-8 sequences apart), and
/// CryptographicException when the generator fails.
[[nodiscard]] std::string RandomText(std::size_t length, std::string_view alphabet);

}  // namespace plat
