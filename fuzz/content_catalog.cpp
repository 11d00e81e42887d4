// The content catalogue reader over arbitrary text, read both as a remote catalogue and
// as a local one: it builds or fails with std::invalid_argument. A catalogue that builds
// finds each entry by its address and asset id, lists every key once, and a remote one
// has a download address and a size of 0 or more on every entry.

#include <cstddef>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/assets/ResourceLocator.h"

namespace {

void Check(const std::string& text, bool remote) {
  std::shared_ptr<plat::ResourceLocator> locator;
  try {
    locator = plat::ResourceLocator::Parse(text, "fuzz", remote);
  } catch (const std::invalid_argument&) {
    return;
  }
  if (!locator) __builtin_trap();
  const std::set<std::string> keys(locator->Keys().begin(), locator->Keys().end());
  if (keys.size() != locator->Keys().size()) __builtin_trap();
  for (const auto& entry : locator->Entries()) {
    if (locator->FindByAddress(entry.address) != &entry) __builtin_trap();
    if (!entry.guid.empty() && locator->FindByGuid(entry.guid) != &entry) __builtin_trap();
    if (!keys.contains(entry.address)) __builtin_trap();
    if (remote && (entry.url.empty() || entry.size < 0)) __builtin_trap();
    const auto selected = locator->Select(entry.address);
    if (selected.empty()) __builtin_trap();
  }
  (void)locator->Select("\x01 no such key");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Check(text, true);
  Check(text, false);
  return 0;
}
