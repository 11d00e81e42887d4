#pragma once
// UIMarketStateConst: the market page's state ids (each the name hash of its state's name)
// and the address of its state-settings asset.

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

struct UIMarketStateConst {
  static constexpr std::string_view FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/Market/MarketStateSettings.asset";

  static constexpr std::int64_t Idle = kiv::Kiv::H("Idle");
  static constexpr std::int64_t Rewards = kiv::Kiv::H("Rewards");
  static constexpr std::int64_t ShowOnChainPayConfirmDialog = kiv::Kiv::H("ShowOnChainPayConfirmDialog");
  static constexpr std::int64_t ShowOnChainPayCompleteDialog = kiv::Kiv::H("ShowOnChainPayCompleteDialog");
  static constexpr std::int64_t InitState = Idle;

  /// The settings asset at FileAddress, through the addressable controller.
  static plat::Task<std::shared_ptr<const kiv::KivStateSettings>> LoadStateSettingsAsync(plat::CancellationToken token);
};

}  // namespace nerolu
