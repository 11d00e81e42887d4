#pragma once
// Hexadecimal texts of the chain: data ("0x" and two digits a byte) and the controller's
// lenient byte reader.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::chain {

/// "0x" and two lower-case digits per byte.
[[nodiscard]] std::string ToHexData(std::span<const std::uint8_t> bytes);
/// Strict data reader: an optional "0x", then an even number of hexadecimal digits
/// (either case). Throws std::invalid_argument otherwise.
[[nodiscard]] std::vector<std::uint8_t> ParseHexData(std::string_view hex);
/// The controller's reader: drops a leading "0x", turns each pair of digits into a byte
/// and ignores an odd last digit; a character that is not a hexadecimal digit throws
/// plat::FormatException.
[[nodiscard]] std::vector<std::uint8_t> HexPairsToBytes(std::string_view hex);

}  // namespace kiv::chain
