#include "framework/data/masterdata/TypeConverter.h"

#include "platform/numeric/NumberParse.h"
#include "platform/text/Format.h"

namespace kiv {

namespace {

constexpr auto kFloatStyles = plat::NumberStyles::Float | plat::NumberStyles::AllowThousands;

}  // namespace

std::string TypeConverter::ulong_to_string(std::uint64_t value) { return std::to_string(value); }
std::uint64_t TypeConverter::string_to_ulong(std::string_view text) {
  return plat::Parse<std::uint64_t>(text, plat::NumberStyles::Integer);
}
std::string TypeConverter::nullable_ulong_to_string(std::optional<std::uint64_t> value) {
  return value ? ulong_to_string(*value) : std::string();
}
std::optional<std::uint64_t> TypeConverter::string_to_nullable_ulong(std::string_view text) {
  return string_to_ulong(text);
}

std::string TypeConverter::int_to_string(std::int32_t value) { return std::to_string(value); }
std::int32_t TypeConverter::string_to_int(std::string_view text) {
  return plat::Parse<std::int32_t>(text, plat::NumberStyles::Integer);
}
std::string TypeConverter::nullable_int_to_string(std::optional<std::int32_t> value) {
  return value ? int_to_string(*value) : std::string();
}
std::optional<std::int32_t> TypeConverter::string_to_nullable_int(std::string_view text) {
  return string_to_int(text);
}

std::string TypeConverter::float_to_string(float value) { return plat::ToString(value); }
float TypeConverter::string_to_float(std::string_view text) { return plat::Parse<float>(text, kFloatStyles); }
std::string TypeConverter::nullable_float_to_string(std::optional<float> value) {
  return value ? float_to_string(*value) : std::string();
}
std::optional<float> TypeConverter::string_to_nullable_float(std::string_view text) {
  return string_to_float(text);
}

std::string TypeConverter::decimal_to_string(const plat::Decimal& value) { return value.ToString(); }
plat::Decimal TypeConverter::string_to_decimal(std::string_view text) { return plat::Decimal::Parse(text); }

}  // namespace kiv
