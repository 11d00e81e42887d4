#pragma once
// DetailPageActions: what the detail pages (tackle, tackle box, other item) ask of the
// world outside the page: the dialogs and cut scenes they open, the framework alert, the
// notification banner and page changes. Default() gives the game's own (UIUtil, KivUI,
// KivPage); a test puts scripted ones in their place to follow a flow step by step.
// Every opener answers the name hash of the closing result ("Decision", "Cancel"), or 0
// when the wait was cancelled or no dialog could be shown.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/pages/tackle/detailflow/DetailPageFooterRule.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {
class IPageParameter;
}

namespace nerolu {

struct DetailPageActions {
  using Opener = std::function<plat::Task<std::int64_t>(plat::CancellationToken)>;
  using Player = std::function<plat::Task<>(plat::CancellationToken)>;

  // --- listing dialogs (all three pages) ---
  Opener OpenTackleSellDialog;
  Opener OpenEditTacklePriceDialog;
  /// Its decision runs the listing delegate the view model bound on the dialog's model.
  Opener OpenConfirmTackleSellDialog;
  Opener OpenRevokeTackleSellDialog;
  // --- tackle dialogs and cut scenes ---
  Opener OpenTackleLevelUpDialog;
  Opener OpenTackleBoostDialog;
  Opener OpenAddPointDialog;
  Opener OpenUnlockDialog;
  Opener OpenTacklePowerUpDialog;
  Player PlayTackleUnlockCutScene;
  Player PlayTacklePowerUpCutScene;
  Player PlayTackleBoxOpenCutScene;
  /// The framework alert with one "Ok" button (title, description).
  std::function<plat::Task<std::int64_t>(std::string, std::string, plat::CancellationToken)> OpenAlert;
  std::function<void(std::string)> Notify;
  /// Fires a page event of the current page (same-page check on, no forced fade).
  std::function<void(const std::string&, std::shared_ptr<kiv::IPageParameter>, bool isNotPushPageHistory)> ChangePage;

  /// The server's feature switches and the local wallet, read when a page sets its footer.
  std::function<DetailPageFooterRule()> FooterRule;

  [[nodiscard]] static DetailPageActions Default();
};

}  // namespace nerolu
