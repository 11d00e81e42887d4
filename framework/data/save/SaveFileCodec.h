#pragma once
// SaveFileCodec: the bytes of a save file. All integers little-endian:
//
//   int32 L1 | L1 bytes: the IV text (16 letters and digits, UTF-8)
//   int32 L2 | L2 bytes: Base64 (standard, "=" padding, one line) of the AES-256-CBC
//                        (PKCS#7) cipher text, under the framework key and that IV, of
//                        the record's UTF-8 JSON text
//
// A JSON text of P bytes gives a file of 24 + 4 * ceil(16 * (floor(P / 16) + 1) / 3)
// bytes (45 bytes of JSON: 88 bytes of file). Bytes after the second field are ignored.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class SaveFileCodec {
 public:
  /// The shortest file that holds both length fields' first one; shorter files are
  /// discarded by the reader.
  static constexpr std::size_t MinimumFileSize = 4;

  /// The file bytes of `json` under a fresh IV from the secure random source.
  [[nodiscard]] static std::vector<std::uint8_t> Encode(std::string_view json);
  /// The file bytes of `json` under the IV text `iv` (16 ASCII characters; anything else
  /// throws plat::CryptographicException).
  [[nodiscard]] static std::vector<std::uint8_t> Encode(std::string_view json, std::string_view iv);

  /// The JSON text of file bytes. A length field that is negative or runs past the end
  /// throws plat::FormatException, as does a second field that is not Base64; an IV that
  /// is not 16 bytes, a cipher text that is not whole blocks or whose padding does not
  /// check out throws plat::CryptographicException. NUL characters at both ends of the
  /// plain text are dropped.
  [[nodiscard]] static std::string Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace kiv
