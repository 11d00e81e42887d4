/*
 * Builds the callbacks through which the fishing game reaches its page: the cell panel, the
 * back-home confirmation, popups, the skip button and the revival effect. The callbacks hold the
 * view, view model and deck service weakly and lock them on each call, so they can outlive the
 * page and then do nothing. Animations are handed to the view's RunPageClip with no wait for their
 * end, and those that take a token use the view's destroy token.
 */
#include "game/ingame/frame/scope/InGameFishingPageHooks.h"

#include <utility>

#include "framework/presentation/effect/Effect.h"
#include "game/app/effect/EffectUtil.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/view/FishingDeck.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/ingame/frame/panels/UIInGamePanels.h"
#include "game/ingame/frame/view/UIInGame.h"
#include "game/ingame/frame/viewmodel/UIInGameViewModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace nerolu {

// Entry n - 1 of deckScale belongs to n enabled cells: 3 cells read deckScale[2]. Missing
// settings, a count below 1 or a count past the table give 1.0, so with 4 entries a count of 5
// (index 4) is unscaled. The lower bound is tested before the cast because 0 - 1 would wrap to a
// huge size_t.
float InGameRevivalEffectScale(const FishingDeckService& deckService, int enabledCellNum) {
  const auto& settings = deckService._deckSettings;
  if (!settings || enabledCellNum < 1) return 1.0f;
  const auto index = static_cast<std::size_t>(enabledCellNum - 1);
  if (index >= settings->deckScale.size()) return 1.0f;
  return settings->deckScale[index].scale;
}

InGameFishingPage MakeInGameFishingPage(const std::shared_ptr<UIInGame>& view,
                                        const std::shared_ptr<UIInGameViewModel>& viewModel,
                                        const std::shared_ptr<FishingDeckService>& deckService) {
  const std::weak_ptr<UIInGame> weakView = view;
  const std::weak_ptr<UIInGameViewModel> weakModel = viewModel;
  const std::weak_ptr<FishingDeckService> weakDeck = deckService;
  InGameFishingPage page;

  // The position takes no part: the opening runs the same way for each cell. The page's entry
  // animation is started first and doesn't depend on the panel, which may be absent.
  const auto openPanel = [weakView](DeckPosition /*position*/) {
    const auto live = weakView.lock();
    if (!live) return;
    live->RunPageClip(live->PlayEntrySetDisplayAnim(live->GetCancellationTokenOnDestroy()));
    if (const auto panel = live->setDisplay.Get(*live)) {
      live->RunPageClip(panel->OpenAsync(live->GetCancellationTokenOnDestroy()));
    }
  };
  const auto closePanel = [weakView] {
    const auto live = weakView.lock();
    if (!live) return;
    live->RunPageClip(live->PlayExistSetDisplayAnim(live->GetCancellationTokenOnDestroy()));
    if (const auto panel = live->setDisplay.Get(*live)) {
      live->RunPageClip(panel->CloseAsync(live->GetCancellationTokenOnDestroy()));
    }
  };
  page.openCellPanel = openPanel;
  page.closeCellPanel = closePanel;
  // A destroyed view or an absent panel counts as not shown, so the caller needs no check of its
  // own.
  page.isCellPanelShown = [weakView] {
    const auto live = weakView.lock();
    if (!live) return false;
    const auto panel = live->setDisplay.Get(*live);
    return panel && panel->IsOpen();
  };
  page.showBackHomeConfirmation = [weakView] {
    if (const auto live = weakView.lock()) {
      live->RunPageClip(live->PlayEnterConfirmationDisplayAnim(live->GetCancellationTokenOnDestroy()));
    }
  };
  page.hideBackHomeConfirmation = [weakView] {
    if (const auto live = weakView.lock()) {
      live->RunPageClip(live->PlayExistConfirmationDisplayAnim(live->GetCancellationTokenOnDestroy()));
    }
  };
  // A bite or the miss-tap penalty: the deck's selection is cleared and both panels close.
  page.closeCellPanels = [weakView, weakDeck] {
    // Done before the view is looked up, so the selection is cleared even when the view has
    // already gone.
    if (const auto service = weakDeck.lock()) {
      if (const auto deck = service->GetFishingDeck()) deck->UnSelectCell(false);
    }
    const auto live = weakView.lock();
    if (!live) return;
    if (const auto panel = live->setDisplay.Get(*live)) {
      live->RunPageClip(panel->CloseAsync(live->GetCancellationTokenOnDestroy()));
    }
    live->RunPageClip(live->PlayExistConfirmationDisplayAnim(live->GetCancellationTokenOnDestroy()));
  };
  page.playPopup = [weakView] {
    if (const auto live = weakView.lock()) live->RunPageClip(live->PlayPopupAnimAsync());
  };
  page.showCellBroken = [weakModel](DeckPosition position) {
    if (const auto model = weakModel.lock()) model->ShowBrokenCell(position);
  };
  page.setSkipButtonActive = [weakView](bool active) {
    if (const auto live = weakView.lock()) live->SetAllEffectSkipButtonActive(active);
  };
  // Each lookup yields null if the one before it did, so the single test on tackle covers the
  // whole chain. Past it, service and deck are known to be non-null and can be used without
  // further tests.
  page.playRevivalEffect = [weakDeck](DeckPosition position) {
    const auto service = weakDeck.lock();
    const auto deck = service ? service->GetFishingDeck() : nullptr;
    const auto cell = deck ? deck->GetCell(position) : nullptr;
    const auto tackle = cell ? cell->tackle.Get(*cell) : nullptr;
    if (!tackle) return;
    const float scale = InGameRevivalEffectScale(*service, deck->EnableCellNum());
    if (const auto effect = EffectUtil::Play(EffectId::ef_RevivalEffect, tackle->position(), nullptr, 0, scale)) {
      // Assigned, not multiplied: a scale of 0.8 leaves the effect at 0.8 on all three axes,
      // whatever local scale it had after Play. Play may return no effect, hence the test.
      effect->transform().set_localScale(glm::vec3(scale, scale, scale));
    }
  };
  return page;
}

// The request is dropped if the view model has been destroyed by the time a cell's details are
// asked for.
std::function<void(DeckPosition)> MakeInGameDeckDetailRequest(const std::shared_ptr<UIInGameViewModel>& viewModel) {
  const std::weak_ptr<UIInGameViewModel> weakModel = viewModel;
  return [weakModel](DeckPosition position) {
    if (const auto model = weakModel.lock()) model->GetDeckDetailApi(position);
  };
}

}  // namespace nerolu
