/*
 * Carries exact decimals through nlohmann's JSON and writes them back as plain numbers. Make packs
 * the decimal's text into a binary value with a subtype, Digits recognises such a value, and
 * DumpJson walks the tree with the recursive Write, which asks Digits first at every value.
 */
#include "framework/data/json/JsonNumberText.h"

namespace kiv {

namespace {

using Json = nlohmann::ordered_json;

// A negative indent puts everything on one line. With indent 2, an array that is a member of the
// root object has its elements after 2 * 2 = 4 spaces and its closing bracket after 2.
void Write(const Json& json, int indent, int depth, Json::error_handler_t handler, std::string& out) {
  const auto pad = [&](int level) {
    if (indent >= 0) out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(level), ' ');
  };
  // Must come before the final dump, which would write the marked value as binary data instead of
  // a number.
  if (const auto digits = JsonNumberText::Digits(json)) {
    out += *digits;
    return;
  }
  if (json.is_object() || json.is_array()) {
    const bool object = json.is_object();
    if (json.empty()) {
      out += object ? "{}" : "[]";
      return;
    }
    out += object ? '{' : '[';
    if (indent >= 0) out += '\n';
    bool first = true;
    for (auto it = json.begin(); it != json.end(); ++it) {
      if (!first) out += indent >= 0 ? ",\n" : ",";
      first = false;
      pad(depth + 1);
      if (object) {
        // The key goes through dump to get its quotes and escapes, under the same handling of
        // invalid UTF-8 as the values.
        out += Json(it.key()).dump(-1, ' ', false, handler);
        out += indent >= 0 ? ": " : ":";
      }
      Write(it.value(), indent, depth + 1, handler, out);
    }
    if (indent >= 0) {
      out += '\n';
      pad(depth);
    }
    out += object ? '}' : ']';
    return;
  }
  out += json.dump(-1, ' ', false, handler);
}

}  // namespace

Json JsonNumberText::Make(const plat::Decimal& value) {
  const std::string digits = value.ToString();
  return Json::binary(Json::binary_t::container_type(digits.begin(), digits.end()), Subtype);
}

std::optional<std::string> JsonNumberText::Digits(const Json& value) {
  if (!value.is_binary()) return std::nullopt;
  const auto& binary = value.get_binary();
  // Both checks keep ordinary binary data out; whatever carries this subtype is written to the
  // text byte for byte.
  if (!binary.has_subtype() || binary.subtype() != Subtype) return std::nullopt;
  return std::string(binary.begin(), binary.end());
}

std::string JsonNumberText::DumpJson(const Json& json, int indent, bool replaceInvalidUtf8) {
  std::string out;
  Write(json, indent, 0, replaceInvalidUtf8 ? Json::error_handler_t::replace : Json::error_handler_t::strict, out);
  return out;
}

}  // namespace kiv
