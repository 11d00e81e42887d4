/*
 * Routes static calls to single deck cells through a weakly held deck service. Constructing an
 * instance binds the service to the slot and disposing it unbinds it, so the static methods work
 * only in between. Each position-based call finds its cell afresh through Cell, while the calls
 * for all cells go straight to the deck. The overloads taking an EZavoType convert it to a shadow
 * size and pass on to the size-based ones.
 */
#include "game/deck/util/FishingDeckUtil.h"

#include <stdexcept>
#include <utility>

#include "framework/core/facade/FacadeSlot.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/view/FishingDeck.h"

namespace nerolu {

namespace {
// The deck service of the facade object that bound it last (held weakly).
kiv::FacadeSlot<FishingDeckService> g_fishingDeckUtilService{"FishingDeckUtil"};
}  // namespace

// Binds the member because the parameter has been moved from. The slot holds the service weakly,
// so service_ is the reference through which this instance keeps it alive, and `this` identifies
// the binding for Unbind.
FishingDeckUtil::FishingDeckUtil(std::shared_ptr<FishingDeckService> service) : service_(std::move(service)) {
  g_fishingDeckUtilService.Bind(service_, this);
}

// Dispose may already have run by hand; service_ is then empty and resetting it again changes
// nothing.
FishingDeckUtil::~FishingDeckUtil() { Dispose(); }

void FishingDeckUtil::Dispose() {
  // Unbinding comes first so that the static calls stop finding the service through this binding
  // before its reference is dropped.
  g_fishingDeckUtilService.Unbind(this);
  service_.reset();
}

// True only while the bound service still exists. It says nothing about whether a deck or a cell
// is present, so the calls may still do nothing.
bool FishingDeckUtil::IsRegistered() noexcept { return g_fishingDeckUtilService.Get() != nullptr; }

// Gives null when the service, its deck or the cell is missing, and callers treat all three alike.
// Nothing is cached, so a replaced deck or cell is picked up at the next call.
std::shared_ptr<FishingDeckCell> FishingDeckUtil::Cell(DeckPosition position) {
  const auto service = g_fishingDeckUtilService.Get();
  if (!service) return nullptr;
  const auto deck = service->GetFishingDeck();
  return deck ? deck->GetCell(position) : nullptr;
}

void FishingDeckUtil::DisplayTapGauge(DeckPosition position, double seconds, bool isTutorialHit) {
  if (const auto cell = Cell(position)) cell->DisplayTapGauge(seconds, isTutorialHit);
}

void FishingDeckUtil::HideTapGauge(DeckPosition position) {
  if (const auto cell = Cell(position)) cell->HideTapGauge();
}

void FishingDeckUtil::HideAllTapGauge() {
  const auto service = g_fishingDeckUtilService.Get();
  if (!service) return;
  if (const auto deck = service->GetFishingDeck()) deck->HideAllTapGauge();
}

void FishingDeckUtil::ShowHitRate(DeckPosition position, const std::string& sRate, const std::string& mRate,
                                  const std::string& lRate, const std::string& xRate) {
  if (const auto cell = Cell(position)) cell->ShowHitRate(sRate, mRate, lRate, xRate);
}

void FishingDeckUtil::ShowSuccessRate(DeckPosition position, const std::string& successRate) {
  if (const auto cell = Cell(position)) cell->ShowSuccessRate(successRate);
}

void FishingDeckUtil::HideHitRate(DeckPosition position) {
  if (const auto cell = Cell(position)) cell->HideHitRate();
}

void FishingDeckUtil::HideAllHitRate() {
  const auto service = g_fishingDeckUtilService.Get();
  if (!service) return;
  if (const auto deck = service->GetFishingDeck()) deck->HideAllHitRate();
}

plat::Task<> FishingDeckUtil::DisplayZavoShadowAsync(DeckPosition position, FishingDeckZavoShadowSizeType sizeType,
                                                     bool isDisplay, plat::CancellationToken cancelToken) {
  // The shared pointer lives in the coroutine's frame and keeps the cell alive until the awaited
  // display ends, even if the deck lets go of it meanwhile.
  const auto cell = Cell(position);
  if (!cell) co_return;
  auto show = cell->DisplayZavoShadowAsync(sizeType, isDisplay, cancelToken);
  co_await show;
}

plat::Task<> FishingDeckUtil::DisplayZavoShadowAsync(DeckPosition position, EZavoType zavoType, bool isDisplay,
                                                     plat::CancellationToken cancelToken) {
  // Converted before any cell is looked up, so a type without a shadow size is an error even when
  // there is no service or cell.
  const FishingDeckZavoShadowSizeType size = ConvertZavoTypeToSizeType(zavoType);
  auto show = DisplayZavoShadowAsync(position, size, isDisplay, cancelToken);
  co_await show;
}

void FishingDeckUtil::DisplayZavoShadow(DeckPosition position, FishingDeckZavoShadowSizeType sizeType, bool isDisplay) {
  if (const auto cell = Cell(position)) cell->DisplayZavoShadow(sizeType, isDisplay);
}

// The conversion runs directly in the call, so std::invalid_argument reaches the caller and no
// shadow is touched.
void FishingDeckUtil::DisplayZavoShadow(DeckPosition position, EZavoType zavoType, bool isDisplay) {
  DisplayZavoShadow(position, ConvertZavoTypeToSizeType(zavoType), isDisplay);
}

// Has no isDisplay flag, unlike DisplayZavoShadowAsync. Without a cell the task finishes without
// awaiting anything.
plat::Task<> FishingDeckUtil::DisplayZavoShadowUnderTackleAsync(DeckPosition position,
                                                                FishingDeckZavoShadowSizeType sizeType,
                                                                plat::CancellationToken cancelToken) {
  const auto cell = Cell(position);
  if (!cell) co_return;
  auto show = cell->DisplayZavoShadowUnderTackleAsync(sizeType, cancelToken);
  co_await show;
}

plat::Task<> FishingDeckUtil::DisplayZavoShadowUnderTackleAsync(DeckPosition position, EZavoType zavoType,
                                                                plat::CancellationToken cancelToken) {
  const FishingDeckZavoShadowSizeType size = ConvertZavoTypeToSizeType(zavoType);
  auto show = DisplayZavoShadowUnderTackleAsync(position, size, cancelToken);
  co_await show;
}

plat::Task<> FishingDeckUtil::ApproachZavoShadowAsync(DeckPosition position, plat::CancellationToken cancelToken) {
  // Held across the co_await for the same reason as in DisplayZavoShadowAsync: the cell has to
  // outlive its own running task.
  const auto cell = Cell(position);
  if (!cell) co_return;
  auto approach = cell->ApproachZavoShadowAsync(cancelToken);
  co_await approach;
}

FishingDeckZavoShadowSizeType FishingDeckUtil::ConvertZavoTypeToSizeType(EZavoType zavoType) {
  switch (zavoType) {
    case EZavoType::S: return FishingDeckZavoShadowSizeType::Small;
    case EZavoType::M: return FishingDeckZavoShadowSizeType::Medium;
    case EZavoType::L: return FishingDeckZavoShadowSizeType::Large;
    case EZavoType::X: return FishingDeckZavoShadowSizeType::Medium;  // X shares M's shadow
    case EZavoType::W: return FishingDeckZavoShadowSizeType::Whale;
    // Also reached by numbers cast to EZavoType that match no enumerator. Leaving the switch leads
    // to the throw, whose message carries the numeric value, so no size is made up for them.
    default: break;
  }
  throw std::invalid_argument("zavoType " + std::to_string(static_cast<std::int32_t>(zavoType)) +
                              " has no shadow size");
}

}  // namespace nerolu
