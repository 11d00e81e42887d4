#pragma once
// EmojiSearch: turns the emoji of a rich text into sprite references of a sprite asset.
// The text is split into user-perceived characters by the Unicode extended grapheme
// cluster rules (ICU), so a flag (two regional indicators), a joined sequence or an emoji
// with a skin-tone modifier is one character; each character whose code points the asset
// knows (exactly, or once its emoji variation selectors U+FE0F are left out) becomes
// "<sprite=N>", N the sprite's index. Everything else is kept as it stands.

#include <string>
#include <string_view>

#include "framework/ui/emoji/TextSpriteAsset.h"

namespace kiv {

class EmojiSearch {
 public:
  /// `text` (UTF-8) with the emoji known to `asset` replaced by sprite references.
  [[nodiscard]] static std::string Convert(const TextSpriteAsset& asset, std::string_view text);
};

}  // namespace kiv
