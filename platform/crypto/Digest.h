#pragma once
// Message digests, HMAC and PBKDF2 over OpenSSL.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

/// The digest algorithms. MD5 and SHA-1 serve names and protocols that require them
/// (cache file names, one-time codes), never new security uses.
enum class HashAlgorithm { Md5, Sha1, Sha256, Sha512 };

/// Bytes of a digest of `algorithm` (16, 20, 32 or 64).
[[nodiscard]] std::size_t DigestSize(HashAlgorithm algorithm) noexcept;

/// The digest of `data`.
[[nodiscard]] std::vector<std::uint8_t> ComputeHash(HashAlgorithm algorithm, std::span<const std::uint8_t> data);

/// The HMAC (RFC 2104) of `data` under `key`; any key length, empty included.
[[nodiscard]] std::vector<std::uint8_t> ComputeHmac(HashAlgorithm algorithm, std::span<const std::uint8_t> key,
                                                    std::span<const std::uint8_t> data);

/// PBKDF2 (RFC 8018) with HMAC of `algorithm`: `length` bytes derived from `password`
/// and `salt` in `iterations` rounds. Throws CryptographicException when `iterations`
/// or `length` is zero, or an input is longer than the library accepts.
[[nodiscard]] std::vector<std::uint8_t> Pbkdf2(HashAlgorithm algorithm, std::span<const std::uint8_t> password,
                                               std::span<const std::uint8_t> salt, std::uint32_t iterations,
                                               std::size_t length);

/// The bytes as lower-case hexadecimal digits, two per byte.
[[nodiscard]] std::string ToHexLower(std::span<const std::uint8_t> bytes);

/// The MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
[[nodiscard]] std::string Md5HexLower(std::string_view text);

}  // namespace plat
