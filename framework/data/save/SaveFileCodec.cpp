/*
 * Turns JSON text into the bytes of a save file and back. Encoding encrypts first, then appends
 * the IV and the cipher text as two length-prefixed fields. Decoding reads them in the same order
 * with one running offset, and the views it gets point into the caller's buffer until the
 * decryption makes the plain text.
 */
#include "framework/data/save/SaveFileCodec.h"

#include "framework/core/crypto/EncryptionUtil.h"
#include "platform/crypto/ByteText.h"
#include "platform/numeric/Exceptions.h"

namespace kiv {

namespace {

void AppendField(std::vector<std::uint8_t>& out, std::string_view text) {
  const auto length = static_cast<std::uint32_t>(text.size());
  // Shifting gives the low byte first whatever the host's byte order: a length of 64 becomes 64,
  // 0, 0, 0.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(length >> shift));
  out.insert(out.end(), text.begin(), text.end());
}

// Reads one length-prefixed field at `offset` and moves past it.
std::string_view ReadField(std::span<const std::uint8_t> bytes, std::size_t& offset, const char* what) {
  // The subtraction cannot wrap: the offset starts at 0 and moves only past bytes already checked
  // to exist.
  if (bytes.size() - offset < 4) throw plat::FormatException(std::string("save file: no length of the ") + what);
  std::uint32_t raw = 0;
  for (int i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>(bytes[offset + static_cast<std::size_t>(i)]) << (8 * i);
  offset += 4;
  const auto length = static_cast<std::int32_t>(raw);
  if (length < 0) throw plat::FormatException(std::string("save file: negative length of the ") + what);
  // Negative lengths are gone by now, so the cast keeps the value. In an 88-byte file the second
  // field's text starts at 24, so 64 is the longest length accepted.
  if (static_cast<std::size_t>(length) > bytes.size() - offset) {
    throw plat::FormatException(std::string("save file: the ") + what + " runs past the end of the file");
  }
  const std::string_view field(reinterpret_cast<const char*>(bytes.data() + offset), static_cast<std::size_t>(length));
  offset += static_cast<std::size_t>(length);
  return field;
}

}  // namespace

std::vector<std::uint8_t> SaveFileCodec::Encode(std::string_view json) {
  return Encode(json, EncryptionUtil::CreateRandomPassword());
}

std::vector<std::uint8_t> SaveFileCodec::Encode(std::string_view json, std::string_view iv) {
  const std::string cipher = EncryptionUtil::EncryptAesBase64(json, iv);
  std::vector<std::uint8_t> out;
  out.reserve(8 + iv.size() + cipher.size());
  AppendField(out, iv);
  AppendField(out, cipher);
  return out;
}

std::string SaveFileCodec::Decode(std::span<const std::uint8_t> bytes) {
  std::size_t offset = 0;
  const std::string_view iv = ReadField(bytes, offset, "initialisation vector");
  const std::string_view cipher = ReadField(bytes, offset, "cipher text");
  return EncryptionUtil::DecryptAesBase64(cipher, iv);
}

}  // namespace kiv
