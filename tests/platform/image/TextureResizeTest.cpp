/*
 * Checks that ResizeTexture returns a new texture of the requested size and leaves its source
 * unchanged. Sources are painted by a per-channel function, and the results are judged by
 * properties such as flatness and rising brightness, not by exact filter output. A size of zero is
 * refused with an exception.
 */
#include "platform/image/TextureResize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace plat {
namespace {

// Walks the pixels row by row, four channels each, and writes through the raw data view. The
// painter is a plain function pointer, so only lambdas without captures fit.
std::shared_ptr<Texture2D> Filled(int width, int height, std::uint8_t (*pixel)(int x, int y, int channel)) {
  auto texture = MakeObject<Texture2D>(width, height);
  auto data = texture->GetRawTextureData();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c) data[(y * width + x) * 4 + c] = pixel(x, y, c);
  return texture;
}

TEST(TextureResizeTest, ToItsOwnSizeACopyAndSmallerAnAverage) {
  const auto source = Filled(3, 2, [](int x, int y, int c) { return static_cast<std::uint8_t>(x * 40 + y * 7 + c); });
  const std::vector<std::uint8_t> before(source->GetRawTextureData().begin(), source->GetRawTextureData().end());
  const auto copy = ResizeTexture(*source, 3, 2);
  ASSERT_NE(copy, source);
  EXPECT_TRUE(std::ranges::equal(copy->GetRawTextureData(), before));
  // Writing to the copy shows that the two textures do not share a buffer, even when no scaling
  // was needed.
  copy->GetRawTextureData()[0] = 255;
  EXPECT_TRUE(std::ranges::equal(source->GetRawTextureData(), before)) << "the source is left alone";

  // A flat colour stays flat, scaled down or up.
  const auto flat = Filled(7, 5, [](int, int, int c) { return static_cast<std::uint8_t>(10 * (c + 1)); });
  for (const auto& [w, h] : {std::pair{3, 2}, std::pair{12, 9}}) {
    // The channels hold 10, 20, 30 and 40, so mixing them up would exceed the tolerance of 1 left
    // for rounding.
    const auto scaled = ResizeTexture(*flat, w, h);
    ASSERT_EQ(scaled->width(), w);
    ASSERT_EQ(scaled->height(), h);
    for (std::size_t i = 0; i < scaled->GetRawTextureData().size(); ++i)
      EXPECT_NEAR(scaled->GetRawTextureData()[i], 10 * (i % 4 + 1), 1);
  }
  // Black on the left, white on the right: halved, the row still runs from dark to light.
  const auto board = Filled(8, 2, [](int x, int, int c) {
    return static_cast<std::uint8_t>(c == 3 ? 255 : (x < 4 ? 0 : 255));
  });
  const auto half = ResizeTexture(*board, 4, 1);
  const auto row = half->GetRawTextureData();
  // In the 4 x 1 result, bytes 0 and 12 are the red channels of the first and last pixel. The
  // bounds leave room for a filter that blends across the edge.
  EXPECT_LT(row[0], 64);
  EXPECT_GT(row[12], 192);
  for (int x = 1; x < 4; ++x) EXPECT_LE(row[(x - 1) * 4], row[x * 4]);
  EXPECT_THROW((void)ResizeTexture(*board, 0, 2), std::invalid_argument);
}

}  // namespace
}  // namespace plat
