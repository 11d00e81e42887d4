#pragma once
// ShopPageActions: what the shop page asks of the world outside it: the buy, alert,
// payment confirmation and purchase-complete dialogs, the two reward cut scenes, the
// promotion movie, the framework alert, the notification banner and the error report.
// Default() gives the game's own (UIUtil, KivUI, KivEvent); a test puts scripted ones in
// their place to follow a purchase step by step. Every opener answers the name hash of the
// closing result ("Decision", "Cancel"), or 0 when the wait was cancelled or no dialog
// could be shown.

#include <cstdint>
#include <functional>
#include <string>

#include "game/ui/cutscene/movie/UIFullScreenMovieCutSceneParameter.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

struct ShopPageActions {
  using Opener = std::function<plat::Task<std::int64_t>(plat::CancellationToken)>;
  using Player = std::function<plat::Task<>(plat::CancellationToken)>;

  /// Its decision runs the purchase bound on the shared buy dialog model with the card's id.
  Opener OpenTShopBuyDialog;
  Opener OpenAlertZavoButtonDialog;
  /// Its decision runs the payment bound on the shared confirmation model.
  Opener OpenMarketConfirmationDialog;
  Opener OpenMarketPurchaseDialog;
  Player PlayRewardsCutScene;
  Player PlayBuyAndOpenCutScene;
  std::function<plat::Task<>(UIFullScreenMovieCutSceneParameter, plat::CancellationToken)> PlayFullScreenMovie;
  /// The framework alert with one button (title, message, button text).
  std::function<plat::Task<std::int64_t>(std::string, std::string, std::string, plat::CancellationToken)> OpenAlert;
  /// Shows the notification banner with the text (not awaited).
  std::function<void(const std::string&)> ShowNotification;
  /// Reports the error code (system "UIShop"), returning to the title when asked.
  std::function<void(const std::string&, bool)> ReportError;

  [[nodiscard]] static ShopPageActions Default();
};

}  // namespace nerolu
