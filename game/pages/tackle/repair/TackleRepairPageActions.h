#pragma once
// TackleRepairPageActions: what the tackle repair page asks of the world outside the page:
// the repair and sort-filter dialogs, the repair and rarity-up cut scenes, the framework
// alert, the white fade and page changes. Default() gives the game's own (UIUtil, KivUI,
// KivPage); a test puts scripted ones in their place. Every opener answers the name hash
// of the closing result ("Decision", "Cancel"), or 0 when nothing could be shown.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {
class IPageParameter;
}

namespace nerolu {

struct TackleRepairPageActions {
  using Opener = std::function<plat::Task<std::int64_t>(plat::CancellationToken)>;
  using Player = std::function<plat::Task<>(plat::CancellationToken)>;

  Opener OpenRepairDialog;
  Opener OpenSortFilterTackleListDialog;
  Player PlayRepairCutScene;
  Player PlayRarityCutScene;
  /// The framework alert with one "Ok" button (title, description).
  std::function<plat::Task<std::int64_t>(std::string, std::string, plat::CancellationToken)> OpenAlert;
  /// Covers the screen in white.
  Player FadeOutWhite;
  /// Fires a page event of the current page (same-page check on, kept in the history).
  std::function<void(const std::string&, std::shared_ptr<kiv::IPageParameter>, bool isForceFade)> ChangePage;

  [[nodiscard]] static TackleRepairPageActions Default();
};

}  // namespace nerolu
