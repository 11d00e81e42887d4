#pragma once
// UIWhaleHistoryStateConst: the whale history page's state ids (each the name hash of its
// tab state's name) and the address of its state-settings asset. The page names no
// initial state of its own: the asset's initial state is the machine's first.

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

struct UIWhaleHistoryStateConst {
  static constexpr std::string_view FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/WhaleHistory/WhaleHistoryStateSettings.asset";

  static constexpr std::int64_t AllWhaleHistory = kiv::Kiv::H("AllWhaleHistory");
  static constexpr std::int64_t BlueWhaleHistory = kiv::Kiv::H("BlueWhaleHistory");
  static constexpr std::int64_t SpermWhaleHistory = kiv::Kiv::H("SpermWhaleHistory");
  static constexpr std::int64_t BelugaHistory = kiv::Kiv::H("BelugaHistory");
  /// The hash of the empty name: no state of the page's own.
  static constexpr std::int64_t InitState = kiv::Kiv::H("");

  /// The state-settings asset loaded from FileAddress through the addressable controller.
  [[nodiscard]] static plat::Task<std::shared_ptr<const kiv::KivStateSettings>> LoadStateSettingsAsync(
      plat::CancellationToken token);
};

}  // namespace nerolu
