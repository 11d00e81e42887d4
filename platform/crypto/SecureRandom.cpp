/*
 * Draws bytes from RAND_bytes and builds texts from them by rejection sampling. RandomBytes and
 * RandomText both go through FillRandomBytes, which turns a generator failure into an exception.
 */
#include "platform/crypto/SecureRandom.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/crypto/OpenSslSupport.h"

namespace plat {

void FillRandomBytes(std::span<std::uint8_t> out) {
  // RAND_bytes takes an int count, so slices of 1 MiB keep the cast lossless for any span.
  constexpr std::size_t kSlice = std::size_t{1} << 20;
  for (std::size_t offset = 0; offset < out.size(); offset += kSlice) {
    const std::size_t slice = std::min(kSlice, out.size() - offset);
    if (RAND_bytes(out.data() + offset, static_cast<int>(slice)) != 1) {
      crypto_detail::ThrowOpenSslFailure("Secure random generation");
    }
  }
}

std::vector<std::uint8_t> RandomBytes(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  FillRandomBytes(bytes);
  return bytes;
}

std::string RandomText(std::size_t length, std::string_view alphabet) {
  if (alphabet.empty()) throw std::invalid_argument("RandomText: the alphabet is empty");
  if (std::any_of(alphabet.begin(), alphabet.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; })) {
    throw std::invalid_argument("RandomText: the alphabet holds a byte outside ASCII");
  }
  // A size of 257 would make limit 256 - 256 = 0: no draw would be kept and the loop would never
  // end.
  if (alphabet.size() > 256) throw std::invalid_argument("RandomText: the alphabet is longer than 256 characters");
  // One random byte per draw, kept only below the largest multiple of the alphabet's
  // size that fits in 256, so that every character covers the same number of values.
  const unsigned size = static_cast<unsigned>(alphabet.size());
  // For 62 characters, 256 % 62 is 8 and limit is 248: draws 248 to 255 are discarded, as they
  // would favour the first 8 characters.
  const unsigned limit = 256 - 256 % size;
  std::string text;
  text.reserve(length);
  std::array<std::uint8_t, 64> pool{};
  // Starts as used up, so the first pass fills the pool.
  std::size_t used = pool.size();
  while (text.size() < length) {
    if (used == pool.size()) {
      FillRandomBytes(pool);
      used = 0;
    }
    const unsigned draw = pool[used++];
    if (draw < limit) text.push_back(alphabet[draw % size]);
  }
  OPENSSL_cleanse(pool.data(), pool.size());
  return text;
}

}  // namespace plat
