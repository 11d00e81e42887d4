// The settings readers of the named presentation events over arbitrary bytes: the
// bytes are read as the asset store reads a settings asset, then the event map is
// built as the players build it at start. Failures must be std::exception (the
// reader's and the JSON library's); anything else is a finding.

#include <any>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "framework/presentation/event/PresentationEventMap.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/SettingsRegistry.h"

template <class Settings, class NameOf>
int FuzzEventSettings(const std::uint8_t* data, std::size_t size, NameOf nameOf) {
  std::vector<std::uint8_t> bytes(data, data + size);
  try {
    auto loaded = plat::AssetTraits<Settings>::Load("fuzz.asset", std::move(bytes));
    auto settings = std::any_cast<std::shared_ptr<Settings>>(loaded.value);
    if (!settings) return 0;
    const auto map = kiv::BuildEventDataMap(settings->eventList, nameOf);
    for (const auto& [id, record] : map) {
      if (kiv::Kiv::H(nameOf(*record)) != id) __builtin_trap();
    }
  } catch (const std::exception&) {
  }
  return 0;
}
