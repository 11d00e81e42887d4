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
};

}  // namespace nerolu
