#pragma once
// IAnimatablePageObject: an object of the game that registers itself with the current
// page (PageChanger::SetAnimatablePageObject) and then plays its own open, close, push
// and pop animations together with that page until the page is popped. The page
// changer passes no callback (an empty function).

#include <functional>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class IAnimatablePageObject {
 public:
  virtual ~IAnimatablePageObject() = default;

  /// Open animation when the page is pushed.
  virtual plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) = 0;
  /// Open animation when the page is pushed by "back".
  virtual plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) = 0;
  /// Close animation when the page is popped.
  virtual plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) = 0;
  /// Close animation when the page is popped by "back".
  virtual plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) = 0;
  /// The page is being covered by the overlay `nextPageName`.
  virtual plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName,
                                                plat::CancellationToken token) = 0;
  /// The page is shown again after the overlay `beforePageName` was removed.
  virtual plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName,
                                               plat::CancellationToken token) = 0;
};

}  // namespace kiv
