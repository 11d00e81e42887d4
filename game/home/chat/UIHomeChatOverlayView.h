#pragma once
// UIHomeChatOverlayView: the home page's component that carries its chat overlay
// (UIHomeChatOverlay). The page sets it up when it opens: the overlay then shows and hides
// this object, hides the current page's shared header and footer while the chat page shows,
// and opens every address that is not the configured chat site in the news dialog's web
// view, which sends neither the player's token nor the basic-auth header.
//
// The token-bearing chat page lives in a higher layer; its start sequence installs the
// factory that makes it (SetChatPageFactory). Without one, every address opens in the
// plain web view.

#include <functional>
#include <memory>
#include <string>

#include "platform/async/TaskScope.h"
#include "platform/engine/Component.h"

namespace nerolu {

class IHomeChatOverlayPage;
class UIHomeChatOverlay;
class UINewsDialogViewModel;

class UIHomeChatOverlayView final : public plat::Cloneable<UIHomeChatOverlayView, plat::Behaviour> {
 public:
  /// Makes the chat page embedded in `host` (which it calls back when its web page shows
  /// or asks to close).
  using ChatPageFactory = std::function<std::shared_ptr<IHomeChatOverlayPage>(const std::shared_ptr<UIHomeChatOverlay>& host)>;
  static void SetChatPageFactory(ChatPageFactory factory);

  UIHomeChatOverlayView() = default;
  /// A copy is set up again: it shares no overlay and no task with the original.
  UIHomeChatOverlayView(const UIHomeChatOverlayView& other) : Cloneable(other) {}

  /// Builds the overlay for `chatSiteHost` (empty: no address is the chat site) and hides
  /// the object. The news dialog's view model receives the addresses opened in the plain
  /// web view; without one they are dropped.
  void Setup(std::string chatSiteHost, std::shared_ptr<UINewsDialogViewModel> newsDialogViewModel);
  /// The overlay once set up, else none.
  [[nodiscard]] const std::shared_ptr<UIHomeChatOverlay>& Overlay() const noexcept { return overlay_; }

  /// Shows or hides the objects of the current page's shared header and footer.
  static void SetSharedHeaderFooterRootsActive(bool active);

 private:
  void OpenPlainWebView(const std::string& url);

  std::shared_ptr<UIHomeChatOverlay> overlay_;
  std::shared_ptr<UINewsDialogViewModel> newsDialogViewModel_;
  plat::TaskScope tasks_;  // last: the dialogs it opened end before the rest of the view
};

}  // namespace nerolu
