/*
 * Decodes an image file's bytes into a Sprite named by the address's stem, so "ui/icon.png"
 * becomes "icon"; codec exceptions pass through.
 */
#include "platform/image/Sprite.h"

#include <filesystem>
#include <memory>

namespace plat {

detail::LoadedAsset AssetTraits<Sprite>::Load(const std::string& address, std::vector<std::uint8_t> bytes) {
  RgbaImage image = DecodeImage(bytes);
  return {std::make_shared<Sprite>(std::filesystem::path(address).stem().string(), std::move(image)), nullptr};
}

}  // namespace plat
