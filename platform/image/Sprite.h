#pragma once
// Sprite: an image asset (".png", ".jpg") decoded into RGBA pixels, named by its file.
// A typed load (AssetStore::LoadAssetAsync<plat::Sprite>) decodes the file; bytes that are
// not an image the codec reads fail the load with the codec's error.

#include <string>

#include "platform/assets/AssetStore.h"
#include "platform/image/ImageCodec.h"

namespace plat {

class Sprite {
 public:
  Sprite(std::string name, RgbaImage image) : name_(std::move(name)), image_(std::move(image)) {}

  /// The file name without its extension.
  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  [[nodiscard]] int width() const noexcept { return image_.width; }
  [[nodiscard]] int height() const noexcept { return image_.height; }
  /// Pixels row by row from the top row, 4 bytes each (R, G, B, A).
  [[nodiscard]] const RgbaImage& image() const noexcept { return image_; }

 private:
  std::string name_;
  RgbaImage image_;
};

template <>
struct AssetTraits<Sprite> {
  static detail::LoadedAsset Load(const std::string& address, std::vector<std::uint8_t> bytes);
};

}  // namespace plat
