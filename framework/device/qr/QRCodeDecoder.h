#pragma once
// QRCodeDecoder: finds a QR code in a 32-bit colour picture (8-bit R, G, B, A per pixel,
// row by row: from the top row, or from the bottom row as the engine's textures and the
// camera hand their pixels over; a mirrored picture would not decode). Codes at any rotation are found, and
// inverted (light-on-dark) codes too: when the picture itself yields nothing, its
// inverse is tried. The decoder keeps its buffers between calls, so one decoder per
// scanner reuses them for every frame of the same size. Main thread (one user at a time).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kiv {

/// The outcome of a scan: the decoded text, or why there is none.
struct QRCodeScanResult {
  bool IsSuccess = false;
  std::string Value;
  std::string ErrorMessage;

  [[nodiscard]] static QRCodeScanResult Success(std::string value) { return {true, std::move(value), {}}; }
  [[nodiscard]] static QRCodeScanResult Failure(std::string message) { return {false, {}, std::move(message)}; }
};

class QRCodeDecoder {
 public:
  QRCodeDecoder();
  ~QRCodeDecoder();
  QRCodeDecoder(const QRCodeDecoder&) = delete;
  QRCodeDecoder& operator=(const QRCodeDecoder&) = delete;

  /// The order of the rows in the pixels.
  enum class RowOrder { TopRowFirst, BottomRowFirst };

  /// The text of a QR code in the picture, or none (also for an empty text, a picture
  /// smaller than 16 × 16 or pixels that do not fill width × height).
  [[nodiscard]] std::optional<std::string> Decode(std::span<const std::uint8_t> rgba, int width, int height,
                                                  RowOrder rows = RowOrder::TopRowFirst);

 private:
  struct Hints;
  std::unique_ptr<Hints> hints_;
  std::vector<std::uint8_t> luminance_;
};

}  // namespace kiv
