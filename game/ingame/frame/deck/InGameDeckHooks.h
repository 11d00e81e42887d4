#pragma once
// InGameDeckHooks: the in-game seam's deck operations over the page's fishing deck and
// caught-zavo status. The open-game command sets the deck up through them: the deck view
// model goes into its in-game look (every cell shown, the tile background, the "InGame"
// camera offsets plus the detail offset, select blink on) with one cell view model per
// cell of the reply; the zavo status gets four fresh slots (S, M, L, X).

#include <memory>

#include "game/ingame/seam/InGameUISeam.h"

namespace nerolu {

class FishingDeckService;
class UIInGameZavoStatusViewModel;

/// Fills the deck hooks of `hooks` (the others stay as they are). A missing service or
/// view model makes its hooks do nothing.
void AddInGameDeckHooks(InGameUISeam::Hooks& hooks, std::weak_ptr<FishingDeckService> deckService,
                        std::weak_ptr<UIInGameZavoStatusViewModel> zavoStatus);

}  // namespace nerolu
