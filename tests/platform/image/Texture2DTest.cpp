/*
 * Checks how a texture holds its pixels and how they pass through PNG and back. Pictures come from
 * a small hand-made PNG or from bytes written straight into the raw data, go through LoadImage and
 * EncodeToPNG, and are compared as decoded pixels. Raw data starts at the bottom row while a PNG
 * starts at the top, so loading and encoding must both turn the rows over. Bad sizes throw,
 * whereas bad image data only makes LoadImage return false, and neither may disturb the existing
 * pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/Texture2D.h"
#include "tests/platform/image/PngTestSupport.h"

namespace plat {
namespace {

using test::Bytes;

// A 2 x 3 picture whose three rows are red, green and blue from the top.
Bytes ThreeRowsPng() {
  // In a PNG each scanline opens with a filter byte, here 0 for none, and colour type 2 has three
  // bytes per pixel. A row is therefore 1 + 2 * 3 = 7 bytes.
  test::PngParts parts;
  parts.width = 2;
  parts.height = 3;
  parts.colorType = 2;
  parts.scanlines = {0, 255, 0, 0, 255, 0, 0,  //
                     0, 0, 255, 0, 0, 255, 0,  //
                     0, 0, 0, 255, 0, 0, 255};
  return test::BuildPng(parts);
}

TEST(Texture2D, NewTextureIsTransparentBlackRgba32) {
  auto texture = MakeObject<Texture2D>(2, 2);
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(texture->format(), TextureFormat::RGBA32);
  EXPECT_EQ(Bytes(texture->GetRawTextureData().begin(), texture->GetRawTextureData().end()), Bytes(16, 0));
  EXPECT_TRUE(texture->IsAlive());
}

TEST(Texture2D, RefusesSizesOutsideTheEnginesRange) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {-2, 2}, {16385, 1}, {1, 16385}}) {
    EXPECT_THROW((void)MakeObject<Texture2D>(w, h), std::invalid_argument) << w << " x " << h;
  }
  auto texture = MakeObject<Texture2D>(1, 1);
  // A refused size must leave the old buffer in place: 1 x 1 pixel at 4 bytes is still 4.
  EXPECT_THROW(texture->Reinitialize(0, 4), std::invalid_argument);
  EXPECT_EQ(texture->GetRawTextureData().size(), 4u);
}

TEST(Texture2D, LoadImageTakesTheImagesSizeWithTheBottomRowFirst) {
  auto texture = MakeObject<Texture2D>(2, 2);
  ASSERT_TRUE(texture->LoadImage(ThreeRowsPng()));
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 3);
  const auto raw = texture->GetRawTextureData();
  ASSERT_EQ(raw.size(), 2u * 3u * 4u);
  // Row 0 is the bottom of the picture (blue), row 2 its top (red).
  EXPECT_EQ(Bytes(raw.begin(), raw.begin() + 4), (Bytes{0, 0, 255, 255}));
  // One row takes 2 * 4 = 8 bytes, so the rows start at offsets 0, 8 and 16. The source has no
  // alpha, which is filled in as 255.
  EXPECT_EQ(Bytes(raw.begin() + 8, raw.begin() + 12), (Bytes{0, 255, 0, 255}));
  EXPECT_EQ(Bytes(raw.begin() + 16, raw.begin() + 20), (Bytes{255, 0, 0, 255}));
}

TEST(Texture2D, EncodeToPngWritesThePictureUpright) {
  auto texture = MakeObject<Texture2D>(2, 2);
  ASSERT_TRUE(texture->LoadImage(ThreeRowsPng()));
  const RgbaImage image = DecodeImage(texture->EncodeToPNG());
  // Compares decoded pixels, because two valid PNG files of one picture can differ in their bytes.
  EXPECT_EQ(image.pixels, DecodeImage(ThreeRowsPng()).pixels);
}

TEST(Texture2D, SavedAndLoadedAgainIsTheSameTexture) {
  auto texture = MakeObject<Texture2D>(7, 5);
  auto raw = texture->GetRawTextureData();
  // The 7 * 5 * 4 = 140 bytes all differ, since 13 is odd and the product wraps at 256; a swapped
  // row, pixel or channel would show.
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(i * 13 + 1);
  const Bytes png = texture->EncodeToPNG();

  auto copy = MakeObject<Texture2D>(2, 2);
  ASSERT_TRUE(copy->LoadImage(png));
  EXPECT_EQ(copy->width(), 7);
  EXPECT_EQ(copy->height(), 5);
  EXPECT_EQ(Bytes(copy->GetRawTextureData().begin(), copy->GetRawTextureData().end()),
            Bytes(texture->GetRawTextureData().begin(), texture->GetRawTextureData().end()));
}

TEST(Texture2D, FailedLoadReportsFalseAndLeavesTheTextureAsItWas) {
  // What a half-written or damaged cache file looks like.
  const Bytes good = ThreeRowsPng();
  Bytes flipped = good;
  // One changed bit in the middle keeps the length and the signature intact, so the damage can
  // only be found by checking the contents.
  flipped[flipped.size() / 2] ^= 0x04;
  // The second case loses 12 bytes, the size of the closing IEND chunk.
  const std::vector<Bytes> bad = {{}, Bytes(good.begin(), good.begin() + static_cast<long>(good.size() - 12)),
                                  Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), flipped,
                                  Bytes(100, 0)};
  for (std::size_t i = 0; i < bad.size(); ++i) {
    auto texture = MakeObject<Texture2D>(2, 2);
    // A new texture is all zeros, so this mark tells an untouched buffer from one that was
    // cleared.
    texture->GetRawTextureData()[0] = 9;
    EXPECT_FALSE(texture->LoadImage(bad[i])) << "case " << i;
    EXPECT_EQ(texture->width(), 2) << "case " << i;
    EXPECT_EQ(texture->height(), 2) << "case " << i;
    ASSERT_EQ(texture->GetRawTextureData().size(), 16u);
    EXPECT_EQ(texture->GetRawTextureData()[0], 9) << "case " << i;
  }
}

TEST(Texture2D, DestroyedTextureIsNoLongerAlive) {
  auto texture = MakeObject<Texture2D>(1, 1);
  std::weak_ptr<Texture2D> weak = texture;
  // The shared pointer still owns the object here, so the weak pointer has not expired; IsAlive
  // must also notice the destruction.
  Object::DestroyImmediate(texture.get());
  EXPECT_FALSE(IsAlive(weak));
}

}  // namespace
}  // namespace plat
