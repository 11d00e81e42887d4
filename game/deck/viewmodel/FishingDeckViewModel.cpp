/*
 * Supplies the deck's view model with its cell lookup, background type names and the background
 * colours for the player's highest tackle rarity. Create fills in the services it depends on, and
 * the colour lookup copes with either being absent.
 */
#include "game/deck/viewmodel/FishingDeckViewModel.h"

#include "game/app/user/LocalUserDataUtil.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/protocol/EnumText.h"
#include "platform/di/Container.h"

namespace nerolu {

// The text becomes the first part of the clip names, so it must match the clips. Any type other
// than Tile counts as Blue.
const char* FishingDeckBgTypeName(FishingDeckBgType type) noexcept {
  return type == FishingDeckBgType::Tile ? "Tile" : "Blue";
}

std::shared_ptr<FishingDeckViewModel> FishingDeckViewModel::Create(plat::di::IObjectResolver& resolver) {
  auto vm = std::make_shared<FishingDeckViewModel>();
  vm->deckSettings = resolver.TryResolve<FishingDeckSettings>();
  vm->tackleInfoService = resolver.TryResolve<TackleInfoService>();
  return vm;
}

std::shared_ptr<FishingDeckCellViewModel> FishingDeckViewModel::GetDeckCellViewModel(DeckPosition position) const {
  for (const auto& cell : DeckCellViewModelList)
    if (cell && cell->DeckPosition == position) return cell;
  return nullptr;
}

plat::Task<std::shared_ptr<RuntimeFishingDeckBgColorInfoData>> FishingDeckViewModel::GetCurrentMaxRarityBgColorInfoAsync(
    bool isLoadLocalUserData, plat::CancellationToken cancelToken) {
  // Services are copied into locals so they survive the waits, and no member is read after one.
  const auto settings = deckSettings;
  if (!settings) co_return nullptr;
  ETackleRarity rarity = ETackleRarity::DEFAULT;
  if (isLoadLocalUserData) {
    auto stored = LocalUserDataUtil::GetMaxOwnedTackleRarityAsync(cancelToken);
    rarity = co_await stored;
  } else {
    const auto tackles = tackleInfoService;
    if (tackles) rarity = tackles->GetCurrentHaveTackleMaxRarity();
    auto save = LocalUserDataUtil::SaveMaxOwnedTackleRarityAsync(std::string(EnumText(rarity)), cancelToken);
    co_await save;
    // Read again because the rarity may have changed while saving. Without the service, DEFAULT is
    // saved and used.
    if (tackles) rarity = tackles->GetCurrentHaveTackleMaxRarity();
  }
  auto load = settings->GetBgColorInfoAsync(rarity, cancelToken);
  co_return co_await load;
}

}  // namespace nerolu
