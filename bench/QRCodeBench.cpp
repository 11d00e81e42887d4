// Decoding one 1280x720 camera frame with a QR code (a wallet address) and one without,
// with the scanner's decoder (rotation tried, and the inverse tried when nothing is found)
// against zxing's own decode of the same frame in the same run. The scanner decodes at
// most five frames a second on the main thread, so one frame must take well under 30 ms.

#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/device/qr/QRCodeDecoder.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
const std::string kAddress = "0x52908400098527886E0F7030069857D2E4169EE7";

// A mid-grey frame with a 300-pixel code in it, or without one.
std::vector<std::uint8_t> Frame(bool withCode) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4, 128);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  if (!withCode) return rgba;
  ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
  writer.setMargin(4);
  const ZXing::BitMatrix code = writer.encode(kAddress, 300, 300);
  for (int y = 0; y < code.height(); ++y) {
    for (int x = 0; x < code.width(); ++x) {
      std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y + 200) * kWidth + (x + 490)) * 4;
      p[0] = p[1] = p[2] = code.get(x, y) ? 0 : 255;
    }
  }
  return rgba;
}

void BM_ScannerDecoder(benchmark::State& state) {
  const bool withCode = state.range(0) != 0;
  const auto frame = Frame(withCode);
  kiv::QRCodeDecoder decoder;
  for (auto _ : state) {
    auto text = decoder.Decode(frame, kWidth, kHeight);
    if (withCode && text != kAddress) throw std::runtime_error("the code was not found");
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ScannerDecoder)->Arg(1)->Arg(0)->ArgName("code")->Unit(benchmark::kMillisecond);

void BM_ZXingReadBarcode(benchmark::State& state) {
  const bool withCode = state.range(0) != 0;
  const auto frame = Frame(withCode);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryRotate(true);
  hints.setTryHarder(true);
  for (auto _ : state) {
    const ZXing::Result result = ZXing::ReadBarcode(ZXing::ImageView(frame.data(), kWidth, kHeight, ZXing::ImageFormat::RGBX), hints);
    if (withCode && result.text() != kAddress) throw std::runtime_error("the code was not found");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_ZXingReadBarcode)->Arg(1)->Arg(0)->ArgName("code")->Unit(benchmark::kMillisecond);

}  // namespace
