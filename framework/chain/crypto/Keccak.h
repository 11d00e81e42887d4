#pragma once
// Keccak-256 as Ethereum uses it (the original Keccak padding, not SHA3-256's), from Crypto++.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kiv::chain {

using Hash32 = std::array<std::uint8_t, 32>;

[[nodiscard]] Hash32 Keccak256(std::span<const std::uint8_t> data);
[[nodiscard]] Hash32 Keccak256(std::string_view text);

}  // namespace kiv::chain
