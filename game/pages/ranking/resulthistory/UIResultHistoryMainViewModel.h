#pragma once
// UIResultHistoryMainViewModel: the result history page's view model. It sets the footer
// (back button alone) and the header, holds the list of past games the page shows as
// summary cards (nothing fills it: no server operation or saved record lists past games,
// so it stays empty), and fills the result dialog's shared view model with the fixed
// sample results every card opens.
//
// Made once per page by Create: online this class, offline UIResultHistoryTestMainViewModel,
// whose LoadAsync sets nothing.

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
class UIResultDialogViewModel;
class UIResultHistoryViewModel;

class UIResultHistoryMainViewModel : public UIProjectMainViewModelBase {
 public:
  /// The total weight of the sample results.
  static constexpr const char* SampleTotalWeight = "987654.65432";

  [[nodiscard]] static std::shared_ptr<UIResultHistoryMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UIResultHistoryMainViewModel();
  ~UIResultHistoryMainViewModel() override;

  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UIResultDialogViewModel> ResultDialogViewModel;
  /// One card per past game; created empty.
  std::vector<std::shared_ptr<UIResultHistoryViewModel>> ResultHistoryViewModelList;

  /// The footer's back button alone and the header shown; no server call.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  void InitializePageFooterViewModel();
  void InitializePageHeaderViewModel();
  /// Gives the result dialog's view model a new list of the nine sample results and their
  /// total weight.
  void SetResultDialogViewModel();
};

}  // namespace nerolu
