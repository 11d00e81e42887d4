// Decodes a picture in up to two passes: the pixels as given, then, if those yield no text, an
// inverted greyscale copy. Both passes use the same settings and row order. The macro must stand
// before the ZXing headers, as it makes the result's text a UTF-8 std::string.
#define ZX_USE_UTF8 1
#include "framework/device/qr/QRCodeDecoder.h"

#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>

namespace kiv {
namespace {
constexpr int kMinSize = 16;
}

struct QRCodeDecoder::Hints {
  ZXing::DecodeHints value;
};

QRCodeDecoder::QRCodeDecoder() : hints_(std::make_unique<Hints>()) {
  hints_->value.setFormats(ZXing::BarcodeFormat::QRCode);
  hints_->value.setTryRotate(true);
  hints_->value.setTryHarder(true);
}

QRCodeDecoder::~QRCodeDecoder() = default;

std::optional<std::string> QRCodeDecoder::Decode(std::span<const std::uint8_t> rgba, int width, int height,
                                                 RowOrder rows) {
  // This also rules out zero and negative sizes before they are cast to an unsigned type.
  if (width < kMinSize || height < kMinSize) return std::nullopt;
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (rgba.size() < pixels * 4) return std::nullopt;
  const auto read = [&](const ZXing::ImageView& image) -> std::optional<std::string> {
    const ZXing::Result result = ZXing::ReadBarcode(image, hints_->value);
    if (!result.isValid()) return std::nullopt;
    std::string text = result.text();
    if (text.empty()) return std::nullopt;
    return text;
  };
  // Rows stored bottom first are read upright through a negative row stride.
  const bool bottomFirst = rows == RowOrder::BottomRowFirst;
  const auto view = [&](const std::uint8_t* data, int pixelBytes, ZXing::ImageFormat format) {
    const int stride = width * pixelBytes;
    if (!bottomFirst) return ZXing::ImageView(data, width, height, format);
    // For 640 × 480 at 4 bytes the stride is 2560: reading starts at byte 479 * 2560 = 1226240 and
    // steps back 2560 for each row.
    return ZXing::ImageView(data + static_cast<std::size_t>(height - 1) * stride, width, height, format, -stride);
  };
  if (auto text = read(view(rgba.data(), 4, ZXing::ImageFormat::RGBX))) return text;
  // No code as it stands: try the picture's inverse, for light-on-dark codes.
  luminance_.resize(pixels);
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* p = rgba.data() + i * 4;
    // The weights add up to 1024, and 512 rounds before the shift. Pure red gives (306 * 255 +
    // 512) >> 10 = 76, stored as 179.
    const unsigned y = (306u * p[0] + 601u * p[1] + 117u * p[2] + 512u) >> 10;
    luminance_[i] = static_cast<std::uint8_t>(255u - (y > 255u ? 255u : y));
  }
  return read(view(luminance_.data(), 1, ZXing::ImageFormat::Lum));
}

}  // namespace kiv
