#pragma once
// LabelSpriteAsset: names the sprite asset the rich-text label on the same object draws
// its inline sprites from.

#include <memory>

#include "framework/ui/emoji/TextSpriteAsset.h"
#include "platform/engine/Component.h"

namespace plat {
class Text;
}

namespace kiv {

class LabelSpriteAsset : public plat::Cloneable<LabelSpriteAsset> {
 public:
  LabelSpriteAsset() = default;
  LabelSpriteAsset(const LabelSpriteAsset& other) : Cloneable(other), spriteAsset_(other.spriteAsset_) {}

  /// The asset; null for none.
  [[nodiscard]] const std::shared_ptr<TextSpriteAsset>& spriteAsset() const noexcept { return spriteAsset_; }
  void set_spriteAsset(std::shared_ptr<TextSpriteAsset> asset) { spriteAsset_ = std::move(asset); }

  /// The sprite asset of `label` (through the LabelSpriteAsset on its object); null for none.
  [[nodiscard]] static std::shared_ptr<TextSpriteAsset> Of(const plat::Text& label);

 private:
  std::shared_ptr<TextSpriteAsset> spriteAsset_;
};

}  // namespace kiv
