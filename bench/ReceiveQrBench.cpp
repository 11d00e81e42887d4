// The receive dialog's QR code of a wallet address, drawn by the framework's generator into a
// 240 x 240 texture (as the dialog asks for it), against libqrencode encoding the same text
// and scaling its modules into a picture of the same size, in the same run. The dialog draws
// the code once per opening, so this is a per-opening cost: well under a frame is the aim.

#include <qrencode.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/device/qr/QRCodeTextureGenerator.h"
#include "platform/image/Texture2D.h"

namespace {

const std::string kReceiveAddress = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";
constexpr int kReceiveSize = 240;

void BM_ReceiveQrGenerator(benchmark::State& state) {
  kiv::QRCodeTextureGenerator generator;
  for (auto _ : state) {
    auto texture = generator.Generate(kReceiveAddress, {kReceiveSize, kReceiveSize}, 0);
    if (!texture || texture->width() != kReceiveSize) throw std::runtime_error("no code");
    benchmark::DoNotOptimize(texture->GetRawTextureData().data());
  }
}
BENCHMARK(BM_ReceiveQrGenerator)->Unit(benchmark::kMicrosecond);

void BM_ReceiveQrLibqrencode(benchmark::State& state) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kReceiveSize) * kReceiveSize * 4);
  for (auto _ : state) {
    QRcode* code = QRcode_encodeString(kReceiveAddress.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code) throw std::runtime_error("no code");
    const int modules = code->width;
    for (int y = 0; y < kReceiveSize; ++y) {
      const int my = y * modules / kReceiveSize;
      for (int x = 0; x < kReceiveSize; ++x) {
        const int mx = x * modules / kReceiveSize;
        const std::uint8_t v = (code->data[my * modules + mx] & 1) ? 0 : 255;
        std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(kReceiveSize - 1 - y) * kReceiveSize + x) * 4;
        p[0] = p[1] = p[2] = v;
        p[3] = 255;
      }
    }
    QRcode_free(code);
    benchmark::DoNotOptimize(rgba.data());
  }
}
BENCHMARK(BM_ReceiveQrLibqrencode)->Unit(benchmark::kMicrosecond);

}  // namespace
