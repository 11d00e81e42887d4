#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

#include "platform/crypto/OpenSslSupport.h"
#include "platform/numeric/Exceptions.h"

namespace plat {

namespace {

// EVP_EncodeBlock and EVP_DecodeBlock take int lengths; work in slices that keep whole
// groups (3 bytes encode to 4 characters).
constexpr std::size_t kEncodeSlice = std::size_t{3} << 20;
constexpr std::size_t kDecodeSlice = std::size_t{4} << 20;

constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kInvalid);
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
  }
  return table;
}
constexpr std::array<std::uint8_t, 256> kDecodeTable = MakeDecodeTable();

[[noreturn]] void ThrowInvalid(const char* rule) {
  throw FormatException(std::string("The input is not a valid Base-64 string: ") + rule + ".");
}

std::uint8_t Value(char c) { return kDecodeTable[static_cast<unsigned char>(c)]; }

// Checks the strict form; returns the count of "=" at the end.
std::size_t Validate(std::string_view text) {
  if (text.size() % 4 != 0) ThrowInvalid("its length is not a multiple of 4");
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t dataEnd = text.size() - padding;
  for (std::size_t i = 0; i < dataEnd; ++i) {
    if (Value(text[i]) == kInvalid) {
      ThrowInvalid(text[i] == '=' ? "padding before the end" : "a character outside the Base-64 alphabet");
    }
  }
  if (padding == 0) return 0;
  // The last data character carries bits that fall outside the decoded bytes; an
  // encoder leaves them zero (4 bits before "==", 2 bits before "=").
  const std::uint8_t last = Value(text[dataEnd - 1]);
  const std::uint8_t unusedMask = padding == 2 ? 0x0F : 0x03;
  if ((last & unusedMask) != 0) ThrowInvalid("non-zero bits after the last byte");
  return padding;
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  std::size_t written = 0;
  for (std::size_t offset = 0; offset < bytes.size(); offset += kEncodeSlice) {
    const std::size_t slice = std::min(kEncodeSlice, bytes.size() - offset);
    // EVP_EncodeBlock writes a NUL after the text; the last slice's NUL lands on the
    // string's own terminator.
    const int produced = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + written),
                                         bytes.data() + offset, static_cast<int>(slice));
    if (produced < 0) crypto_detail::ThrowOpenSslFailure("Base64 encoding");
    written += static_cast<std::size_t>(produced);
  }
  text.resize(written);
  return text;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
  const std::size_t padding = Validate(text);
  // EVP_DecodeBlock writes three bytes per group, the padding's zero bytes included;
  // those are dropped at the end.
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
  std::size_t written = 0;
  for (std::size_t offset = 0; offset < text.size(); offset += kDecodeSlice) {
    const std::size_t slice = std::min(kDecodeSlice, text.size() - offset);
    const int produced = EVP_DecodeBlock(bytes.data() + written,
                                         reinterpret_cast<const unsigned char*>(text.data() + offset),
                                         static_cast<int>(slice));
    if (produced < 0) {
      crypto_detail::ClearOpenSslErrors();
      ThrowInvalid("rejected by the decoder");
    }
    written += static_cast<std::size_t>(produced);
  }
  bytes.resize(written - padding);
  return bytes;
}

}  // namespace plat
