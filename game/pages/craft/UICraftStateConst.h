#pragma once
// UICraftStateConst: the craft page's state ids (each the name hash of its state's name)
// and the address of its state-settings asset: four list states, four craft dialog states
// pushed above them and the alert state.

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

struct UICraftStateConst {
  static constexpr std::string_view FileAddress = "Assets/Project/Runtime/Asset/Local/Page/Craft/CraftStateSettings.asset";

  static constexpr std::int64_t TokenCraft = kiv::Kiv::H("TokenCraft");
  static constexpr std::int64_t ItemCraft = kiv::Kiv::H("ItemCraft");
  static constexpr std::int64_t CapsuleCraft = kiv::Kiv::H("CapsuleCraft");
  static constexpr std::int64_t AvatarCraft = kiv::Kiv::H("AvatarCraft");
  static constexpr std::int64_t ShowTokenCraftDialog = kiv::Kiv::H("ShowTokenCraftDialog");
  static constexpr std::int64_t ShowItemCraftDialog = kiv::Kiv::H("ShowItemCraftDialog");
  static constexpr std::int64_t ShowCapsuleCraftDialog = kiv::Kiv::H("ShowCapsuleCraftDialog");
  static constexpr std::int64_t ShowAvatarCraftDialog = kiv::Kiv::H("ShowAvatarCraftDialog");
  static constexpr std::int64_t ShowAlertDialog = kiv::Kiv::H("ShowAlertDialog");
  /// The initial state: the token list.
  static constexpr std::int64_t InitState = TokenCraft;

  // One empty type per state, and a tag type; they carry nothing.
  struct TokenCraftEvent {};
  struct ItemCraftEvent {};
  struct CapsuleCraftEvent {};
  struct AvatarCraftEvent {};
  struct ShowTokenCraftDialogEvent {};
  struct ShowItemCraftDialogEvent {};
  struct ShowCapsuleCraftDialogEvent {};
  struct ShowAvatarCraftDialogEvent {};
  struct ShowAlertDialogEvent {};
  struct Tag {};

  /// The state-settings asset loaded from FileAddress through the addressable controller.
  [[nodiscard]] static plat::Task<std::shared_ptr<const kiv::KivStateSettings>> LoadStateSettingsAsync(
      plat::CancellationToken token);
};

}  // namespace nerolu
