#pragma once
// IUIWalletV2TopSubPageOverlayBasePage: the view under the wallet tab's sub-pages (the
// wallet tab). It reloads for the sub-page that was closed (-1: none was open).

#include <any>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class IUIWalletV2TopSubPageOverlayBasePage {
 public:
  virtual ~IUIWalletV2TopSubPageOverlayBasePage() = default;
  virtual plat::Task<> ReturnOverlayPageToBasePageAsync(int overlayPageId, std::any parameter,
                                                        plat::CancellationToken token) = 0;
};

}  // namespace nerolu
