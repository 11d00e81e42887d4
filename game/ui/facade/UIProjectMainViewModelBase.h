#pragma once
// UIProjectMainViewModelBase: the game's base of page main view models. It holds the
// page-common, deck and tackle services (set by the page's factory or the container) and
// builds the rows of the tackle lists (tackle list, mint and repair pages).
//
// GetTacklesApiAsync runs one call at a time per view model: a call that finds another
// running waits (tested once per frame) until it ended, failed or was cancelled, then
// runs. It reads the page-common information (the market's token type), with `isForce`
// clears that cache and publishes "UpdateTackleListCache", loads the owned tackles (or
// those usable for minting a box) and the deck, drops the on-chain tackles and answers
// rows of two cards, each with its new mark and deck zone and the market's token type.
// Service failures reach the caller.

#include <memory>
#include <vector>

#include "framework/ui/main/UIMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class PageCommonInfoService;
class DeckInfoService;
class TackleInfoService;
class UICommonTackleListItemViewModel;

class UIProjectMainViewModelBase : public kiv::UIMainViewModelBase {
 public:
  using TackleRows = std::vector<std::shared_ptr<UICommonTackleListItemViewModel>>;

  std::shared_ptr<::nerolu::PageCommonInfoService> PageCommonInfoService;
  std::shared_ptr<::nerolu::DeckInfoService> DeckInfoService;
  std::shared_ptr<::nerolu::TackleInfoService> TackleInfoService;

  plat::Task<TackleRows> GetTacklesApiAsync(bool isMintableOnly, bool isForce, plat::CancellationToken token);
  /// A call is running.
  [[nodiscard]] bool IsGetTacklesApiAsyncExecuting() const noexcept { return *isGetTacklesApiAsyncExecuting_; }

 private:
  // Shared with the running call, which clears it on every exit even if the view model has gone.
  std::shared_ptr<bool> isGetTacklesApiAsyncExecuting_ = std::make_shared<bool>(false);
};

}  // namespace nerolu
