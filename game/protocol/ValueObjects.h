#pragma once
// Value objects: the small copyable values the game's code holds in place of the raw id and
// amount texts of server records. Four kinds:
//   IdTextValue    TackleId, TackleBoxId, ItemId, LandId, ObjectId, RankingId, RecipeId:
//                  decimal digits of a 64-bit id; ApiValue is the unsigned number
//   PlainTextValue EthAddress, LandAssetId (and the two sample types): text only
//   IntegerValue   ShopItemId, DeckPosition: a signed 32-bit number
//   DecimalValue   GT, NT, UT, TokenAmount, Stamina: a decimal; ApiValue is its text
// Each keeps one `Value`, knows its `InvalidValue`, compares by value (decimals numerically,
// so 1.5 equals 1.50) and hashes by value (decimals by their normalised text, so equal
// values hash alike). A default value holds a null text, 0 or decimal 0, not InvalidValue.
// Each type is its own kind (its `Kind` tag): it compares with itself and with its plain
// value (TackleId with a text, ShopItemId with an int, GT with a decimal), never with
// another kind, even one of the same value type (TackleId == ItemId does not compile).
//
//   TackleId id{std::uint64_t{123}};
//   if (id.IsValid()) api->SetTackleId(id.ApiValue());

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/numeric/Decimal.h"

namespace nerolu {

/// The low 32 bits of the framework's name hash of `text`.
[[nodiscard]] std::int32_t ValueHash(std::string_view text) noexcept;
/// A decimal's text without the trailing zeros of its scale (1.50 gives 1.5, -0 gives 0).
[[nodiscard]] std::string NormalisedDecimalText(const plat::Decimal& value);

/// A value object: a type with a kind tag (every type below).
template <class T>
concept ValueObject = requires { typename T::Kind; };
/// A value object of a kind other than `Kind`: what the comparisons below refuse.
template <class T, class Kind>
concept OtherValueObjectKind = ValueObject<T> && !std::same_as<typename T::Kind, Kind>;

/// The kind tag of the value object `Derived`, and the comparisons it refuses: with a value
/// object of another kind, which would otherwise compile through the conversions to the
/// common value type. Deleted, so such a comparison fails to compile rather than comparing
/// the values.
template <class Derived>
struct ValueObjectKind {
  using Kind = Derived;

  template <OtherValueObjectKind<Derived> Other>
  bool Equals(const Other&) const = delete;
  template <OtherValueObjectKind<Derived> Other>
  friend bool operator==(const Derived&, const Other&) = delete;
  template <OtherValueObjectKind<Derived> Other>
  friend std::strong_ordering operator<=>(const Derived&, const Other&) = delete;
};

template <class Derived>
struct IdTextValue : ValueObjectKind<Derived> {
  using ValueObjectKind<Derived>::Equals;
  using ValueType = std::optional<std::string>;
  static inline const ValueType InvalidValue = std::string("-1");
  ValueType Value;

  IdTextValue() = default;
  IdTextValue(ValueType value) : Value(std::move(value)) {}  // NOLINT: converts like the text
  explicit IdTextValue(const char* value) : Value(value ? ValueType(value) : std::nullopt) {}
  IdTextValue(std::uint64_t id);  // NOLINT: converts from the unsigned id

  [[nodiscard]] bool IsValid() const { return Value != InvalidValue; }
  void SetInvalid() { Value = InvalidValue; }
  /// The id as the unsigned number that operation variables take. Throws
  /// plat::ArgumentException for a null text, plat::FormatException for a text that is not
  /// a number and plat::OverflowException outside 0..18446744073709551615 (InvalidValue too).
  [[nodiscard]] std::uint64_t ApiValue() const;
  explicit operator std::uint64_t() const { return ApiValue(); }
  operator const ValueType&() const noexcept { return Value; }  // NOLINT

  [[nodiscard]] bool Equals(const Derived& other) const { return Value == other.Value; }
  [[nodiscard]] bool Equals(const ValueType& other) const { return Value == other; }
  friend bool operator==(const Derived& a, const Derived& b) { return a.Value == b.Value; }
  friend bool operator==(const Derived& a, const ValueType& b) { return a.Value == b; }
  [[nodiscard]] std::int32_t GetHashCode() const noexcept { return ValueHash(Value ? std::string_view(*Value) : ""); }
};

template <class Derived, const char* Invalid>
struct PlainTextValue : ValueObjectKind<Derived> {
  using ValueObjectKind<Derived>::Equals;
  using ValueType = std::optional<std::string>;
  static inline const ValueType InvalidValue = std::string(Invalid);
  ValueType Value;

  PlainTextValue() = default;
  PlainTextValue(ValueType value) : Value(std::move(value)) {}  // NOLINT
  explicit PlainTextValue(const char* value) : Value(value ? ValueType(value) : std::nullopt) {}

  [[nodiscard]] bool IsValid() const { return Value != InvalidValue; }
  void SetInvalid() { Value = InvalidValue; }
  operator const ValueType&() const noexcept { return Value; }  // NOLINT

  [[nodiscard]] bool Equals(const Derived& other) const { return Value == other.Value; }
  [[nodiscard]] bool Equals(const ValueType& other) const { return Value == other; }
  friend bool operator==(const Derived& a, const Derived& b) { return a.Value == b.Value; }
  friend bool operator==(const Derived& a, const ValueType& b) { return a.Value == b; }
  [[nodiscard]] std::int32_t GetHashCode() const noexcept { return ValueHash(Value ? std::string_view(*Value) : ""); }
};

template <class Derived>
struct IntegerValue : ValueObjectKind<Derived> {
  using ValueObjectKind<Derived>::Equals;
  using ValueType = std::int32_t;
  static constexpr ValueType InvalidValue = -1;
  ValueType Value = 0;

