// The decoders of downloaded images (PNG through libspng, JPEG through libjpeg-turbo)
// over arbitrary bytes, as the web texture loader hands them a response body. A failure
// must be the codec's own exception; a decoded image must have a size within the limit
// and exactly width x height x 4 bytes, and a small one must come back unchanged
// through the PNG encoder. Anything else (a crash, a sanitizer report, a foreign
// exception) is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/image/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  plat::RgbaImage image;
  try {
    image = plat::DecodeImage(bytes);
  } catch (const plat::ImageCodecException&) {
    return 0;
  }
  if (plat::DetectImageFormat(bytes) == plat::ImageFileFormat::Unknown) std::abort();
  if (image.width < 1 || image.height < 1 || image.width > plat::MaxImageDimension ||
      image.height > plat::MaxImageDimension) {
    std::abort();
  }
  if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    std::abort();
  }
  if (static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) <= 4096) {
    const auto png = plat::EncodePng(image.width, image.height, image.pixels);
    const plat::RgbaImage again = plat::DecodeImage(png);
    if (again.width != image.width || again.height != image.height || again.pixels != image.pixels) std::abort();
  }
  return 0;
}
