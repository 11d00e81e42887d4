#pragma once
// UIWhaleRewardMainViewModel: the whale reward page's view model. It loads the whales out
// now (through the whale service's cache on opening, from the server on a pull) and turns
// each into the panel model of a whale reward panel, in the server's order. The panel list
// is one object for the view model's life, refilled in place by every load.
//
// Made once per page by Create: online this class, offline UIWhaleRewardTestMainViewModel,
// which answers without server traffic and leaves the list empty. Nothing is caught here.
//
//   auto vm = UIWhaleRewardMainViewModel::Create(resolver);
//   co_await vm->LoadAsync("", {}, token);                     // panels in WhaleRewardContentViewModelList
//   co_await vm->OnGetCurrentWhalesApiAsync(true, token);      // again, from the server

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UIWhaleRewardContentViewModel;
class WhaleInfoService;
struct CurrentWhale;

class UIWhaleRewardMainViewModel : public UIProjectMainViewModelBase,
                                   public std::enable_shared_from_this<UIWhaleRewardMainViewModel> {
 public:
  using Panels = std::vector<std::shared_ptr<UIWhaleRewardContentViewModel>>;

  /// The page scope's factory: online this class, offline UIWhaleRewardTestMainViewModel.
  [[nodiscard]] static std::shared_ptr<UIWhaleRewardMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UIWhaleRewardMainViewModel();
  ~UIWhaleRewardMainViewModel() override;

  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  /// One panel per whale out now, in the server's order; one object for the view model's life.
  const std::shared_ptr<Panels> WhaleRewardContentViewModelList = std::make_shared<Panels>();

  /// The footer's back button alone, the header shown; then the current whales from the cache.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// Refills the panels with the current whales; with `isForce` from the server.
  virtual plat::Task<> OnGetCurrentWhalesApiAsync(bool isForce, plat::CancellationToken token);

  void InitializePageFooterViewModel();
  void InitializePageHeaderViewModel();

  /// One panel of a whale out now: its id, name and large picture, the UT reward offered,
  /// the hits so far and the difficulty.
  [[nodiscard]] static std::shared_ptr<UIWhaleRewardContentViewModel> PanelOf(const CurrentWhale& whale);

 protected:
  std::shared_ptr<WhaleInfoService> _whaleInfoService;
};

}  // namespace nerolu
