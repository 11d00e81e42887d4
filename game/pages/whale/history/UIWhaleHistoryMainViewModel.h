#pragma once
// UIWhaleHistoryMainViewModel: the whale history page's view model. It loads the kinds of
// whale that have a history (their item master ids, in the server's order) and the history
// of all whales or of one, always from the server (the page never uses the whale cache),
// and turns each caught whale into a row of the common list frame in the server's order.
// The row list is one object for the view model's life, refilled in place by every load,
// so the list frame and the view model share it.
//
// Made once per page by Create: online this class, offline UIWhaleHistoryTestMainViewModel,
// which answers the three whale ids and no rows without server traffic. Nothing is caught
// here: a failing service call fails the operation's task.
//
//   auto vm = UIWhaleHistoryMainViewModel::Create(resolver);
//   co_await vm->LoadAsync("", {}, token);                       // ids and the whole history
//   co_await vm->OnGetWhaleHistoryApiAsync(BlueWhaleId, token);  // one whale's rows

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "game/ui/list/base/CommonListRows.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UICommonListFrameViewModel;
class UICommonWhaleHistoryListItemViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UIWhaleHistoryDetailInfoViewModel;
class WhaleInfoService;
struct WhaleHistoryRecord;

class UIWhaleHistoryMainViewModel : public UIProjectMainViewModelBase,
                                    public std::enable_shared_from_this<UIWhaleHistoryMainViewModel> {
 public:
  using Rows = std::vector<std::shared_ptr<UICommonWhaleHistoryListItemViewModel>>;

  /// The page scope's factory: online this class, offline UIWhaleHistoryTestMainViewModel;
  /// either way its collaborators come from the resolver.
  [[nodiscard]] static std::shared_ptr<UIWhaleHistoryMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UIWhaleHistoryMainViewModel();
  ~UIWhaleHistoryMainViewModel() override;

  /// Takes the shared view models and the whale service from the resolver (those it lacks stay null).
  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  /// Made anew by every history load, over WhaleHistoryListViewModel.
  std::shared_ptr<UICommonListFrameViewModel> ListFrameViewModel;
  /// The rows, one object for the view model's life.
  const std::shared_ptr<Rows> WhaleHistoryListViewModel = std::make_shared<Rows>();
  /// The item master ids of the whales that have a history, in the server's order.
  std::vector<std::string> WhaleHistoryWhaleIdList;

  /// The footer's back button alone, the header shown; then the whale ids and the whole history.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// Refills WhaleHistoryWhaleIdList from the server.
  virtual plat::Task<> OnGetWhaleHistoryWhalesApiAsync(plat::CancellationToken token);
  /// Refills the rows with the history of `itemMasterId` (all whales for none), from the
  /// server, and makes a new list frame model over them.
  virtual plat::Task<> OnGetWhaleHistoryApiAsync(std::optional<std::uint64_t> itemMasterId, plat::CancellationToken token);

  void InitializePageFooterViewModel();
  void InitializePageHeaderViewModel();

  /// One row of a caught whale: the catcher's avatar and name, the catch time in local
  /// time, the whale's small picture, the hits, the UT reward and the own mark.
  [[nodiscard]] static std::shared_ptr<UIWhaleHistoryDetailInfoViewModel> RowOf(const WhaleHistoryRecord& record);
  /// The rows as the list frame takes them.
  [[nodiscard]] CommonListRows DisplayRows() const;

 protected:
  std::shared_ptr<WhaleInfoService> _whaleInfoService;
};

}  // namespace nerolu
