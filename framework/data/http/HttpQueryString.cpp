/*
 * Writes stored name and value pairs as query text, escaping both halves so that an "&" or "="
 * inside them cannot pass for a separator.
 */
#include "framework/data/http/HttpQueryString.h"

namespace kiv {

std::string HttpQueryString::ToString() const {
  std::string text;
  for (const auto& [name, value] : parameters_) {
    // Each pair adds at least "=", so empty text means the first pair.
    if (!text.empty()) text += '&';
    text += Escape(name);
    text += '=';
    text += Escape(value);
  }
  return text;
}

std::string HttpQueryString::Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed; a negative value would index outside kHex below.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0x0F];
    }
  }
  return escaped;
}

}  // namespace kiv
