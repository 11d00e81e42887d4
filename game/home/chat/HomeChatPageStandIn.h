#pragma once
// HomeChatPageStandIn: the least chat page the home page's chat overlay embeds, until the
// chat page itself is built. Opening makes a platform web view on a scene object of its
// own and loads the address; closing destroys it (a reopening makes a new one). Its
// requests carry the player's access token and the build's basic-auth header, so it is
// reached only through the overlay, which gives it the configured chat site over https
// alone (HomeChatSitePolicy). When the site has loaded, the view shows and the shared
// header and footer hide once; the site's "webview://Close" closes the overlay.

#include <functional>
#include <memory>
#include <string>

#include "game/home/chat/UIHomeChatOverlay.h"

namespace plat {
class GameObject;
namespace native {
class WebView;
}
}  // namespace plat

namespace nerolu {

class HomeChatPageStandIn final : public IHomeChatOverlayPage {
 public:
  static constexpr const char* TokenHeader = "X-App-Access-Token";
  static constexpr const char* UrlScheme = "webview";
  /// Puts the request headers on a new web view.
  using HeaderSetter = std::function<void(plat::native::WebView& view)>;

  /// `setHeaders` defaults to PlayerHeaders.
  explicit HomeChatPageStandIn(std::weak_ptr<UIHomeChatOverlay> host, HeaderSetter setHeaders = {});
  ~HomeChatPageStandIn() override;
  HomeChatPageStandIn(const HomeChatPageStandIn&) = delete;
  HomeChatPageStandIn& operator=(const HomeChatPageStandIn&) = delete;

  /// The basic-auth header of the build and the player's token (none while signed out).
  static void PlayerHeaders(plat::native::WebView& view);
  /// Makes this page the one every home chat overlay embeds (the client's start).
  static void Install();

  /// Makes the web view and starts loading `url`; completes at once.
  plat::Task<> OpenAsync(std::string url, plat::CancellationToken token) override;
  /// Destroys the web view.
  plat::Task<> CloseAsync(plat::CancellationToken token) override;

  /// The web view while the page is open, else none.
  [[nodiscard]] std::shared_ptr<plat::native::WebView> WebView() const;

 private:
  void DestroyView();

  std::weak_ptr<UIHomeChatOverlay> host_;
  HeaderSetter setHeaders_;
  std::shared_ptr<plat::GameObject> object_;
  std::weak_ptr<plat::native::WebView> view_;
};

}  // namespace nerolu
