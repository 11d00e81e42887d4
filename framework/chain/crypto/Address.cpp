/*
 * Converts address text to 20 bytes and back, and derives an address from a public key.
 * CheckAddressText parses and reports a fault instead of throwing; ParseAddress turns that fault
 * into an exception, while IsAddressText just compares it. ToChecksumAddress serves both as output
 * and as the reference for mixed-case input.
 */
#include "framework/chain/crypto/Address.h"

#include <algorithm>
#include <stdexcept>

#include "framework/chain/crypto/Hex.h"
#include "framework/chain/crypto/Keccak.h"

namespace kiv::chain {

namespace {

enum class AddressTextFault { None, Form, Checksum };

AddressTextFault CheckAddressText(std::string_view text, AddressBytes* bytes) {
  const bool prefixed = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  if (!prefixed || text.size() != 42) return AddressTextFault::Form;
  AddressBytes out{};
  bool lower = false;
  bool upper = false;
  for (std::size_t i = 0; i < 40; ++i) {
    const char c = text[2 + i];
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
      lower = true;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
      upper = true;
    } else {
      return AddressTextFault::Form;
    }
    // Even positions set the high half and odd ones OR in the low half: "5a" gives 0x50, then
    // 0x5a.
    out[i / 2] = static_cast<std::uint8_t>(i % 2 == 0 ? digit << 4 : out[i / 2] | digit);
  }
  // Text in a single case carries no checksum and skips the hash. Comparing from offset 2 keeps an
  // "0X" prefix from counting as a mismatch.
  if (lower && upper && ToChecksumAddress(out).compare(2, 40, text.substr(2)) != 0) return AddressTextFault::Checksum;
  if (bytes) *bytes = out;
  return AddressTextFault::None;
}

}  // namespace

void RequireAddressText(std::string_view text) { (void)ParseAddress(text); }

bool IsAddressText(std::string_view text) { return CheckAddressText(text, nullptr) == AddressTextFault::None; }

AddressBytes ParseAddress(std::string_view text) {
  AddressBytes out{};
  switch (CheckAddressText(text, &out)) {
    case AddressTextFault::None:
      return out;
    case AddressTextFault::Checksum:
      throw std::invalid_argument("Invalid address checksum: \"" + std::string(text) +
                                  "\" (a mixed-case address must match its EIP-55 checksum)");
    case AddressTextFault::Form:
      break;
  }
  throw std::invalid_argument("Invalid address: \"" + std::string(text) + "\"");
}

std::string ToChecksumAddress(std::span<const std::uint8_t, 20> address) {
  // EIP-55 hashes the 40 lower-case characters without "0x", not the 20 bytes.
  std::string lower = ToHexData(address).substr(2);
  const Hash32 hash = Keccak256(lower);
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const int nibble = (i % 2 == 0) ? hash[i / 2] >> 4 : hash[i / 2] & 15;
    // Digits sort below 'a' and stay as they are; a 'c' over hash nibble 9 becomes 'C', over
    // nibble 7 it stays 'c'.
    if (lower[i] >= 'a' && nibble >= 8) lower[i] = static_cast<char>(lower[i] - 'a' + 'A');
  }
  return "0x" + lower;
}

AddressBytes AddressOfPublicKey(std::span<const std::uint8_t, 65> publicKey) {
  const Hash32 hash = Keccak256(publicKey.subspan(1));
  AddressBytes out{};
  std::copy(hash.begin() + 12, hash.end(), out.begin());
  return out;
}

}  // namespace kiv::chain
