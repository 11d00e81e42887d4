/*
 * Checks asset addresses by their text alone and joins accepted ones to a folder; the file system
 * is not consulted, so a resolved file need not exist.
 */
#include "platform/assets/AssetAddress.h"

#include "platform/assets/AssetExceptions.h"

namespace plat {

std::string AssetAddressProblem(std::string_view address) {
  if (address.empty()) return "the address is empty";
  if (address.front() == '/') return "the address is an absolute path";
  if (address.size() >= 2 && address[1] == ':') return "the address starts with a drive";
  for (const char c : address) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
    // refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the address holds a control character";
    if (c == '\\') return "the address holds a backslash";
  }
  std::size_t start = 0;
  // With <=, a trailing slash is caught: for "a/" the second pass starts at 2, the size, and finds
  // an empty segment.
  while (start <= address.size()) {
    std::size_t end = address.find('/', start);
    if (end == std::string_view::npos) end = address.size();
    const std::string_view segment = address.substr(start, end - start);
    if (segment.empty()) return "the address has an empty path segment";
    if (segment == "." || segment == "..") return "the address has a \".\" or \"..\" segment";
    start = end + 1;
  }
  return {};
}

std::filesystem::path ResolveAssetPath(const std::filesystem::path& folder, std::string_view address) {
  // This must precede the join, because operator/ discards the folder when the right side is
  // absolute.
  if (std::string problem = AssetAddressProblem(address); !problem.empty()) {
    throw InvalidKeyException(std::string(address), problem);
  }
  return folder / std::filesystem::path(std::string(address));
}

}  // namespace plat
