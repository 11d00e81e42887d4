#include "game/pages/shop/market/MarketText.h"

namespace nerolu {

namespace {

int MarketHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string MarketText::Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = MarketHexDigit(text[i + 1]);
      const int low = MarketHexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string MarketText::PlainText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '<')
      out += "\xEF\xBC\x9C";  // U+FF1C
    else if (c == '>')
      out += "\xEF\xBC\x9E";  // U+FF1E
    else
      out.push_back(c);
  }
  return out;
}

}  // namespace nerolu
