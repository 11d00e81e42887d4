#pragma once
// UIShopStateConst: the shop page's state ids (each the name hash of its state's name) and
// the address of its state-settings asset. SelectList is the idle list; every dialog and
// cut scene of a purchase is a state pushed on the stack above it.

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

struct UIShopStateConst {
  static constexpr std::string_view FileAddress = "Assets/Project/Runtime/Asset/Local/Page/Shop/ShopStateSettings.asset";

  static constexpr std::int64_t SelectList = kiv::Kiv::H("SelectList");
  static constexpr std::int64_t ShowBuyDialog = kiv::Kiv::H("ShowBuyDialog");
  static constexpr std::int64_t ShowOnChainPayDialog = kiv::Kiv::H("ShowOnChainPayDialog");
  static constexpr std::int64_t ShowRewards = kiv::Kiv::H("ShowRewards");
  static constexpr std::int64_t ShowAlertDialog = kiv::Kiv::H("ShowAlertDialog");
  static constexpr std::int64_t ShowOnChainPayConfirmDialog = kiv::Kiv::H("ShowOnChainPayConfirmDialog");
  static constexpr std::int64_t ShowOnChainPayCompleteDialog = kiv::Kiv::H("ShowOnChainPayCompleteDialog");
  static constexpr std::int64_t ShowBuyAndOpenDialog = kiv::Kiv::H("ShowBuyAndOpenDialog");
  static constexpr std::int64_t ShowOpenRewards = kiv::Kiv::H("ShowOpenRewards");
  static constexpr std::int64_t InitState = SelectList;

  /// The settings asset at FileAddress, through the addressable controller.
  [[nodiscard]] static plat::Task<std::shared_ptr<const kiv::KivStateSettings>> LoadStateSettingsAsync(
      plat::CancellationToken token);
};

}  // namespace nerolu
