#pragma once
// UITackleListStateConst: the tackle list's state ids (each the name hash of its tab
// state's name) and the address of its state-settings asset.

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/core/util/Kiv.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {
struct KivStateSettings;
}

namespace nerolu {

struct UITackleListStateConst {
  static constexpr std::string_view FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/TackleList/TackleListStateSettings.asset";

  static constexpr std::int64_t TackleList = kiv::Kiv::H("TackleList");
  static constexpr std::int64_t TackleBoxList = kiv::Kiv::H("TackleBoxList");
  static constexpr std::int64_t ZavoList = kiv::Kiv::H("ZavoList");
  static constexpr std::int64_t TicketList = kiv::Kiv::H("TicketList");
  static constexpr std::int64_t OtherList = kiv::Kiv::H("OtherList");
  /// The initial state: the tackles tab.
  static constexpr std::int64_t InitState = TackleList;

  /// The state-settings asset loaded from FileAddress through the addressable controller.
  [[nodiscard]] static plat::Task<std::shared_ptr<const kiv::KivStateSettings>> LoadStateSettingsAsync(
      plat::CancellationToken token);
};

}  // namespace nerolu
