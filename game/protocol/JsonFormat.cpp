/*
 * Converts binary members between bytes and Base64 JSON text, keeping no value (null) apart from
 * an empty one.
 */
#include "game/protocol/JsonFormat.h"

#include "platform/crypto/Base64.h"
#include "platform/numeric/Exceptions.h"

namespace nerolu::json {

void Read(const Json& j, std::optional<std::vector<std::uint8_t>>& v) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_string()) throw Json::type_error::create(302, "a Base64 text was expected", &j);
  try {
    v = plat::Base64Decode(j.get_ref<const std::string&>());
  } catch (const plat::FormatException&) {
    // Rethrown as a type_error so that callers meet one exception type for both a non-text and
    // undecodable text.
    throw Json::type_error::create(302, "a Base64 text was expected", &j);
  }
}

void Write(OrderedJson& j, const std::optional<std::vector<std::uint8_t>>& v) {
  if (v)
    j = plat::Base64Encode(*v);
  else
    j = nullptr;
}

}  // namespace nerolu::json
