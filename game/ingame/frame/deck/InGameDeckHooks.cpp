/*
 * Fills four callbacks of the seam with lambdas that reach the deck service and the zavo status
 * through weak pointers. Each call locks its pointer anew, so the hooks neither keep those objects
 * alive nor depend on them still existing. The two setters change a view model field by field and
 * signal the change once at the end.
 */
#include "game/ingame/frame/deck/InGameDeckHooks.h"

#include <utility>

#include "game/deck/cell/FishingDeckCellViewModel.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/ui/parts/ingame/UIInGameZavoStatusViewModel.h"

namespace nerolu {

namespace {

std::shared_ptr<FishingDeckCellViewModel> InGameDeckCellModel(const InGameDeckCellSetup& setup) {
  auto cell = std::make_shared<FishingDeckCellViewModel>();
  cell->DeckPosition = setup.Position;
  // Any mode other than InGameActive ends up as InGameLandOnly.
  cell->DisplayMode = setup.DisplayMode == InGameDeckCellDisplayMode::InGameActive
                          ? FishingDeckCellDisplayMode::InGameActive
                          : FishingDeckCellDisplayMode::InGameLandOnly;
  // The id "-1" stands for a cell without tackle; TackleId then keeps its default value instead of
  // wrapping that text.
  if (setup.TackleId != "-1") cell->TackleId = ::nerolu::TackleId(std::optional<std::string>(setup.TackleId));
  cell->LandId = ::nerolu::LandId(std::optional<std::string>(setup.LandId));
  cell->LandImageUrl = setup.LandImageUrl;
  cell->LandMaskImageUrl = setup.LandMaskImageUrl;
  cell->LandImagePoolCenterX = setup.LandImagePoolCenterX;
  cell->LandImagePoolCenterY = setup.LandImagePoolCenterY;
  // The setup carries reel type and rarity in its own form, and the casts take the values over as
  // they are, so both sides must number them alike.
  cell->ReelType = static_cast<EReelType>(setup.ReelType);
  cell->Rarity = static_cast<ETackleRarity>(setup.Rarity);
  cell->AtlasType = setup.AtlasType;
  cell->AtlasImageUrl = setup.AtlasImageUrl;
  return cell;
}

}  // namespace

void AddInGameDeckHooks(InGameUISeam::Hooks& hooks, std::weak_ptr<FishingDeckService> deckService,
                        std::weak_ptr<UIInGameZavoStatusViewModel> zavoStatus) {
  hooks.landImageSize = [deckService] {
    const auto service = deckService.lock();
    const auto model = service ? service->_viewModel : nullptr;
    // Without a service or view model the caller still gets a usable size, W1024.
    return static_cast<std::int32_t>(model ? model->LandImageSize : ELandImageSize::W1024);
  };
  hooks.inGameDetailOffsetPosList = [deckService] {
    std::vector<std::array<float, 3>> out;
    const auto service = deckService.lock();
    if (!service || !service->_deckSettings) return out;
    for (const glm::vec3& offset : service->_deckSettings->inGameDetailOffsetPosList) out.push_back({offset.x, offset.y, offset.z});
    return out;
  };
  hooks.setUpInGameDeck = [deckService](const InGameDeckSetup& setup) {
    const auto service = deckService.lock();
    const auto model = service ? service->_viewModel : nullptr;
    if (!model) return;
    model->IsInGame = true;
    model->FishingDeckDisplayType = FishingDeckDisplayType::All;
    model->FishingDeckBgType = FishingDeckBgType::Tile;
    model->OffsetPosKeyString = "InGame";
    model->IsSelectBlinkDisable = false;
    model->DetailOffsetPos = glm::vec3(setup.DetailOffsetPos[0], setup.DetailOffsetPos[1], setup.DetailOffsetPos[2]);
    // The list is emptied first, so a second set-up replaces the cells of the first instead of
    // adding to them.
    model->DeckCellViewModelList.clear();
    for (const InGameDeckCellSetup& cell : setup.Cells) model->DeckCellViewModelList.push_back(InGameDeckCellModel(cell));
    // Signalled last, when the flags and the whole cell list are in place.
    model->SetChanged();
  };
  hooks.resetZavoStatus = [zavoStatus] {
    const auto model = zavoStatus.lock();
    if (!model) return;
    // Each slot becomes a new object, so nothing from the previous game carries over; code that
    // kept a pointer to an old slot no longer sees the model's current one.
    const auto fresh = [](EZavoType type) {
      auto slot = std::make_shared<UIGetZavoStatusViewModel>();
      slot->ZavoType = type;
      return slot;
    };
    model->ZavoStatus1 = fresh(EZavoType::S);
    model->ZavoStatus2 = fresh(EZavoType::M);
    model->ZavoStatus3 = fresh(EZavoType::L);
    model->ZavoStatus4 = fresh(EZavoType::X);
    model->SetChanged();
  };
}

}  // namespace nerolu
