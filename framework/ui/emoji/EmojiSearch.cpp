/*
 * Replaces known emoji in UTF-8 text with sprite tags. The text becomes UTF-16 for ICU's break
 * iterator; each cluster it yields is decoded to code points, looked up in the asset and written
 * as a tag or unchanged.
 */
#include "framework/ui/emoji/EmojiSearch.h"

#include <unicode/ubrk.h>
#include <unicode/utf16.h>

#include <memory>
#include <optional>

#include "platform/text/Utf16.h"

namespace kiv {
namespace {

struct BreakIteratorCloser {
  void operator()(UBreakIterator* iterator) const noexcept { ubrk_close(iterator); }
};

// A surrogate pair becomes one code point, D83C DDEF giving U+1F1EF, while an unpaired surrogate
// passes through as its own value.
std::u32string CodePoints(std::u16string_view units) {
  std::u32string out;
  for (std::size_t i = 0; i < units.size();) {
    char32_t unit = units[i];
    if (U16_IS_LEAD(unit) && i + 1 < units.size() && U16_IS_TRAIL(units[i + 1])) {
      out.push_back(static_cast<char32_t>(U16_GET_SUPPLEMENTARY(unit, units[i + 1])));
      i += 2;
    } else {
      out.push_back(unit);
      ++i;
    }
  }
  return out;
}

// The exact match goes first, so a sprite registered with U+FE0F wins over one without it. A
// cluster of nothing but U+FE0F ends up empty, which FindSequence answers with none.
std::optional<std::size_t> Find(const TextSpriteAsset& asset, std::u32string cluster) {
  if (auto index = asset.FindSequence(cluster)) return index;
  std::erase(cluster, U'\uFE0F');
  return asset.FindSequence(cluster);
}

}  // namespace

std::string EmojiSearch::Convert(const TextSpriteAsset& asset, std::string_view text) {
  if (text.empty() || asset.sprites().empty()) return std::string(text);
  const std::u16string units = plat::Utf8ToUtf16(text);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator(
      ubrk_open(UBRK_CHARACTER, "", reinterpret_cast<const UChar*>(units.data()),
                static_cast<int32_t>(units.size()), &status));
  if (U_FAILURE(status) || !iterator) return std::string(text);

  std::u16string out;
  out.reserve(units.size());
  bool replaced = false;
  int32_t start = ubrk_first(iterator.get());
  for (int32_t end = ubrk_next(iterator.get()); end != UBRK_DONE; start = end, end = ubrk_next(iterator.get())) {
    const std::u16string_view cluster(units.data() + start, static_cast<std::size_t>(end - start));
    if (const auto index = Find(asset, CodePoints(cluster))) {
      out += u"<sprite=";
      out += plat::Utf8ToUtf16(std::to_string(*index));
      out += u'>';
      replaced = true;
    } else {
      out += cluster;
    }
  }
  // Without a hit the input is returned byte for byte, not its round trip through UTF-16.
  return replaced ? plat::Utf16ToUtf8(out) : std::string(text);
}

}  // namespace kiv
