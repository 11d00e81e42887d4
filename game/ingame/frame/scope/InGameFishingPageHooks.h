#pragma once
// The page calls of the per-cell fishing systems, filled from the in-game page's parts:
// the cell panel (the set display, its data asked through the view model's
// GetDeckDetailApi), the back-home confirmation, the pop-up, the opening effects' skip
// button, a cell's broken look and the revival effect over a revived tackle. Every hook
// holds the parts weakly: a part that is gone makes its call do nothing. Clips nobody
// awaits run in the page view's own task scope. Main thread only.

#include <functional>
#include <memory>

#include "game/ingame/fishing/InGameFishingPage.h"

namespace nerolu {

class UIInGame;
class UIInGameViewModel;
class FishingDeckService;

/// The hooks of `InGameFishingPage` over the page view, its view model and the deck.
/// The footer calls stay empty, so they reach the page footer through UIUtil.
[[nodiscard]] InGameFishingPage MakeInGameFishingPage(const std::shared_ptr<UIInGame>& view,
                                                      const std::shared_ptr<UIInGameViewModel>& viewModel,
                                                      const std::shared_ptr<FishingDeckService>& deckService);

/// Asks the server for a cell's panel data (the view model's GetDeckDetailApi).
[[nodiscard]] std::function<void(DeckPosition)> MakeInGameDeckDetailRequest(
    const std::shared_ptr<UIInGameViewModel>& viewModel);

/// The revival effect's offset scale for a deck with `enabledCellNum` cells: the deck
/// settings' scale entry of that cell count, 1 without one.
[[nodiscard]] float InGameRevivalEffectScale(const FishingDeckService& deckService, int enabledCellNum);

}  // namespace nerolu
