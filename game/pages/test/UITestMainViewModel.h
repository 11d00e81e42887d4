#pragma once
// UITestMainViewModel: the test page's view model. The page shows nothing of its own, so
// its load completes at once, ignores the parameter and asks no service: the header, the
// footer and the server are left as the previous page had them.

#include <any>
#include <memory>
#include <string>

#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UITestMainViewModel : public UIProjectMainViewModelBase {
 public:
  /// Online this class, offline UITestTestMainViewModel; then the resolver's services.
  [[nodiscard]] static std::shared_ptr<UITestMainViewModel> Create(plat::di::IObjectResolver& resolver);
  /// Takes nothing: the page uses no service.
  void Inject(plat::di::IObjectResolver& resolver);

  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
};

}  // namespace nerolu
