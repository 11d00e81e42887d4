/*
 * Checks EncodePng by reading its output back in two ways: with this code base's DecodeImage and
 * with libpng. Both must return exactly the pixels that went in, since PNG is lossless. The header
 * fields are also read straight from the bytes, and further tests cover compression of a uniform
 * picture and the refusal of bad sizes and buffers.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/image/ImageCodec.h"
#include "tests/platform/image/PngTestSupport.h"

namespace plat {
namespace {

using test::Bytes;

// The same seed gives the same bytes on every run, so a failure can be repeated. The top byte of
// the generator's state is used because its low bits repeat after short periods.
Bytes Pixels(int width, int height, std::uint32_t seed) {
  Bytes rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::uint32_t x = seed;
  for (auto& b : rgba) {
    x = x * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(x >> 24);
  }
  // Fully transparent pixels keep their colour too (no premultiplying).
  if (rgba.size() >= 8) {
    rgba[3] = 0;
    rgba[0] = 200;
  }
  return rgba;
}

/// The pixels as libpng, a separate implementation, reads the file.
Bytes ReadWithLibpng(const Bytes& png, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    ADD_FAILURE() << image.message;
    return {};
  }
  // The format is set between the two read calls: PNG_IMAGE_SIZE and the finishing read both
  // depend on it.
  image.format = PNG_FORMAT_RGBA;
  Bytes rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    ADD_FAILURE() << image.message;
    png_image_free(&image);
    return {};
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  png_image_free(&image);
  return rgba;
}

struct SizeCase {
  int width;
  int height;
};

class PngEncode : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PngEncode, RoundTripsAndIsReadByLibpng) {
  const auto [width, height] = GetParam();
  // The seed differs with the size: 3 x 2 gives 95 and 17 x 5 gives 532.
  const Bytes rgba = Pixels(width, height, static_cast<std::uint32_t>(width * 31 + height));
  const Bytes png = EncodePng(width, height, rgba);

  // An 8-bit RGBA header: width, height, depth 8, colour type 6, no interlace.
  ASSERT_GE(png.size(), 33u);
  EXPECT_EQ(DetectImageFormat(png), ImageFileFormat::Png);
  const std::size_t ihdr = test::FindChunk(png, "IHDR");
  EXPECT_EQ(ihdr, 8u);
  const auto be32 = [&](std::size_t at) {
    return std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 | std::uint32_t{png[at + 2]} << 8 |
           png[at + 3];
  };
  // The IHDR length field is at 8 and its type at 12, so the data starts at 16: width at 16,
  // height at 20, depth at 24, colour type at 25 and interlace at 28.
  EXPECT_EQ(be32(16), static_cast<std::uint32_t>(width));
  EXPECT_EQ(be32(20), static_cast<std::uint32_t>(height));
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 6);
  EXPECT_EQ(png[28], 0);

  const RgbaImage decoded = DecodeImage(png);
  EXPECT_EQ(decoded.width, width);
  EXPECT_EQ(decoded.height, height);
  EXPECT_EQ(decoded.pixels, rgba);

  int w = 0;
  int h = 0;
  EXPECT_EQ(ReadWithLibpng(png, w, h), rgba);
  EXPECT_EQ(w, width);
  EXPECT_EQ(h, height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngEncode,
                         ::testing::Values(SizeCase{1, 1}, SizeCase{2, 2}, SizeCase{3, 2}, SizeCase{17, 5},
                                         SizeCase{1, 300}, SizeCase{300, 1}, SizeCase{512, 512}));

TEST(PngEncode, UniformPicturesCompress) {
  const Bytes rgba(256 * 256 * 4, 0x7F);
  // The 262144 bytes of pixels must shrink to fewer than 13107.
  EXPECT_LT(EncodePng(256, 256, rgba).size(), rgba.size() / 20);
}

TEST(PngEncode, RefusesSizesAndBuffersThatDoNotMatch) {
  EXPECT_THROW((void)EncodePng(0, 1, {}), std::invalid_argument);
  EXPECT_THROW((void)EncodePng(1, -1, {}), std::invalid_argument);
  // The buffer has the right length for this width, so only the size limit can cause the refusal.
  EXPECT_THROW((void)EncodePng(16385, 1, Bytes(16385 * 4)), std::invalid_argument);
  // A 2 x 2 picture needs exactly 16 bytes; one too few and one too many are both refused.
  EXPECT_THROW((void)EncodePng(2, 2, Bytes(15)), std::invalid_argument);
  EXPECT_THROW((void)EncodePng(2, 2, Bytes(17)), std::invalid_argument);
}

}  // namespace
}  // namespace plat
