#pragma once
// Texture2D: the engine's in-memory image, 8-bit RGBA pixels, loaded from and saved as
// image files.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Object.h"

namespace plat {

/// Pixel formats of a texture. The headless engine holds 8-bit RGBA only.
enum class TextureFormat { RGBA32 };

/// An image held as the engine holds a texture: width × height pixels of 4 bytes
/// (R, G, B, A), row by row from the bottom row of the picture up (the engine's
/// texture coordinates start at the lower left), without mipmaps. It is an engine
/// object: make it with MakeObject<Texture2D>(...) so that owners can hold it weakly
/// and destroy it. Main-thread use, like every engine object.
class Texture2D : public Object {
 public:
  /// A width × height texture whose pixels are all (0, 0, 0, 0). Throws
  /// std::invalid_argument when a side is outside 1..MaxImageDimension.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

  [[nodiscard]] int width() const noexcept { return width_; }
  [[nodiscard]] int height() const noexcept { return height_; }
  [[nodiscard]] TextureFormat format() const noexcept { return TextureFormat::RGBA32; }

  /// The pixels, width × height × 4 bytes, bottom row first.
  [[nodiscard]] std::span<const std::uint8_t> GetRawTextureData() const noexcept { return pixels_; }
  [[nodiscard]] std::span<std::uint8_t> GetRawTextureData() noexcept { return pixels_; }

  /// Gives the texture a new size; every pixel becomes (0, 0, 0, 0). Throws
  /// std::invalid_argument as the constructor does.
  void Reinitialize(int width, int height);

  /// Decodes a PNG or JPEG file's bytes into this texture, which takes the image's
  /// size. Returns false, leaving the texture as it was, when the bytes are not a
  /// complete, well-formed image (see DecodeImage).
  [[nodiscard]] bool LoadImage(std::span<const std::uint8_t> data);

  /// The texture as an 8-bit RGBA PNG file (the picture upright, as LoadImage read it).
  [[nodiscard]] std::vector<std::uint8_t> EncodeToPNG() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace plat
