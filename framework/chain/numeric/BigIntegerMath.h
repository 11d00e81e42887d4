#pragma once
// The arithmetic side of BigInteger for the chain's implementation files: conversions to
// and from Boost.Multiprecision, exact scaling between token amounts (plat::Decimal) and
// smallest units, and the fixed 256-bit words of the ABI.

#include <array>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/chain/numeric/BigInteger.h"
#include "platform/numeric/Decimal.h"

namespace kiv::chain {

using BigInt = boost::multiprecision::cpp_int;

[[nodiscard]] BigInt ToBig(const BigInteger& value);
[[nodiscard]] BigInteger FromBig(const BigInt& value);

/// 10 to the power `exponent` (0..255; std::out_of_range otherwise).
[[nodiscard]] BigInt PowerOfTen(int exponent);

/// `amount` × 10^`decimals`, rounded down (digits beyond `decimals` dropped), exactly.
/// Throws std::invalid_argument for a negative amount and std::out_of_range for
/// `decimals` outside 0..255.
[[nodiscard]] BigInt ScaleUp(const plat::Decimal& amount, int decimals);
/// `amount` × 10^`decimals` exactly, for an amount that is sent: an amount with more
/// places than `decimals` (digits the token cannot hold) throws std::invalid_argument
/// saying so, instead of being cut; otherwise as ScaleUp.
[[nodiscard]] BigInt ScaleUpExact(const plat::Decimal& amount, int decimals);
/// `units` ÷ 10^`decimals` as a decimal: exact while it fits the decimal's 28-29
/// significant digits, otherwise rounded by the decimal's parsing (too large an integer
/// part throws plat::OverflowException).
[[nodiscard]] plat::Decimal ScaleDown(const BigInt& units, int decimals);

/// The amount text of a transfer or fee estimate: digits with an optional leading sign
/// and "." as the decimal point, nothing else (no group separators, blanks or
/// exponents). Throws plat::FormatException naming the text otherwise.
[[nodiscard]] plat::Decimal ParseAmountText(std::string_view text);

/// The 32 big-endian bytes of a value in 0..2^256-1 (std::out_of_range otherwise).
[[nodiscard]] std::array<std::uint8_t, 32> ToWord(const BigInt& value);
/// The unsigned value of big-endian bytes.
[[nodiscard]] BigInt FromBytes(std::span<const std::uint8_t> bytes);
/// The minimal big-endian bytes of a non-negative value (empty for zero), as RLP wants.
[[nodiscard]] std::vector<std::uint8_t> ToMinimalBytes(const BigInt& value);

}  // namespace kiv::chain
