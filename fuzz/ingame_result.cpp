// Fuzzes the records the result page reads: a finish result and a catch result read from
// arbitrary MessagePack, the finish read into the page's row and point view models (with
// the play time and weight texts) and each catch's yield parts into yield-line view
// models with their texts. Each read either succeeds or fails with its reader's exception;
// the rows match the hits one to one, and no text grows beyond a bound of its input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "framework/data/messagepack/MessagePackBounds.h"
#include "game/ingame/result/InGameResultTexts.h"
#include "game/ui/parts/result/ResultTexts.h"
#include "game/ingame/result/UIInGameResultMainViewModel.h"
#include "game/protocol/FishingRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "game/ui/parts/result/UIWhaleRewardContentViewModel.h"

namespace {

void FuzzFinish(std::span<const std::uint8_t> bytes, const kiv::MessagePackBounds& bounds) {
  std::shared_ptr<nerolu::FinishGameApiResult> finish;
  try {
    finish = nerolu::FinishGameApiResult::FromMessagePack(bytes, bounds);
  } catch (const kiv::MessagePackDecodeException&) {
    return;
  }
  if (!finish) return;
  const auto* game = finish->finishGame.get();
  if (!game) return;
  using Page = nerolu::UIInGameResultMainViewModel;
  const auto rows = Page::BuildResultContents(*game);
  nerolu::UIPointIconAndValueViewModel points;
  nerolu::UIPointIconAndValueViewModel energy;
  try {
    points.Value = Page::FinishZavoPoints(*game);
    energy.Value = Page::FinishSpentEnergy(*game);
  } catch (const std::invalid_argument&) {
    // a points or energy text that is no number ends the page's load
  }
  const std::size_t hits = game->hits ? game->hits->size() : 0;
  if (rows.size() != hits) std::abort();
  if (hits > bytes.size()) std::abort();
  for (const auto& row : rows) {
    if (!row || !row->ZavoUrlImageViewModel || !row->TackleUrlImageViewModel) std::abort();
    const auto state = static_cast<std::int32_t>(row->State);
    if (state < -1 || state > 3) std::abort();
    if (row->Weight.size() > bytes.size()) std::abort();
    try {
      const std::string text = nerolu::ResultTexts::WeightText(row->Weight, nerolu::ResultTexts::RowWeightSizeTag);
      if (text.size() > 512) std::abort();
    } catch (const std::invalid_argument&) {
    }
  }
  if (nerolu::InGameResultTexts::PlayTimeText(game->playSeconds).size() != 8) std::abort();
  try {
    const std::string total = nerolu::ResultTexts::WeightText(game->totalWeight.value_or(std::string()),
                                                                    nerolu::ResultTexts::TotalWeightSizeTag);
    if (total.size() > 512) std::abort();
  } catch (const std::invalid_argument&) {
  }
  (void)nerolu::InGameResultTexts::XShareText(points.Value, nullptr, std::string("https://invite.example/x"));
}

void FuzzCatch(std::span<const std::uint8_t> bytes, const kiv::MessagePackBounds& bounds) {
  std::shared_ptr<nerolu::CatchZavoApiResult> reply;
  try {
    reply = nerolu::CatchZavoApiResult::FromMessagePack(bytes, bounds);
  } catch (const kiv::MessagePackDecodeException&) {
    return;
  }
  const auto* result = reply ? reply->catchZavo.get() : nullptr;
  if (!result || !result->yields) return;
  for (const auto& yield : *result->yields) {
    if (!yield || !yield->parameters) continue;
    for (const auto& part : *yield->parameters) {
      if (!part) continue;
      nerolu::UIYieldTokenValueViewModel line;
      line.YieldParameterType = part->typeValue();
      line.YieldValue = part->amount.value_or(std::string());
      line.CommissionRate = part->rate.value_or(std::string());
      const auto shown = nerolu::InGameResultTexts::YieldValueText(line.YieldParameterType, line.YieldValue);
      if (shown.text.size() > line.YieldValue.size() + 1) std::abort();
      (void)nerolu::InGameResultTexts::YieldNameKey(line.YieldParameterType);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  kiv::MessagePackBounds bounds;
  bounds.maxBytes = 1 << 20;
  FuzzFinish(bytes, bounds);
  FuzzCatch(bytes, bounds);
  return 0;
}
