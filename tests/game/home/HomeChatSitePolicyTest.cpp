// Which addresses the token-bearing chat overlay may open: the configured chat host over
// https only; everything else goes to a plain web view.

#include <gtest/gtest.h>

#include "game/home/chat/HomeChatSitePolicy.h"

namespace nerolu {
namespace {

TEST(HomeChatSitePolicyTest, OnlyTheConfiguredChatHostOverHttpsReceivesTheToken) {
  const struct {
    const char* url;
    bool chatSite;
  } cases[] = {
      {"https://chat.nerolu.invalid/", true},
      {"https://chat.nerolu.invalid", true},
      {"https://CHAT.Nerolu.invalid/room?id=3#top", true},
      {"HTTPS://chat.nerolu.invalid/room", true},
      {"https://chat.nerolu.invalid:443/room", true},
      {"https://chat.nerolu.invalid./room", true},
      {"http://chat.nerolu.invalid/room", false},              // not over https
      {"https://chat.nerolu.invalid:8443/room", false},        // another port
      {"https://chat.nerolu.invalid.evil.example/", false},    // the host only begins with it
      {"https://evil.example/chat.nerolu.invalid", false},     // named in the path
      {"https://evil.example/?next=https://chat.nerolu.invalid/", false},
      {"https://chat.nerolu.invalid@evil.example/", false},    // a user name, then another host
      {"https://user:pass@chat.nerolu.invalid/", false},       // credentials in the address
      {"https://evil.example\\@chat.nerolu.invalid/", false},  // a backslash ends the host
      {"https://nerolu.invalid/", false},                      // a parent domain
      {"https://x.chat.nerolu.invalid/", false},               // a sub-domain
      {"javascript:alert(1)", false},
      {"", false},
      {"https://", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HomeChatSitePolicy::IsChatSite(c.url, "chat.nerolu.invalid"), c.chatSite) << c.url;
  // No chat host configured: nothing receives the token.
  EXPECT_FALSE(HomeChatSitePolicy::IsChatSite("https://chat.nerolu.invalid/", ""));
}

}  // namespace
}  // namespace nerolu
