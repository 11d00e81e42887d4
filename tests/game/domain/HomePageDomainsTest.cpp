// The home page's banner and top chat message services against the local game server,
// and the shop page's token sprite cache.

#include <gtest/gtest.h>

#include "game/domain/banner/HomeBanner.h"
#include "game/domain/chat/ChatMessage.h"
#include "game/domain/common/DomainCall.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::ChatMessageState;
using kiv::test::gameserver::HomeBannerState;
using kiv::test::gameserver::ModelState;

// Both services are members, so each test starts with neither of them loaded and reads them
// through the peer fixture's server.
class HomePageDomainsTest : public DomainPeerFixture {
 public:
  HomeBannerService banners;
  ChatMessageService chat;
};

TEST_F(HomePageDomainsTest, BannersAreAPlainCachedRead) {
  const auto none = Await(banners.GetHomeBannerAsync(false));
  EXPECT_TRUE(none->HomeBannerEntityList().HomeBanners->empty());  // no banners: an empty list
  // Changed on the server only: the unforced read that follows is still a hit, and the count stays
  // at 1 until a read is forced.
  server.EditState([](ModelState& s) {
    s.homeBanners = {HomeBannerState{"https://a.invalid/1.png", "SHOP", "shop://1"},
                     HomeBannerState{"https://a.invalid/2.png", "URL", "https://nerolu.invalid/"}};
  });
  EXPECT_TRUE(banners.GetHomeBannerAsync(false).IsHit());
  EXPECT_EQ(Count("homeBanners"), 1U);
  const auto domain = Await(banners.GetHomeBannerAsync(true));
  // Each read hands out the same shared domain and not a snapshot, so `none` from the first read
  // now shows the two new banners as well.
  EXPECT_EQ(domain, none);  // the domain itself
  const auto& list = *domain->HomeBannerEntityList().HomeBanners;
  ASSERT_EQ(list.size(), 2U);
  EXPECT_EQ(list[0].HomeBanner->kindValue(), EHomeBannerKind::SHOP);
  EXPECT_EQ(list[1].HomeBanner->url, "https://nerolu.invalid/");
  EXPECT_EQ(Count("homeBanners"), 2U);
  EXPECT_EQ(LastVariables("homeBanners"), nlohmann::json::object());
  banners.ClearCache();
  (void)Await(banners.GetHomeBannerAsync(false));
  EXPECT_EQ(Count("homeBanners"), 3U);
}

// The entity keeps its own cleaned record. In the first row both line feeds go and the carriage
// return stays, so "good", "morning", a carriage return and "!" run together.
TEST_F(HomePageDomainsTest, TheTopChatMessageIsACleanedCopy) {
  struct Case {
    const char* name;
    std::optional<ChatMessageState> served;
    std::string expected;
  } cases[] = {
      {"line feeds removed, carriage returns kept", ChatMessageState{9007199254740993ULL, "good\nmorning\r\n!", true, "u"},
       "goodmorning\r!"},
      {"an absent message is the empty text", ChatMessageState{7, std::nullopt, true, "u"}, ""},
      {"no top message at all", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.EditState([&](ModelState& s) { s.topChatMessage = c.served; });
    // Forced, since the first row leaves the service cached and later rows would otherwise see its
    // message again. That makes three rows and three requests.
    const auto domain = Await(chat.GetChatMessageAsync(true));
    const auto& stored = domain->ChatMessageEntity().ChatMessage;
    // Holds even in the row with no top message: the domain then stores a record with empty text,
    // so a reader needs no null check.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->message, c.expected);
    EXPECT_FALSE(stored->id);  // the home page's query does not select it
    EXPECT_TRUE(chat.IsCached());
    EXPECT_EQ(stored->isNew, c.served.has_value());  // the other selected fields are copied
    EXPECT_EQ(stored->url, c.served ? std::optional<std::string>(c.served->url) : std::nullopt);
  }
  EXPECT_TRUE(chat.GetChatMessageAsync(false).IsHit());
  EXPECT_EQ(Count("topChatMessage"), 3U);
}

// The constructor copies the record one level deep: the message text belongs to the copy, while
// the sticker pointer is shared with the source.
TEST(ChatMessageEntityTest, NeverSharesOrChangesTheServersRecord) {
  auto source = std::make_shared<ChatMessage>();
  source->message = "a\nb";
  source->id = "5";
  source->chatSticker = std::make_shared<ChatSticker>();
  const ChatMessageEntity entity(source);
  EXPECT_NE(entity.ChatMessage, source);
  EXPECT_EQ(entity.ChatMessage->chatSticker, source->chatSticker);
  // Writing to the copy must not reach the source, which other holders of the server's reply may
  // still read.
  entity.ChatMessage->message = "changed";
  EXPECT_EQ(source->message, "a\nb");
  // A null source still gives a record, with a message that is present and empty.
  EXPECT_EQ(ChatMessageEntity(nullptr).ChatMessage->message, "");
}

TEST(TokenSpriteCacheTest, HoldsOneImagePerTokenUntilCleared) {
  TokenSpriteCache cache;
  std::shared_ptr<plat::Sprite> image;
  EXPECT_FALSE(cache.TryGet(ETokenType::UT, image));
  const auto first = std::make_shared<plat::Sprite>("gt", plat::RgbaImage{});
  const auto second = std::make_shared<plat::Sprite>("gt2", plat::RgbaImage{});
  cache.Set(ETokenType::GT, first);
  // A second Set for the same token replaces the first image, so the lookup below must return
  // `second`.
  cache.Set(ETokenType::GT, second);
  ASSERT_TRUE(cache.TryGet(ETokenType::GT, image));
  EXPECT_EQ(image, second);
  // Only GT was set, so NT is a miss, and a miss must leave the caller's variable as it was.
  EXPECT_FALSE(cache.TryGet(ETokenType::NT, image));
  EXPECT_EQ(image, second);  // untouched by a miss
  // Called through the interface, as a holder that knows only ITokenSpriteCache would; it must
  // empty the same cache that Set filled.
  static_cast<ITokenSpriteCache&>(cache).Clear();
  EXPECT_FALSE(cache.TryGet(ETokenType::GT, image));
}

}  // namespace
}  // namespace nerolu::test
