#pragma once
// HomeChatSitePolicy: which web addresses the home page may open in the token-bearing chat
// overlay. The chat page hands the player's access token (and the build's basic-auth
// header) to the site it shows, and the addresses come from server data (chat lines,
// "APP_URL" banners); so only the configured chat site over https gets the overlay, and
// every other address opens in a plain web view without the token or the header.

#include <string>
#include <string_view>

namespace nerolu {

struct HomeChatSitePolicy {
  /// True for an https address whose host is `chatHost` (letter case ignored) on the
  /// default port, with no user name or password in it; false for anything else, and for
  /// every address while no chat host is configured.
  [[nodiscard]] static bool IsChatSite(std::string_view url, std::string_view chatHost);
  /// True for an http or https address on the loopback host (127.0.0.1 or localhost, any
  /// port, no credentials): a test's local server.
  [[nodiscard]] static bool IsLoopbackSite(std::string_view url);
  /// Whether a load of `url` may carry the build's basic-auth header: the chat site over
  /// https, or the loopback test server.
  [[nodiscard]] static bool MayCarryAuthorization(std::string_view url, std::string_view chatHost);
  /// True when both addresses have the same scheme and host (letter case ignored); false
  /// when either has none.
  [[nodiscard]] static bool IsSameSite(std::string_view url, std::string_view other);
};

}  // namespace nerolu
