#include "framework/chain/transaction/Rlp.h"

namespace kiv::chain::rlp {

namespace {
// The prefix of a payload of `length` bytes: `shortBase` + length up to 55 bytes, else
// `longBase` + the length's byte count followed by the length itself (big-endian).
void AppendPrefix(std::vector<std::uint8_t>& out, std::size_t length, std::uint8_t shortBase, std::uint8_t longBase) {
  if (length <= 55) {
    out.push_back(static_cast<std::uint8_t>(shortBase + length));
    return;
  }
  std::vector<std::uint8_t> size;
  for (std::size_t rest = length; rest != 0; rest >>= 8) size.insert(size.begin(), static_cast<std::uint8_t>(rest & 0xff));
  out.push_back(static_cast<std::uint8_t>(longBase + size.size()));
  out.insert(out.end(), size.begin(), size.end());
}
}  // namespace

std::vector<std::uint8_t> EncodeBytes(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out;
  if (bytes.size() == 1 && bytes[0] < 0x80) {
    out.push_back(bytes[0]);
    return out;
  }
  AppendPrefix(out, bytes.size(), 0x80, 0xb7);
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

std::vector<std::uint8_t> EncodeList(std::span<const std::vector<std::uint8_t>> encodedItems) {
  std::size_t length = 0;
  for (const auto& item : encodedItems) length += item.size();
  std::vector<std::uint8_t> out;
  out.reserve(length + 9);
  AppendPrefix(out, length, 0xc0, 0xf7);
  for (const auto& item : encodedItems) out.insert(out.end(), item.begin(), item.end());
  return out;
}

}  // namespace kiv::chain::rlp