  constexpr IntegerValue() = default;
  constexpr IntegerValue(ValueType value) : Value(value) {}  // NOLINT
  /// From text: optional blanks and sign; throws plat::FormatException or OverflowException.
  explicit IntegerValue(std::string_view text);

  [[nodiscard]] constexpr bool IsValid() const { return Value != InvalidValue; }
  constexpr void SetInvalid() { Value = InvalidValue; }
  constexpr operator ValueType() const noexcept { return Value; }  // NOLINT
  /// The decimal digits, with a minus sign when negative.
  [[nodiscard]] std::string ToString() const { return std::to_string(Value); }

  [[nodiscard]] constexpr bool Equals(const Derived& other) const { return Value == other.Value; }
  [[nodiscard]] constexpr bool Equals(ValueType other) const { return Value == other; }
  friend constexpr bool operator==(const Derived& a, const Derived& b) { return a.Value == b.Value; }
  friend constexpr bool operator==(const Derived& a, ValueType b) { return a.Value == b; }
  [[nodiscard]] std::int32_t GetHashCode() const noexcept { return ValueHash(std::to_string(Value)); }
};

template <class Derived>
struct DecimalValue : ValueObjectKind<Derived> {
  using ValueObjectKind<Derived>::Equals;
  using ValueType = plat::Decimal;
  static inline const ValueType InvalidValue = plat::Decimal::MinusOne;
  ValueType Value;

  DecimalValue() = default;
  DecimalValue(ValueType value) : Value(value) {}  // NOLINT
  /// From text: optional blanks and sign, "," groups, "." point, no exponent; throws
  /// plat::FormatException or OverflowException.
  explicit DecimalValue(std::string_view text);

  /// Numeric: -1.0 is invalid too.
  [[nodiscard]] bool IsValid() const { return !(Value == InvalidValue); }
  void SetInvalid() { Value = InvalidValue; }
  operator ValueType() const noexcept { return Value; }  // NOLINT
  /// The decimal text operation variables take: "." point, the scale's zeros kept (1.50).
  [[nodiscard]] std::string ApiValue() const;
  [[nodiscard]] std::string ToString() const { return ApiValue(); }

  [[nodiscard]] bool Equals(const Derived& other) const { return Value == other.Value; }
  [[nodiscard]] bool Equals(const ValueType& other) const { return Value == other; }
  friend bool operator==(const Derived& a, const Derived& b) { return a.Value == b.Value; }
  friend bool operator==(const Derived& a, const ValueType& b) { return a.Value == b; }
  [[nodiscard]] std::int32_t GetHashCode() const { return ValueHash(NormalisedDecimalText(Value)); }
};

namespace detail {
inline constexpr char kMinusOne[] = "-1";
inline constexpr char kZero[] = "0";
}  // namespace detail

struct TackleId : IdTextValue<TackleId> { using IdTextValue::IdTextValue; };
struct TackleBoxId : IdTextValue<TackleBoxId> { using IdTextValue::IdTextValue; };
struct ItemId : IdTextValue<ItemId> { using IdTextValue::IdTextValue; };
struct LandId : IdTextValue<LandId> { using IdTextValue::IdTextValue; };
struct ObjectId : IdTextValue<ObjectId> { using IdTextValue::IdTextValue; };
struct RankingId : IdTextValue<RankingId> { using IdTextValue::IdTextValue; };
struct RecipeId : IdTextValue<RecipeId> { using IdTextValue::IdTextValue; };

struct EthAddress : PlainTextValue<EthAddress, detail::kMinusOne> { using PlainTextValue::PlainTextValue; };
struct LandAssetId : PlainTextValue<LandAssetId, detail::kMinusOne> { using PlainTextValue::PlainTextValue; };
struct NoneConvertSample : PlainTextValue<NoneConvertSample, detail::kZero> { using PlainTextValue::PlainTextValue; };
struct NoneConvertSampleString : PlainTextValue<NoneConvertSampleString, detail::kZero> {
  using PlainTextValue::PlainTextValue;
};

struct ShopItemId : IntegerValue<ShopItemId> { using IntegerValue::IntegerValue; };
/// A cell of the fishing deck, numbered from 1; Index is the 0-based cell index.
struct DeckPosition : IntegerValue<DeckPosition> {
  using IntegerValue::IntegerValue;
  [[nodiscard]] constexpr std::int32_t Index() const noexcept { return Value - 1; }
};

struct GT : DecimalValue<GT> { using DecimalValue::DecimalValue; };
struct NT : DecimalValue<NT> { using DecimalValue::DecimalValue; };
struct UT : DecimalValue<UT> { using DecimalValue::DecimalValue; };
struct TokenAmount : DecimalValue<TokenAmount> { using DecimalValue::DecimalValue; };
/// The player's fishing energy.
struct Stamina : DecimalValue<Stamina> {
  using DecimalValue::DecimalValue;
  /// The energy times a rate (the rate converted to a decimal of 7 significant digits).
  friend Stamina operator*(const Stamina& s, float rate) { return Stamina(s.Value * plat::Decimal(rate)); }
  friend Stamina operator+(const Stamina& a, const Stamina& b) { return Stamina(a.Value + b.Value); }
};

/// Hashes any value object by its GetHashCode, for the standard unordered containers.
struct ValueObjectHash {
  template <class T>
  std::size_t operator()(const T& value) const {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(value.GetHashCode()));
  }
};

}  // namespace nerolu
