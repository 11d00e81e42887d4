// QR codes: generated textures decode to their text (also as shown, and by zbarimg), and
// the decoder finds codes made by an independent encoder (libqrencode) in camera-sized
// frames, at several sizes, rotated and inverted.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/device/qr/QRCodeDecoder.h"
#include "framework/device/qr/QRCodeTextureGenerator.h"
#include "tests/framework/device/QRCodeTestFrames.h"
#include "platform/engine/Engine.h"
#include "platform/image/Texture2D.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

// Tests both directions of the QR code: the decoder reads symbols drawn by another encoder, and
// the generator's textures are read back by the decoder and by an external command. Test frames
// are filled pixel by pixel and passed to Decode as raw RGBA bytes with a width, a height and,
// where rows start at the bottom, a row order. Generated textures take the same path through their
// raw bytes, and a second one through a PNG file in a temporary folder.
constexpr const char* kAddress = "0x52908400098527886E0F7030069857D2E4169EE7";

using qrtest::DrawQrencode;
using qrtest::Frame;
using qrtest::Turn;

TEST(QRCodeDecoderTest, FindsIndependentlyEncodedCodesInCameraFrames) {
  struct Case {
    const char* what;
    int scale;
    Turn turn;
    bool inverted;
  };
  // Frame::Set checks no bounds, so every symbol must fit in 1280 by 720. The 42-byte address
  // needs 29 modules at level M, 37 with the quiet zones, so scale 9 draws 333 pixels a side and
  // ends at row 393 from top 60.
  const std::vector<Case> cases = {
      {"small", 3, Turn::None, false},
      {"large", 9, Turn::None, false},
      {"quarter turn", 5, Turn::Quarter, false},
      {"inverted", 5, Turn::None, true},
      {"inverted quarter turn", 4, Turn::Quarter, true},
  };
  QRCodeDecoder decoder;
  for (const Case& c : cases) {
    Frame frame;
    DrawQrencode(frame, kAddress, 200, 60, c.scale, c.turn, c.inverted);
    EXPECT_EQ(decoder.Decode(frame.rgba, frame.width, frame.height), std::optional<std::string>(kAddress)) << c.what;
    // The same rows stored bottom first, as a texture holds them, read upright.
    std::vector<std::uint8_t> bottomUp(frame.rgba.size());
    // Bytes in a row: 1280 * 4 = 5120. Output row 0 is copied from source row 719, so the picture
    // is flipped without touching the order of pixels within a row.
    const std::size_t row = static_cast<std::size_t>(frame.width) * 4;
    for (int y = 0; y < frame.height; ++y)
      std::copy_n(frame.rgba.begin() + static_cast<std::ptrdiff_t>((frame.height - 1 - y) * row), row,
                  bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row));
    EXPECT_EQ(decoder.Decode(bottomUp, frame.width, frame.height, QRCodeDecoder::RowOrder::BottomRowFirst),
              std::optional<std::string>(kAddress))
        << c.what << ", bottom row first";
  }
}

TEST(QRCodeDecoderTest, NothingInAFrameWithoutACodeOrTooSmall) {
  QRCodeDecoder decoder;
  Frame frame;
  for (int x = 0; x < 1280; x += 7) frame.Set(x, 300, 0);  // some noise, no symbol
  EXPECT_EQ(decoder.Decode(frame.rgba, frame.width, frame.height), std::nullopt);
  const std::vector<std::uint8_t> tiny(15 * 15 * 4, 255);
  EXPECT_EQ(decoder.Decode(tiny, 15, 15), std::nullopt);
  // The buffer holds 900 bytes while 16 by 16 RGBA pixels need 1024, so the decoder has to compare
  // the size with the buffer before reading.
  EXPECT_EQ(decoder.Decode(tiny, 16, 16), std::nullopt) << "too few pixels for the size";
}

