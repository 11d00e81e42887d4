#pragma once
// CraftPageActions: what the craft page asks of the world outside it: the four craft
// dialogs and reveals, the three filter dialogs, the framework alert and page changes.
// Default() gives the game's own (UIUtil, KivUI, KivPage); a test puts scripted ones in
// their place to follow a craft step by step. Every opener answers the name hash of the
// closing result ("Decision", "Cancel"), or 0 when the wait was cancelled or no dialog
// could be shown.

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

struct CraftPageActions {
  using Opener = std::function<plat::Task<std::int64_t>(plat::CancellationToken)>;
  using Player = std::function<plat::Task<>(plat::CancellationToken)>;

  /// Each craft dialog's decision runs the perform the view model bound on its model.
  Opener OpenTokenCraftDialog, OpenItemCraftDialog, OpenCapsuleCraftDialog, OpenAvatarCraftDialog;
  Player PlayTokenCraftCutScene, PlayItemCraftCutScene, PlayCapsuleCraftCutScene, PlayAvatarCraftCutScene;
  Opener OpenSortFilterTokenCraftListDialog, OpenSortFilterItemCraftListDialog, OpenSortFilterAvatarCraftListDialog;
  /// The framework alert with one button (title, description, button text).
  std::function<plat::Task<std::int64_t>(std::string, std::string, std::string, plat::CancellationToken)> OpenAlert;
  /// Fires a page event of the current page (same-page check on, history kept, no forced fade).
  std::function<void(const std::string&, std::shared_ptr<kiv::IPageParameter>)> ChangePage;

  [[nodiscard]] static CraftPageActions Default();
};

}  // namespace nerolu
