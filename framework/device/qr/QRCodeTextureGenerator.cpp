#include "framework/device/qr/QRCodeTextureGenerator.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <stdexcept>

#include "platform/image/Texture2D.h"

namespace kiv {

std::shared_ptr<plat::Texture2D> QRCodeTextureGenerator::Generate(const std::string& content, QRCodeRect rect,
                                                                  int margin) {
  const int width = static_cast<int>(rect.width);
  const int height = static_cast<int>(rect.height);
  ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
  writer.setMargin(margin);
  writer.setEncoding(ZXing::CharacterSet::UTF8);
  const ZXing::BitMatrix matrix = writer.encode(content, width, height);
  if (matrix.width() != width || matrix.height() != height)
    throw std::invalid_argument("the QR code does not fit " + std::to_string(width) + "x" + std::to_string(height));
  auto texture = plat::MakeObject<plat::Texture2D>(width, height);
  auto pixels = texture->GetRawTextureData();
  // The texture's first row is its bottom row: pixel i is cell (i mod width, height - 1 -
  // i div width), so that the code stands upright, not mirrored, where the texture is shown.
  for (int i = 0; i < width * height; ++i) {
    const std::uint8_t v = matrix.get(i % width, height - 1 - i / width) ? 0 : 255;
    std::uint8_t* p = pixels.data() + static_cast<std::size_t>(i) * 4;
    p[0] = v;
    p[1] = v;
    p[2] = v;
    p[3] = 255;
  }
  return texture;
}

}  // namespace kiv
