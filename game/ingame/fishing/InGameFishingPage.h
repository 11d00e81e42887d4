#pragma once
// InGameFishingPage: the page calls the fishing systems make around a cell (the footer's
// back button and opening, the cell panel and the back-home confirmation, the pop-up, the
// broken look of a cell). The page scope fills them from its view; each one left empty
// does nothing, except the footer calls, which then reach the page footer through UIUtil.
// Main thread only.

#include <functional>

#include "game/protocol/ValueObjects.h"
#include "platform/async/TaskScope.h"

namespace nerolu {

struct InGameFishingPage {
  /// The footer's back button accepts taps (true) or not.
  std::function<void(bool)> setInteractiveBackButton;
  /// Opens the page footer (not awaited).
  std::function<void()> openFooter;
  /// Plays the footer's exit animation (not awaited).
  std::function<void()> playFooterExit;
  /// Clears the deck's selection, closes the cell panel and plays the confirmation's exit
  /// animation, as a bite or the miss-tap penalty needs (none awaited).
  std::function<void()> closeCellPanels;
  /// Plays the page's pop-up (a zavo shadow was scared away by a miss tap).
  std::function<void()> playPopup;
  /// The cell's land takes the broken colour and its view the broken display.
  std::function<void(DeckPosition)> showCellBroken;
  /// The cell panel: open with its entry animation, close with its exit animation, and
  /// whether it is shown.
  std::function<void(DeckPosition)> openCellPanel;
  std::function<void()> closeCellPanel;
  std::function<bool()> isCellPanelShown;
  /// The back-home confirmation: shown, hidden.
  std::function<void()> showBackHomeConfirmation;
  std::function<void()> hideBackHomeConfirmation;
  /// The skip button of the opening effects is shown (true) or hidden.
  std::function<void(bool)> setSkipButtonActive;
  /// The revival effect over the cell's tackle, as a Win whose tackle the server revived
  /// begins (not awaited).
  std::function<void(DeckPosition)> playRevivalEffect;

  void SetInteractiveBackButton(bool value) const;
  /// Without a hook the footer's animation runs in `scope`.
  void OpenFooter(plat::TaskScope& scope) const;
  void PlayFooterExit(plat::TaskScope& scope) const;
  void CloseCellPanels() const {
    if (closeCellPanels) closeCellPanels();
  }
  void PlayPopup() const {
    if (playPopup) playPopup();
  }
  void ShowCellBroken(DeckPosition position) const {
    if (showCellBroken) showCellBroken(position);
  }
  void PlayRevivalEffect(DeckPosition position) const {
    if (playRevivalEffect) playRevivalEffect(position);
  }
};

}  // namespace nerolu
