#pragma once
// AbiValue: one argument or result of a contract function, as the chain client's callers
// give and read it: integers as BigInteger, addresses and strings as text, bytes as
// bytes, booleans, and arrays and tuples as lists of values.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "framework/chain/numeric/BigInteger.h"

namespace kiv {

struct AbiValue {
  using List = std::vector<AbiValue>;
  using Bytes = std::vector<std::uint8_t>;
  std::variant<bool, BigInteger, std::string, Bytes, List> value;

  AbiValue() : value(false) {}
  AbiValue(bool b) : value(b) {}                        // NOLINT(google-explicit-constructor)
  AbiValue(BigInteger i) : value(std::move(i)) {}       // NOLINT(google-explicit-constructor)
  AbiValue(std::int64_t i) : value(BigInteger(i)) {}    // NOLINT(google-explicit-constructor)
  AbiValue(int i) : value(BigInteger(i)) {}             // NOLINT(google-explicit-constructor)
  AbiValue(std::uint32_t i) : value(BigInteger(i)) {}   // NOLINT(google-explicit-constructor)
  AbiValue(std::string s) : value(std::move(s)) {}      // NOLINT(google-explicit-constructor)
  AbiValue(const char* s) : value(std::string(s)) {}    // NOLINT(google-explicit-constructor)
  AbiValue(Bytes b) : value(std::move(b)) {}            // NOLINT(google-explicit-constructor)
  AbiValue(List l) : value(std::move(l)) {}             // NOLINT(google-explicit-constructor)

  [[nodiscard]] const BigInteger& AsInteger() const { return std::get<BigInteger>(value); }
  [[nodiscard]] const std::string& AsText() const { return std::get<std::string>(value); }
  [[nodiscard]] const Bytes& AsBytes() const { return std::get<Bytes>(value); }
  [[nodiscard]] bool AsBool() const { return std::get<bool>(value); }
  [[nodiscard]] const List& AsList() const { return std::get<List>(value); }

  friend bool operator==(const AbiValue&, const AbiValue&) = default;
};

}  // namespace kiv
