#pragma once
// The contract ABI codec: types parsed from their text ("uint256", "address[]",
// "(address,uint24)"), function selectors from the signature text, and the standard
// head/tail encoding of static and dynamic values. Decoding checks every offset and
// length against the data before it allocates, so a hostile reply cannot make it read
// out of bounds or reserve more than the reply's own size.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/chain/abi/AbiValue.h"

namespace kiv::chain {

/// A malformed type text, a value that does not fit its type, or data that does not decode.
class AbiException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AbiType {
  enum class Kind { Uint, Int, Address, Bool, FixedBytes, Bytes, String, Array, Tuple };
  Kind kind = Kind::Uint;
  int size = 256;                    ///< bits of Uint/Int, bytes of FixedBytes
  long long length = -1;             ///< elements of a fixed-size Array; -1 for T[]
  std::vector<AbiType> components;   ///< element type of an Array (one), members of a Tuple

  /// Parses a type text; throws AbiException.
  [[nodiscard]] static AbiType Parse(std::string_view text);
  /// The canonical text ("uint256", "(address,uint256)[]").
  [[nodiscard]] std::string ToString() const;
  /// True for bytes, string, T[] and anything holding one.
  [[nodiscard]] bool IsDynamic() const;
  /// Bytes of the head of a static type (32 × words).
  [[nodiscard]] std::size_t HeadSize() const;
};

/// The first four bytes of Keccak-256 of the signature text ("transfer(address,uint256)").
[[nodiscard]] std::array<std::uint8_t, 4> Selector(std::string_view signature);

/// Encodes values of the given types as one tuple.
[[nodiscard]] std::vector<std::uint8_t> Encode(std::span<const AbiType> types, std::span<const AbiValue> values);
/// Selector followed by the encoded arguments.
[[nodiscard]] std::vector<std::uint8_t> EncodeCall(std::string_view signature, std::span<const AbiType> types,
                                                   std::span<const AbiValue> values);
/// Decodes a tuple of the given types; throws AbiException for data that does not fit.
[[nodiscard]] std::vector<AbiValue> Decode(std::span<const AbiType> types, std::span<const std::uint8_t> data);

/// One function of a contract: its name, parameter types and result types.
struct AbiFunction {
  std::string name;
  std::vector<AbiType> inputs;
  std::vector<AbiType> outputs;
  /// "name(type,type)".
  [[nodiscard]] std::string Signature() const;
  [[nodiscard]] std::vector<std::uint8_t> EncodeCall(std::span<const AbiValue> arguments) const;
  [[nodiscard]] std::vector<AbiValue> DecodeOutput(std::span<const std::uint8_t> data) const;
  /// A function from its signature text and result types ("balanceOf(address)", {"uint256"}).
  [[nodiscard]] static AbiFunction FromSignature(std::string_view signature, std::vector<std::string> outputs = {});
};

/// The first function named `name` in a contract's ABI JSON text; throws AbiException
/// when the text is not an ABI or has no such function.
[[nodiscard]] AbiFunction FindFunction(std::string_view abiJson, std::string_view name);

}  // namespace kiv::chain
