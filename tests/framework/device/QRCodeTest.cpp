// QR codes: generated textures decode to their text, and the decoder finds codes made by
// an independent encoder (libqrencode) in camera-sized frames, at several sizes, rotated
// and inverted.

#include <qrencode.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/device/qr/QRCodeDecoder.h"
#include "framework/device/qr/QRCodeTextureGenerator.h"
#include "platform/engine/Engine.h"
#include "platform/image/Texture2D.h"

namespace kiv {
namespace {

constexpr const char* kAddress = "0x52908400098527886E0F7030069857D2E4169EE7";

// A grey frame of the camera's size (RGBA rows).
struct Frame {
  int width = 1280;
  int height = 720;
  std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(static_cast<std::size_t>(1280) * 720 * 4, 128);
  void Set(int x, int y, std::uint8_t v) {
    std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    p[0] = p[1] = p[2] = v;
    p[3] = 255;
  }
};

enum class Turn { None, Quarter };

// Draws `text` encoded by libqrencode at (left, top), `scale` pixels a module, with a
// four-module quiet zone; `inverted` draws light modules on dark.
void DrawQrencode(Frame& frame, const std::string& text, int left, int top, int scale, Turn turn, bool inverted) {
  QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
  ASSERT_NE(code, nullptr);
  const int n = code->width;
  const int quiet = 4;
  const std::uint8_t dark = inverted ? 255 : 0;
  const std::uint8_t light = inverted ? 0 : 255;
  for (int my = -quiet; my < n + quiet; ++my) {
    for (int mx = -quiet; mx < n + quiet; ++mx) {
      bool set = false;
      if (mx >= 0 && my >= 0 && mx < n && my < n) {
        const int sx = turn == Turn::Quarter ? my : mx;
        const int sy = turn == Turn::Quarter ? n - 1 - mx : my;
        set = (code->data[sy * n + sx] & 1) != 0;
      }
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          frame.Set(left + (mx + quiet) * scale + dx, top + (my + quiet) * scale + dy, set ? dark : light);
    }
  }
  QRcode_free(code);
}

TEST(QRCodeDecoderTest, FindsIndependentlyEncodedCodesInCameraFrames) {
  struct Case {
    const char* what;
    int scale;
    Turn turn;
    bool inverted;
  };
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
  }
}

TEST(QRCodeDecoderTest, NothingInAFrameWithoutACodeOrTooSmall) {
  QRCodeDecoder decoder;
  Frame frame;
  for (int x = 0; x < 1280; x += 7) frame.Set(x, 300, 0);  // some noise, no symbol
  EXPECT_EQ(decoder.Decode(frame.rgba, frame.width, frame.height), std::nullopt);
  const std::vector<std::uint8_t> tiny(15 * 15 * 4, 255);
  EXPECT_EQ(decoder.Decode(tiny, 15, 15), std::nullopt);
  EXPECT_EQ(decoder.Decode(tiny, 16, 16), std::nullopt) << "too few pixels for the size";
}

TEST(QRCodeTextureGeneratorTest, GeneratedTextureIsBlackOnWhiteAndDecodesToItsText) {
  plat::Engine engine;
  QRCodeTextureGenerator generator;
  const auto first = generator.Generate(kAddress, {256.7f, 256.2f}, 0);
  const auto second = generator.Generate(kAddress, {256, 256}, 0);
  ASSERT_EQ(first->width(), 256);
  ASSERT_EQ(first->height(), 256);
  EXPECT_NE(first.get(), second.get());
  const auto pixels = first->GetRawTextureData();
  std::size_t black = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    ASSERT_TRUE((pixels[i] == 0 || pixels[i] == 255) && pixels[i] == pixels[i + 1] && pixels[i] == pixels[i + 2]);
    ASSERT_EQ(pixels[i + 3], 255);
    black += pixels[i] == 0 ? 1 : 0;
  }
  EXPECT_GT(black, pixels.size() / 4 / 4);

  // Drawn with a quiet zone into a camera frame, it reads back.
  const auto withMargin = generator.Generate(kAddress, {300, 300}, 4);
  Frame frame;
  const auto code = withMargin->GetRawTextureData();
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) frame.Set(500 + x, 200 + y, code[(static_cast<std::size_t>(y) * 300 + x) * 4]);
  QRCodeDecoder decoder;
  EXPECT_EQ(decoder.Decode(frame.rgba, frame.width, frame.height), std::optional<std::string>(kAddress));

  // A different size later is drawn at that size.
  EXPECT_EQ(generator.Generate(kAddress, {400, 400}, 0)->width(), 400);
  EXPECT_THROW((void)generator.Generate(kAddress, {10, 10}, 0), std::invalid_argument);
}

}  // namespace
}  // namespace kiv
