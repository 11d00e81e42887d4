#pragma once
// Ethereum addresses: the 20 bytes, their EIP-55 mixed-case text, and the address of a
// public key.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kiv::chain {

using AddressBytes = std::array<std::uint8_t, 20>;

/// Checks an address text from outside (typed, scanned, a server record, settings): "0x"
/// and 40 hexadecimal digits, all in lower case, all in upper case, or in mixed case
/// matching their EIP-55 checksum (a mixed-case text is a checksummed address: a letter
/// whose case is off is a typo). Throws std::invalid_argument naming the text otherwise.
void RequireAddressText(std::string_view text);
/// Whether RequireAddressText accepts the text.
[[nodiscard]] bool IsAddressText(std::string_view text);
/// The bytes of an address text that RequireAddressText accepts; throws as it does.
[[nodiscard]] AddressBytes ParseAddress(std::string_view text);
/// The EIP-55 checksum text with "0x".
[[nodiscard]] std::string ToChecksumAddress(std::span<const std::uint8_t, 20> address);
/// The address of an uncompressed public key (0x04 || x || y): the last 20 bytes of
/// Keccak-256 of x || y.
[[nodiscard]] AddressBytes AddressOfPublicKey(std::span<const std::uint8_t, 65> publicKey);

}  // namespace kiv::chain
