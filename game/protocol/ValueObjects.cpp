/*
 * Converts value objects between numbers and texts through kiv::TypeConverter, and instantiates
 * their templates for the types that use them.
 */
#include "game/protocol/ValueObjects.h"

#include "framework/core/util/Kiv.h"
#include "framework/data/masterdata/TypeConverter.h"
#include "platform/numeric/Exceptions.h"

namespace nerolu {

std::int32_t ValueHash(std::string_view text) noexcept {
  // Keeps the low 32 bits and reads them as signed: 0x1FFFFFFFF becomes -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(kiv::Kiv::H(text))));
}

std::string NormalisedDecimalText(const plat::Decimal& value) {
  std::string text = kiv::TypeConverter::decimal_to_string(value);
  // Trims only behind a decimal point, so "100" stays whole, while "1.500" becomes "1.5", "2.00"
  // becomes "2" and "-0.0" ends as "0".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

template <class D>
IdTextValue<D>::IdTextValue(std::uint64_t id) : Value(kiv::TypeConverter::ulong_to_string(id)) {}

template <class D>
std::uint64_t IdTextValue<D>::ApiValue() const {
  // A missing text is refused rather than read as zero.
  if (!Value) throw plat::ArgumentException("Value cannot be null.");
  return kiv::TypeConverter::string_to_ulong(*Value);
}

template <class D>
IntegerValue<D>::IntegerValue(std::string_view text) : Value(kiv::TypeConverter::string_to_int(text)) {}

template <class D>
DecimalValue<D>::DecimalValue(std::string_view text) : Value(kiv::TypeConverter::string_to_decimal(text)) {}

template <class D>
std::string DecimalValue<D>::ApiValue() const {
  // Unlike NormalisedDecimalText, this passes on the converter's text untrimmed.
  return kiv::TypeConverter::decimal_to_string(Value);
}

// The member definitions are in this file alone, so a new value type needs its line here or its
// use fails to link.
template struct IdTextValue<TackleId>;
template struct IdTextValue<TackleBoxId>;
template struct IdTextValue<ItemId>;
template struct IdTextValue<LandId>;
template struct IdTextValue<ObjectId>;
template struct IdTextValue<RankingId>;
template struct IdTextValue<RecipeId>;
template struct IntegerValue<ShopItemId>;
template struct IntegerValue<DeckPosition>;
template struct DecimalValue<GT>;
template struct DecimalValue<NT>;
template struct DecimalValue<UT>;
template struct DecimalValue<TokenAmount>;
template struct DecimalValue<Stamina>;

}  // namespace nerolu
