#pragma once
// MarketText: the texts the market site hands the page. Unescape percent-decodes a URL
// text: "%XX" (two hexadecimal digits) becomes that byte, "+" stays "+" (the site writes a
// space as "%20"), and a "%" not followed by two hexadecimal digits stays as it is.
// PlainText makes a text safe to show in a rich-text label: "<" and ">" become their
// full-width forms, so that no part of it is read as a tag.

#include <string>
#include <string_view>

namespace nerolu {

struct MarketText {
  [[nodiscard]] static std::string Unescape(std::string_view text);
  [[nodiscard]] static std::string PlainText(std::string_view text);
};

}  // namespace nerolu
