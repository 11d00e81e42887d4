/*
 * Encodes small pictures of known colours to JPEG, decodes them with DecodeImage and compares
 * chosen pixels within a tolerance, because JPEG is lossy. The damage tests start from a JPEG of
 * the two-band picture, cut it short or break its markers, and expect ImageCodecException. A
 * failed encode is recorded as a test failure and gives an empty vector, so the calling test still
 * runs on.
 */
#include <gtest/gtest.h>

#include <turbojpeg.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/image/ImageCodec.h"

namespace plat {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes a JPEG with libjpeg-turbo's own encoder, as a camera or web server would.
Bytes EncodeJpeg(const Bytes& pixels, int width, int height, int pixelFormat, int subsampling, int quality) {
  tjhandle handle = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int rc =
      tjCompress2(handle, pixels.data(), width, 0, height, pixelFormat, &out, &size, subsampling, quality, 0);
  Bytes jpeg;
  // The bytes are copied before tjFree, because the library allocated this buffer and the pointer
  // is dangling afterwards.
  if (rc == 0) jpeg.assign(out, out + size);
  tjFree(out);
  tjDestroy(handle);
  // ADD_FAILURE and not an ASSERT macro: those return without a value, which a function returning
  // Bytes cannot do.
  if (rc != 0) ADD_FAILURE() << "the test's JPEG encoder failed";
  return jpeg;
}

// A 16 x 16 picture: top half red, bottom half blue, in RGB.
Bytes TwoBands() {
  Bytes rgb(16 * 16 * 3);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      std::uint8_t* p = &rgb[static_cast<std::size_t>((y * 16 + x) * 3)];
      // The colour changes at row 8, the edge of JPEG's 8 x 8 blocks, so with 4:4:4 sampling every
      // block is one flat colour and loses very little.
      p[0] = y < 8 ? 220 : 10;
      p[1] = 30;
      p[2] = y < 8 ? 20 : 230;
    }
  }
  return rgb;
}

// Colours may be off by 6 either way, but alpha must be exactly 255, since JPEG stores none and
// the decoder fills it in.
void ExpectNear(const std::uint8_t* rgba, int r, int g, int b, const char* where) {
  EXPECT_NEAR(rgba[0], r, 6) << where;
  EXPECT_NEAR(rgba[1], g, 6) << where;
  EXPECT_NEAR(rgba[2], b, 6) << where;
  EXPECT_EQ(rgba[3], 255) << where;
}

TEST(JpegDecode, ColourPictureComesOutAsOpaqueRgbaTopRowFirst) {
  const Bytes jpeg = EncodeJpeg(TwoBands(), 16, 16, TJPF_RGB, TJSAMP_444, 100);
  ASSERT_EQ(DetectImageFormat(jpeg), ImageFileFormat::Jpeg);
  const RgbaImage image = DecodeImage(jpeg);
  ASSERT_EQ(image.width, 16);
  ASSERT_EQ(image.height, 16);
  ASSERT_EQ(image.pixels.size(), 16u * 16u * 4u);
  ExpectNear(&image.pixels[(2 * 16 + 5) * 4], 220, 30, 20, "top band");
  ExpectNear(&image.pixels[(13 * 16 + 5) * 4], 10, 30, 230, "bottom band");
}

TEST(JpegDecode, GreyPictureFillsAllThreeChannels) {
  Bytes grey(8 * 8, 0);
  // Index 32 starts row 4, in the middle of the single 8 x 8 block, so the pixels checked below
  // are in rows 1 and 6, away from the edge.
  for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = i < 32 ? 40 : 200;
  const RgbaImage image = DecodeImage(EncodeJpeg(grey, 8, 8, TJPF_GRAY, TJSAMP_GRAY, 100));
  ASSERT_EQ(image.width, 8);
  ExpectNear(&image.pixels[(1 * 8 + 1) * 4], 40, 40, 40, "upper half");
  ExpectNear(&image.pixels[(6 * 8 + 1) * 4], 200, 200, 200, "lower half");
}

TEST(JpegDecode, OddSizesAndChromaSubsamplingDecode) {
  Bytes rgb(33 * 7 * 3, 128);
  const RgbaImage image = DecodeImage(EncodeJpeg(rgb, 33, 7, TJPF_RGB, TJSAMP_420, 85));
  EXPECT_EQ(image.width, 33);
  EXPECT_EQ(image.height, 7);
  // Row 6, column 32 is the last of 231 pixels, in a 16 x 16 chroma unit that the picture only
  // partly fills.
  ExpectNear(&image.pixels[(6 * 33 + 32) * 4], 128, 128, 128, "last pixel");
}

TEST(JpegDamage, EveryTruncationIsRefused) {
  const Bytes jpeg = EncodeJpeg(TwoBands(), 16, 16, TJPF_RGB, TJSAMP_444, 90);
  // The whole file must decode first, or the refusals below would prove nothing about the cuts.
  ASSERT_NO_THROW((void)DecodeImage(jpeg));
  for (std::size_t length = 0; length < jpeg.size(); ++length) {
    const Bytes cut(jpeg.begin(), jpeg.begin() + static_cast<long>(length));
    EXPECT_THROW((void)DecodeImage(cut), ImageCodecException) << "cut to " << length << " of " << jpeg.size();
  }
}

TEST(JpegDamage, BrokenMarkersAreRefused) {
  const Bytes jpeg = EncodeJpeg(TwoBands(), 16, 16, TJPF_RGB, TJSAMP_444, 90);
  // The start-of-frame marker (FF C0) replaced: no frame header before the scan.
  Bytes noFrame = jpeg;
  // The search starts after the two bytes of the start-of-image marker and stops at the first
  // match.
  for (std::size_t i = 2; i + 1 < noFrame.size(); ++i) {
    if (noFrame[i] == 0xFF && noFrame[i + 1] == 0xC0) {
      noFrame[i + 1] = 0xC8;  // JPG extension marker, reserved
      break;
    }
  }
  EXPECT_THROW((void)DecodeImage(noFrame), ImageCodecException);
  // Only the signature.
  EXPECT_THROW((void)DecodeImage(Bytes{0xFF, 0xD8, 0xFF}), ImageCodecException);
}

}  // namespace
}  // namespace plat
