#pragma once
// UIHomeChatOverlay: the in-app web page the home page opens over itself, without leaving
// it, from the chat line and from "APP_URL" campaign banners. One page at a time: opening
// while a page is shown closes that one first (its closed callback runs). While the page
// shows, the shared header and footer are hidden; they come back when it closes, also
// when closing fails.
//
// The embedded chat page hands the player's access token to the site it opens, so it is
// used only for the configured chat site over https (HomeChatSitePolicy); any other
// address opens in a plain web view, with neither the token nor the basic-auth header.

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"

namespace nerolu {

/// The chat page as the overlay embeds it (its view opened as the home page's overlay).
class IHomeChatOverlayPage {
 public:
  virtual ~IHomeChatOverlayPage() = default;
  /// Opens the chat site at `url` (previous page "Home", page "Chat", as the home overlay).
  virtual plat::Task<> OpenAsync(std::string url, plat::CancellationToken token) = 0;
  /// Closes it (next page "Home", page "Chat").
  virtual plat::Task<> CloseAsync(plat::CancellationToken token) = 0;
};

class UIHomeChatOverlay final : public std::enable_shared_from_this<UIHomeChatOverlay> {
 public:
  struct Hooks {
    /// The token-bearing chat page.
    std::shared_ptr<IHomeChatOverlayPage> chatPage;
    /// Opens an address that is not the chat site in a web view without credentials.
    std::function<void(const std::string& url)> openPlainWebView;
    /// Shows or hides the current page's shared header and footer.
    std::function<void(bool active)> setSharedHeaderFooterActive;
    /// Shows or hides the overlay's own object.
    std::function<void(bool active)> setOverlayActive;
  };

  UIHomeChatOverlay(Hooks hooks, std::string chatSiteHost);

  /// The page sets it to the view model's chat refresh when it opens.
  std::function<plat::Task<>(plat::CancellationToken)> OnChatOverlayClosedCallback;

  plat::Task<> OpenAsync(std::string url, plat::CancellationToken token);
  plat::Task<> CloseAsync(plat::CancellationToken token);
  /// The web page asked to close: closes in the overlay's own scope, not awaited.
  void CloseFromWebView();
  /// The web page has shown after its first load: hides the header and footer once.
  void HideSharedHeaderFooterOnceWebViewShown();
  /// The home page closes: closes an open page (its callback runs), else hides the overlay.
  plat::Task<> TerminateAsync(plat::CancellationToken token);

  [[nodiscard]] bool IsOpen() const noexcept { return isOpen_; }
  [[nodiscard]] bool IsActive() const noexcept { return active_; }

 private:
  plat::Task<> CloseOverlayCoreAsync(plat::CancellationToken token);
  void SetActive(bool active);
  void SetHeaderFooter(bool active);

  Hooks hooks_;
  std::string chatSiteHost_;
  bool isOpen_ = false;
  bool active_ = false;
  bool sharedHeaderFooterHiddenOnce_ = false;
  plat::TaskScope tasks_;  // last: its work ends before the rest of the overlay
};

}  // namespace nerolu
