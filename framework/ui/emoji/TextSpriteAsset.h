#pragma once
// TextSpriteAsset: the sprite asset a rich-text label draws inline sprites from. It holds
// a sprite sheet, the material that renders it, and its sprites, each known by the
// code-point sequence it stands for (an emoji such as U+1F1EF U+1F1F5 for a flag).
// A label names its asset through a LabelSpriteAsset component on its object. Textures
// are engine objects held by reference (a Texture2D where one is loaded); the asset only
// hands them to the renderer and never reads their pixels.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace kiv {

/// The material of a sprite asset: what the renderer samples.
struct SpriteMaterial {
  /// The texture drawn; null for none.
  std::shared_ptr<plat::Object> mainTexture;
};

class TextSpriteAsset {
 public:
  /// One sprite: its name and the code points it stands for (empty: none).
  struct Sprite {
    std::string name;
    std::u32string sequence;
  };

  TextSpriteAsset() = default;
  virtual ~TextSpriteAsset() = default;
  TextSpriteAsset(const TextSpriteAsset&) = default;
  TextSpriteAsset& operator=(const TextSpriteAsset&) = default;

  /// The sheet the sprites are cut from; null for none.
  [[nodiscard]] const std::shared_ptr<plat::Object>& spriteSheet() const noexcept { return spriteSheet_; }
  void set_spriteSheet(std::shared_ptr<plat::Object> sheet) { spriteSheet_ = std::move(sheet); }
  /// The material; null when the asset has none.
  [[nodiscard]] const std::shared_ptr<SpriteMaterial>& material() const noexcept { return material_; }
  void set_material(std::shared_ptr<SpriteMaterial> material) { material_ = std::move(material); }

  /// Adds a sprite; returns its index (what a "<sprite=N>" reference names).
  std::size_t AddSprite(std::string name, std::u32string sequence);
  [[nodiscard]] const std::vector<Sprite>& sprites() const noexcept { return sprites_; }
  /// The index of the sprite standing for exactly `sequence`; none when the asset has none.
  [[nodiscard]] std::optional<std::size_t> FindSequence(std::u32string_view sequence) const;

 private:
  std::shared_ptr<plat::Object> spriteSheet_;
  std::shared_ptr<SpriteMaterial> material_;
  std::vector<Sprite> sprites_;
};

}  // namespace kiv
