#pragma once
// Camera frames with QR codes for the QR tests: a grey frame of the camera's size with a
// symbol encoded by libqrencode (an encoder independent of the one under test), drawn at
// a scale, a quarter turn or not, dark on light or inverted; and the frame as a PNG file.

#include <qrencode.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/ImageCodec.h"

namespace kiv::qrtest {

// A grey frame (RGBA rows from the top row).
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
inline void DrawQrencode(Frame& frame, const std::string& text, int left, int top, int scale, Turn turn,
                         bool inverted) {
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

// Writes the frame as a PNG file (libspng).
inline void WriteFramePng(const Frame& frame, const std::filesystem::path& path) {
  const std::vector<std::uint8_t> png = plat::EncodePng(frame.width, frame.height, frame.rgba);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Reads a PNG file back into pixels, as the camera stand-in takes them.
inline plat::RgbaImage ReadPng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return plat::DecodeImage(bytes);
}

}  // namespace kiv::qrtest