TEST(QRCodeTextureGeneratorTest, GeneratedTextureIsBlackOnWhiteAndDecodesToItsText) {
  plat::Engine engine;
  QRCodeTextureGenerator generator;
  // The fractional size is cut, not rounded: 256.7 gives 256, where rounding would give 257.
  const auto first = generator.Generate(kAddress, {256.7f, 256.2f}, 0);
  const auto second = generator.Generate(kAddress, {256, 256}, 0);
  ASSERT_EQ(first->width(), 256);
  ASSERT_EQ(first->height(), 256);
  // Equal text and size still give two separate textures, so one caller's texture is not handed to
  // another.
  EXPECT_NE(first.get(), second.get());
  const auto pixels = first->GetRawTextureData();
  std::size_t black = 0;
  // Steps one RGBA pixel at a time; a blended grey at a module edge would fail here.
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    ASSERT_TRUE((pixels[i] == 0 || pixels[i] == 255) && pixels[i] == pixels[i + 1] && pixels[i] == pixels[i + 2]);
    ASSERT_EQ(pixels[i + 3], 255);
    black += pixels[i] == 0 ? 1 : 0;
  }
  // More than a quarter of the pixels must be black: 65536 pixels, so over 16384. An all-white
  // texture would pass the loop above but not this.
  EXPECT_GT(black, pixels.size() / 4 / 4);

  // Drawn with a quiet zone into a camera frame, it reads back.
  const auto withMargin = generator.Generate(kAddress, {300, 300}, 4);
  Frame frame;
  // Rows are copied in stored order, raw row 0 to frame row 200. One channel is enough because the
  // pixels are grey.
  const auto code = withMargin->GetRawTextureData();
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) frame.Set(500 + x, 200 + y, code[(static_cast<std::size_t>(y) * 300 + x) * 4]);
  QRCodeDecoder decoder;
  EXPECT_EQ(decoder.Decode(frame.rgba, frame.width, frame.height), std::optional<std::string>(kAddress));

  // A different size later is drawn at that size.
  EXPECT_EQ(generator.Generate(kAddress, {400, 400}, 0)->width(), 400);
  // Even the smallest QR symbol is 21 modules wide, so 10 pixels cannot give each module a pixel
  // and the generator throws.
  EXPECT_THROW((void)generator.Generate(kAddress, {10, 10}, 0), std::invalid_argument);
}

// What zbarimg reads in a PNG file: its texts, one a line.
std::string ZbarReads(const std::filesystem::path& png) {
  std::string result;
  FILE* pipe = ::popen(("zbarimg -q --raw '" + png.string() + "' 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return "zbarimg did not start";
  // fgets takes at most 255 characters at a time; longer lines arrive in pieces and are joined in
  // the result.
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) result += buffer.data();
  ::pclose(pipe);
  return result;
}

TEST(QRCodeTextureGeneratorTest, CodesOfAnyUtf8TextReadBackAsShownByTheDecoderAndByZbarimg) {
  plat::Engine engine;
  test_support::TemporaryFolder folder;
  QRCodeTextureGenerator generator;
  QRCodeDecoder decoder;
  // The size is used for both sides in pixels; the margin is passed on to Generate as it stands.
  struct Case {
    std::string text;
    float size;
    int margin;
  };
  const std::vector<Case> cases = {
      {"été", 296, 4},
      {"ウォレット1", 512, 4},  // a wallet label
      {"ウォレット1", 400, 4},
      {"Ünïcödé ✓", 400, 4},
      {"fish 🎣🐟", 296, 4},
      {"Ça va? Ñandú", 512, 2},
      {kAddress, 296, 4},
      {"https://nerolu.example/invite?code=A1B2", 256, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(static_cast<int>(c.size)));
    const auto texture = generator.Generate(c.text, {c.size, c.size}, c.margin);
    // The texture's rows, bottom first, read as the picture is shown.
    EXPECT_EQ(decoder.Decode(texture->GetRawTextureData(), texture->width(), texture->height(),
                             QRCodeDecoder::RowOrder::BottomRowFirst),
              std::optional<std::string>(c.text));
    const auto path = folder.File("code.png");
    {
      // The block ends before zbarimg runs, because closing the stream is what flushes the whole
      // PNG to disk. Each case overwrites the same file.
      const std::vector<std::uint8_t> png = texture->EncodeToPNG();
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // With --raw the text is printed without a symbology prefix and ends in a newline, hence the
    // one added here.
    EXPECT_EQ(ZbarReads(path), c.text + "\n");
  }
}

}  // namespace
}  // namespace kiv
