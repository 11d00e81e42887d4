#include "game/ingame/result/UIInGameResultMainViewModel.h"

#include <stdexcept>
#include <utility>

#include "game/protocol/FishingRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "platform/numeric/NumberParse.h"

// The finish record read into the result page's row view models and numbers; kept apart
// from the page's server steps, so that a reader of the records alone builds this file.

namespace nerolu {

namespace {

/// A decimal text read exactly (invariant; the number texts a float reads); a missing or
/// malformed one throws.
plat::Decimal ResultPageAmount(const std::optional<std::string>& text, const char* what) {
  if (!text) throw std::invalid_argument(std::string("the finish result has no ") + what);
  const std::optional<plat::Decimal> value = plat::TryParse<plat::Decimal>(*text, plat::kDefaultNumberStyles<float>);
  if (!value) throw std::invalid_argument(std::string("the finish result's ") + what + " \"" + *text + "\" is no number");
  return *value;
}

/// The outcome named exactly as the server writes it; an unknown name gives Unknown, which
/// the row leaves as its scene shows it.
EGameFinishResultHitResult ResultPageHitResult(const std::optional<std::string>& text) {
  if (text) {
    if (*text == "SUCCESS") return EGameFinishResultHitResult::SUCCESS;
    if (*text == "LINE_BROKEN") return EGameFinishResultHitResult::LINE_BROKEN;
    if (*text == "TACKLE_BROKEN") return EGameFinishResultHitResult::TACKLE_BROKEN;
    if (*text == "MISS") return EGameFinishResultHitResult::MISS;
  }
  return EGameFinishResultHitResult::Unknown;
}

}  // namespace

std::vector<std::shared_ptr<UIResultContentViewModel>> UIInGameResultMainViewModel::BuildResultContents(
    const GameFinishResult& finish) {
  std::vector<std::shared_ptr<UIResultContentViewModel>> rows;
  if (!finish.hits) return rows;
  rows.reserve(finish.hits->size());
  for (const auto& hit : *finish.hits) {
    auto row = std::make_shared<UIResultContentViewModel>();
    const ItemMaster* master = hit && hit->item ? hit->item->itemMaster.get() : nullptr;
    row->ZavoUrlImageViewModel =
        std::make_shared<UIUrlImageViewModel>(master && master->smallImageUrl ? *master->smallImageUrl : std::string());
    row->TackleUrlImageViewModel = std::make_shared<UIUrlImageViewModel>(
        hit && hit->tackle && hit->tackle->imageUrl ? *hit->tackle->imageUrl : std::string());
    row->State = ResultPageHitResult(hit ? hit->result : std::nullopt);
    row->Weight = hit && hit->item && hit->item->weight ? *hit->item->weight : std::string();
    row->IsNew = hit && hit->firstCatch;
    rows.push_back(std::move(row));
  }
  return rows;
}

plat::Decimal UIInGameResultMainViewModel::FinishZavoPoints(const GameFinishResult& finish) {
  if (!finish.yields || finish.yields->empty()) return plat::Decimal::Zero;
  const auto& first = finish.yields->front();
  return ResultPageAmount(first ? first->amount : std::nullopt, "zavo points");
}

plat::Decimal UIInGameResultMainViewModel::FinishSpentEnergy(const GameFinishResult& finish) {
  return -ResultPageAmount(finish.spentEnergyAmount, "spent energy");
}

}  // namespace nerolu
