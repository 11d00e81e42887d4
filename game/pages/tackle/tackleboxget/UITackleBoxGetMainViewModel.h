#pragma once
// UITackleBoxGetMainViewModel: the tackle box acquisition page's view model. It takes the
// minted boxes' ids from the page parameter, hides the page header and footer, reads the
// boxes from the server (the tackleBoxes query by id) and fills the box-get cut scene's
// shared view model with their pictures and rarities: one box, or twins A and B in the
// server's order.
//
// The cut scene's box fields are cleared before the query, so a failed read never shows
// the boxes of an earlier mint: the page then shows an error in place of the cut scene
// (IsTackleBoxesReady stays false). A reply with fewer boxes than were asked for counts as
// failed. Offline, UITackleBoxGetTestMainViewModel answers without the server.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/ValueObjects.h"
#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UITackleBoxGetCutSceneViewModel;

class UITackleBoxGetMainViewModel : public UIProjectMainViewModelBase,
                                    public std::enable_shared_from_this<UITackleBoxGetMainViewModel> {
 public:
  /// The page scope's factory: online this class, offline UITackleBoxGetTestMainViewModel.
  [[nodiscard]] static std::shared_ptr<UITackleBoxGetMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UITackleBoxGetMainViewModel();
  ~UITackleBoxGetMainViewModel() override;
  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UITackleBoxGetCutSceneViewModel> TackleBoxGetCutSceneViewModel;
  /// The parameter's box ids (after a one-box mint the second entry is empty).
  std::vector<TackleBoxId> TackleBoxIdList;
  /// The last read filled the cut scene with every box asked for.
  bool IsTackleBoxesReady = false;

  /// The ids and the box count from a UITackleBoxGetPageParameter, the frame hidden, the boxes.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// Clears the cut scene's boxes, reads the boxes and fills them in.
  virtual plat::Task<> OnGetTackleBoxApiAsync(plat::CancellationToken token);

  /// The ids the query asks for: with twins every id in order (none when one of them is no
  /// unsigned number); else the first that reads as an unsigned number, or 0 when none does.
  [[nodiscard]] std::optional<std::vector<std::uint64_t>> QueryIds() const;
  /// Empties every box field of the cut scene's view model.
  void ClearCutSceneBoxes() const;
};

}  // namespace nerolu
