#pragma once
// UICommonCommunityContentViewModel: one community of the join dialog's list, made by the
// page that opens the dialog (its id as decimal text, its name and its outside page); the
// dialog sets the two actions when it builds the entry.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UICommonCommunityContentViewModel : public kiv::ViewModelBase {
 public:
  enum ViewUpdateFlag : std::int32_t { All = 1, Part = 2 };
  using OnClickActionDelegate = std::function<plat::Task<>(plat::CancellationToken)>;
  using OnClickExternalLinkActionDelegate = std::function<plat::Task<>(std::string, plat::CancellationToken)>;

  UICommonCommunityContentViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UICommonCommunityContentViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UICommonCommunityContentViewModel>();
  }

  std::string CommunityId;
  std::string CommunityName;
  /// The community's outside page; empty when it has none.
  std::string ExternalLinkUrl;
  /// Run when the entry is tapped (may be unset).
  OnClickActionDelegate OnClickAction;
  /// Run with ExternalLinkUrl when the entry's link button is tapped.
  OnClickExternalLinkActionDelegate OnClickExternalLinkAction;

  /// Marks the model changed with flag 1; completes at once.
  plat::Task<> LoadAsync(plat::CancellationToken) {
    SetChanged(ViewUpdateFlag::All);
    return plat::Task<>::CompletedTask();
  }
};

}  // namespace nerolu
