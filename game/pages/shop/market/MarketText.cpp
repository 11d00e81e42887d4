/*
 * Decodes the market site's percent-encoded texts and replaces angle brackets byte by byte, which
 * leaves other UTF-8 characters whole, since no byte of theirs equals an ASCII bracket.
 */
#include "game/pages/shop/market/MarketText.h"

#include "platform/text/UriEscape.h"

namespace nerolu {

std::string MarketText::Unescape(std::string_view text) { return plat::UnescapeDataString(text); }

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
