#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/ImageCodec.h"
#include "tests/platform/image/PngTestSupport.h"

namespace plat {
namespace {

using test::Bytes;
using test::BuildPng;
using test::PngParts;

TEST(PngSupport, CrcMatchesTheStandardIendChunk) {
  // Every PNG ends in 00 00 00 00 "IEND" AE 42 60 82.
  const std::uint8_t iend[] = {'I', 'E', 'N', 'D'};
  EXPECT_EQ(test::Crc32(iend, 4), 0xAE426082u);
}

struct FormatCase {
  const char* name;
  PngParts parts;
  Bytes rgba;  // expected, top row first
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class PngFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PngFormats, DecodeToTheExpectedRgba) {
  const FormatCase& c = GetParam();
  const Bytes png = BuildPng(c.parts);
  ASSERT_EQ(DetectImageFormat(png), ImageFileFormat::Png);
  const RgbaImage image = DecodeImage(png);
  EXPECT_EQ(image.width, static_cast<int>(c.parts.width));
  EXPECT_EQ(image.height, static_cast<int>(c.parts.height));
  EXPECT_EQ(image.pixels, c.rgba);
}

PngParts Parts(std::uint32_t w, std::uint32_t h, std::uint8_t depth, std::uint8_t type, Bytes scanlines) {
  PngParts p;
  p.width = w;
  p.height = h;
  p.bitDepth = depth;
  p.colorType = type;
  p.scanlines = std::move(scanlines);
  return p;
}

PngParts WithPalette(PngParts p, Bytes palette, Bytes transparency) {
  p.palette = std::move(palette);
  p.transparency = std::move(transparency);
  return p;
}

PngParts Split(PngParts p, std::size_t idat, std::size_t stored) {
  p.idatSplit = idat;
  p.storedBlock = stored;
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    ColourTypes, PngFormats,
    ::testing::Values(
        FormatCase{"RGBA 8-bit 2x2",
                   Parts(2, 2, 8, 6, {0, 255, 0, 0, 255, 0, 255, 0, 128, /**/ 0, 0, 0, 255, 0, 10, 20, 30, 40}),
                   {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40}},
        FormatCase{"RGB 8-bit: opaque", Parts(2, 1, 8, 2, {0, 1, 2, 3, 4, 5, 6}), {1, 2, 3, 255, 4, 5, 6, 255}},
        FormatCase{"grey 8-bit", Parts(2, 1, 8, 0, {0, 0, 200}), {0, 0, 0, 255, 200, 200, 200, 255}},
        FormatCase{"grey with alpha 8-bit", Parts(1, 1, 8, 4, {0, 90, 7}), {90, 90, 90, 7}},
        FormatCase{"grey 1-bit", Parts(3, 1, 1, 0, {0, 0b10100000}),
                   {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        FormatCase{"RGBA 16-bit scaled to 8",
                   Parts(1, 1, 16, 6, {0, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80, 0xFF, 0xFF}), {255, 0, 128, 255}},
        FormatCase{"palette with transparency",
                   WithPalette(Parts(3, 1, 8, 3, {0, 2, 0, 1}), {10, 20, 30, 40, 50, 60, 70, 80, 90}, {0, 128}),
                   {70, 80, 90, 255, 10, 20, 30, 0, 40, 50, 60, 128}},
        FormatCase{"RGB with the Sub filter",
                   Parts(2, 1, 8, 2, {1, 10, 20, 30, 5, 5, 5}), {10, 20, 30, 255, 15, 25, 35, 255}},
        FormatCase{"grey with the Up filter", Parts(1, 2, 8, 0, {0, 100, 2, 27}),
                   {100, 100, 100, 255, 127, 127, 127, 255}},
        FormatCase{"zlib stream over several IDAT chunks and stored blocks",
                   Split(Parts(2, 2, 8, 6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11, 12, 13, 14, 15, 16}), 5, 4),
                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}));

// A small, valid RGBA file for the damage tests below.
Bytes SmallPng() {
  return BuildPng(Parts(2, 2, 8, 6, {0, 255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 0, 255, 0, 10, 20, 30, 40}));
}

TEST(PngDamage, EveryTruncationBeforeTheClosingCrcIsRefused) {
  // A file cut anywhere up to and including the IEND chunk's type is refused. Only a
  // cut inside the last four bytes (the CRC of the empty IEND chunk, after every pixel
  // has been checked) still yields the whole picture.
  const Bytes png = SmallPng();
  ASSERT_NO_THROW((void)DecodeImage(png));
  for (std::size_t length = 0; length < png.size() - 4; ++length) {
    const Bytes cut(png.begin(), png.begin() + static_cast<long>(length));
    EXPECT_THROW((void)DecodeImage(cut), ImageCodecException) << "cut to " << length << " of " << png.size();
  }
}

TEST(PngDamage, EverySingleBitFlipIsRefused) {
  // Signature, lengths, types, data and CRCs: a flipped bit anywhere is caught.
  const Bytes png = SmallPng();
  for (std::size_t at = 0; at < png.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      Bytes damaged = png;
      damaged[at] ^= static_cast<std::uint8_t>(1 << bit);
      EXPECT_THROW((void)DecodeImage(damaged), ImageCodecException) << "byte " << at << " bit " << bit;
    }
  }
}

TEST(PngDamage, DamagedPixelDataUnderAMatchingCrcFailsTheZlibChecksum) {
  // As if the damage had happened before the CRC was written: the zlib stream's own
  // checks (header check bits, final-block flag, block lengths, Adler-32) must catch
  // it. The lowest bit is flipped because every byte's lowest bit counts (the upper
  // bits of a stored block's header byte are padding that inflate ignores).
  const Bytes png = SmallPng();
  const std::size_t idat = test::FindChunk(png, "IDAT");
  const std::size_t length = std::size_t{png[idat + 2]} << 8 | png[idat + 3];
  for (std::size_t at = idat + 8; at < idat + 8 + length; ++at) {
    Bytes damaged = png;
    damaged[at] ^= 0x01;
    test::FixChunkCrc(damaged, idat);
    EXPECT_THROW((void)DecodeImage(damaged), ImageCodecException) << "IDAT byte " << at - idat - 8;
  }
}

struct HeaderCase {
  const char* name;
  std::uint32_t width;
  std::uint32_t height;
  std::uint8_t depth;
  std::uint8_t type;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class PngBadHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PngBadHeader, IsRefusedBeforeDecoding) {
  const HeaderCase& c = GetParam();
  // The pixel data of a 1 x 1 image of that colour type, so that the header is the fault.
  const Bytes scanline = c.type == 3 ? Bytes{0, 0} : Bytes{0, 1, 2, 3, 4};
  EXPECT_THROW((void)DecodeImage(BuildPng(Parts(c.width, c.height, c.depth, c.type, scanline))),
               ImageCodecException)
      << c.name;
}

INSTANTIATE_TEST_SUITE_P(Header, PngBadHeader,
                         ::testing::Values(HeaderCase{"zero width", 0, 1, 8, 6}, HeaderCase{"zero height", 1, 0, 8, 6},
                                         HeaderCase{"wider than the largest texture", 16385, 1, 8, 6},
                                         HeaderCase{"taller than the largest texture", 1, 16385, 8, 6},
                                         HeaderCase{"width beyond 2^31", 0x80000000u, 1, 8, 6},
                                         HeaderCase{"RGBA of 4 bits", 1, 1, 4, 6},
                                         HeaderCase{"unknown colour type", 1, 1, 8, 5},
                                         HeaderCase{"palette without PLTE", 1, 1, 8, 3}));

TEST(PngDamage, NotAnImageAtAll) {
  EXPECT_THROW((void)DecodeImage({}), ImageCodecException);
  const Bytes text = {'<', 'h', 't', 'm', 'l', '>', ' ', '4', '0', '4'};
  EXPECT_EQ(DetectImageFormat(text), ImageFileFormat::Unknown);
  EXPECT_THROW((void)DecodeImage(text), ImageCodecException);
}

TEST(PngFromLibpng, DecodesAFileWrittenByLibpng) {
  // libpng, a separate implementation, writes an RGBA file from known pixels.
  constexpr int kWidth = 5;
  constexpr int kHeight = 3;
  Bytes rgba(kWidth * kHeight * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37 + 11);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kWidth;
  image.height = kHeight;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
  Bytes png(size);
  ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr)) << image.message;
  png.resize(size);
  png_image_free(&image);

  const RgbaImage decoded = DecodeImage(png);
  EXPECT_EQ(decoded.width, kWidth);
  EXPECT_EQ(decoded.height, kHeight);
  EXPECT_EQ(decoded.pixels, rgba);
}

}  // namespace
}  // namespace plat
