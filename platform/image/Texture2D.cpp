/*
 * Keeps a texture's pixels bottom row first while image files run top row first, so the rows are
 * reversed once on loading and once on encoding. The size fields and the pixel buffer change
 * together, which keeps the buffer at width × height × 4 bytes.
 */
#include "platform/image/Texture2D.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/ImageCodec.h"

namespace plat {

namespace {

void CheckSize(int width, int height) {
  if (width < 1 || height < 1 || width > MaxImageDimension || height > MaxImageDimension) {
    throw std::invalid_argument("Texture2D: " + std::to_string(width) + " x " + std::to_string(height) +
                                " is outside the sizes a texture may have");
  }
}

// Reverses the order of the rows: the file's top-first order to the texture's
// bottom-first order, and back.
std::vector<std::uint8_t> FlipRows(std::span<const std::uint8_t> pixels, int width, int height) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y) {
    const auto source = pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row);
    std::copy(source, source + static_cast<std::ptrdiff_t>(row),
              flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row));
  }
  return flipped;
}

// The same in place: a decoded image becomes the texture's pixels without a second buffer.
void FlipRowsInPlace(std::vector<std::uint8_t>& pixels, int width, int height) {
  const auto row = static_cast<std::ptrdiff_t>(width) * 4;
  // With an odd height the two indices meet on the middle row, which stays where it is; for 3 rows
  // only 0 and 2 are swapped.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels.begin() + top * row, pixels.begin() + (top + 1) * row, pixels.begin() + bottom * row);
  }
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat /*format*/) { Reinitialize(width, height); }

void Texture2D::Reinitialize(int width, int height) {
  // Checked before anything is changed, so a refused size leaves the old texture whole.
  CheckSize(width, height);
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  width_ = width;
  height_ = height;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> data) {
  // Decoding goes into a local image, so a failure returns before any member has been touched.
  RgbaImage image;
  try {
    image = DecodeImage(data);
  } catch (const ImageCodecException&) {
    return false;
  }
  FlipRowsInPlace(image.pixels, image.width, image.height);
  pixels_ = std::move(image.pixels);
  width_ = image.width;
  height_ = image.height;
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  // The flipped copy is a temporary that lives until EncodePng returns, and the texture's own rows
  // stay as they are.
  return EncodePng(width_, height_, FlipRows(pixels_, width_, height_));
}

}  // namespace plat
