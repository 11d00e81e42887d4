#pragma once
// Image files to and from 8-bit RGBA pixels: PNG (libspng) both ways, JPEG (libjpeg-turbo)
// for reading.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat {

/// Bytes that are not a complete, well-formed image of a supported format (unknown
/// signature, truncation, a checksum that does not match, a size beyond the limit), or
/// an encoder failure. The message names the format and the library's reason.
class ImageCodecException : public std::runtime_error {
 public:
  explicit ImageCodecException(const std::string& what) : std::runtime_error(what) {}
};

/// The file formats told apart by their first bytes.
enum class ImageFileFormat { Unknown, Png, Jpeg };

/// Largest width or height accepted, in pixels: the engine's largest texture. Larger
/// images are refused before any pixel memory is taken.
inline constexpr int MaxImageDimension = 16384;

/// Decoded pixels: width × height pixels of 4 bytes (R, G, B, A), row by row from the
/// top row of the picture, as the file stores them.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

/// The format the bytes' signature names; Unknown when none matches.
[[nodiscard]] ImageFileFormat DetectImageFormat(std::span<const std::uint8_t> bytes) noexcept;

/// Decodes a PNG or JPEG into 8-bit RGBA. PNG: every colour type and bit depth
/// (palette and grey expanded, 16-bit scaled down, tRNS transparency applied, no
/// gamma correction); every chunk CRC and the zlib checksum are checked and the file
/// must run to its IEND chunk. JPEG: grey, YCbCr and RGB images, alpha 255; any
/// warning of the decoder (truncated or damaged data) fails. Throws
/// ImageCodecException.
[[nodiscard]] RgbaImage DecodeImage(std::span<const std::uint8_t> bytes);

/// Encodes width × height RGBA pixels (row by row from the top row) as an 8-bit RGBA
/// PNG without ancillary chunks. Throws std::invalid_argument when the size is outside
/// 1..MaxImageDimension or `rgba` is not width × height × 4 bytes, and
/// ImageCodecException when the encoder fails.
[[nodiscard]] std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace plat
