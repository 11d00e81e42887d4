/*
 * Stores sprites in the order added and finds them by linear scan, the first of duplicate
 * sequences winning.
 */
#include "framework/ui/emoji/TextSpriteAsset.h"

namespace kiv {

std::size_t TextSpriteAsset::AddSprite(std::string name, std::u32string sequence) {
  sprites_.push_back(Sprite{std::move(name), std::move(sequence)});
  return sprites_.size() - 1;
}

std::optional<std::size_t> TextSpriteAsset::FindSequence(std::u32string_view sequence) const {
  // Sprites may have an empty sequence, so an empty query must not match them.
  if (sequence.empty()) return std::nullopt;
  for (std::size_t i = 0; i < sprites_.size(); ++i) {
    if (sprites_[i].sequence == sequence) return i;
  }
  return std::nullopt;
}

}  // namespace kiv
