// The ranking, prize, member, whale-history, transfer-history and transfer-NFT cards filled
// from what the local game server answers: the records read through the domain services
// and the wallet's server calls, put into the view models as their pages do, and the
// pictures the server names fetched from a loopback web server. Holdings minted on the
// chain carry token ids past 2^64; the NFT transfer records carry their holding's picture.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/domain/ProjectSettings.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "framework/data/api/KivDataApi.h"
#include "game/protocol/WalletOperations.h"
#include "game/protocol/AllRecords.h"
#include "game/ui/card/member/UIMemberDetailInfo.h"
#include "game/ui/card/transfer/UITokenTransferHistoryDetailInfo.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/card/whale/UIWhaleHistoryDetailInfo.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/wallet/service/WalletTransferServerCalls.h"
#include "framework/core/lifetime/LifeTime.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Texture2D.h"
#include "platform/numeric/UInt256.h"
#include "platform/ui/graphic/RawImage.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/game/ui/cards/RankingCardRigs.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::kFirstSeededId;
using kiv::test::gameserver::ModelState;

// 1735689600000 is midnight UTC on 1 January 2025 in Unix milliseconds, so the fish that
// SeasonCatch dates from here fall on 2 January, clear of the very start of the season.
constexpr std::int64_t kInSeasonMs = 1735689600000 + 86400000;  // a day into the seeded season

/// A URL image as the card templates hold one: the picture, its loading mark and its
/// failure text; `link` points the card at it.
std::shared_ptr<UIUrlImage> PeerCardPicture(plat::GameObject& parent, const std::string& name,
                                            kiv::ComponentLink<UIUrlImage>& link) {
  // The child names must match the paths set further down, since the picture finds its parts by
  // them. The failure text starts hidden, so a card under test begins in the loading look. The
  // picture returned is the one the card's link holds, which lets a test look at what the card
  // drew.
  auto object = plat::GameObject::CreateUI(name, &parent);
  plat::GameObject::CreateUI("Item", object.get())->AddComponent<plat::RawImage>();
  plat::GameObject::CreateUI("Loading", object.get());
  plat::GameObject::CreateUI("Failed", object.get())->SetActive(false);
  auto picture = object->AddComponent<UIUrlImage>();
  picture->itemImage.SetPath("Item");
  picture->loadingImage.SetPath("Loading");
  picture->failedText.SetPath("Failed");
  link.Set(picture);
  return picture;
}

// Gives 0 when there is no image, no texture, or a texture that is not a Texture2D. The tests
// serve PNGs of different widths, so the width tells which file a picture ended up showing.
int PeerPictureWidth(const UIUrlImage& picture) {
  const auto image = picture.ItemImage();
  const auto texture = image ? std::dynamic_pointer_cast<plat::Texture2D>(image->texture()) : nullptr;
  return texture ? texture->width() : 0;
}

// Fixture that joins the wallet card fixture to a local game server and web server. A test seeds
// the server's model, reads it back through the real services with AwaitRead, copies the records
// into view models, and draws them with Draw. Pictures load on their own time, so they are waited
// for apart from the drawing with WaitForPicture.
class CardsPeerTest : public WalletCardFixture {
 protected:
  void SetUp() override {
    WalletCardFixture::SetUp();
    // The base set-up comes first and the peer starts on the engine after it; TearDown undoes the
    // two in reverse, so the peer stops before the base takes its own parts down.
    peer.Start(engine);
  }
  void TearDown() override {
    peer.Stop(engine);
    WalletCardFixture::TearDown();
  }

  // Runs engine frames until a read has finished and hands back its result. It takes temporaries:
  // with a named task, Read would deduce to a reference and the move into `held` would not
  // compile. A read that hangs ends in an exception, because gtest's ASSERT macros cannot be used
  // in a function that returns a value.
  template <class Read>
  auto AwaitRead(Read&& read) {
    Read held = std::move(read);
    if (!engine.RunUntil([&] { return held.IsCompleted(); }, 100000))
      throw std::runtime_error("the read did not complete within the frame limit");
    return held.Result();
  }
  // Binds the model to the card and runs the engine until that task is complete, so texts and
  // badges can be checked straight after the call. The card may be one that already shows another
  // model, which is how the tests reuse a single rig for several rows.
  template <class Card, class Model>
  void Draw(Card& card, std::shared_ptr<Model> model) {
    auto init = card.InitializeAsync(std::move(model), {});
    engine.RunUntilComplete(init);
  }
  /// Steps frames until the picture shows a texture (or the limit passes).
  bool WaitForPicture(const UIUrlImage& picture) {
    // Any texture ends the wait, one left from an earlier row included. Callers therefore compare
    // the width afterwards to learn whose picture it is.
    return engine.RunUntil([&] { return PeerPictureWidth(picture) != 0; }, 100000);
  }
  std::shared_ptr<UIUrlImageViewModel> PictureModel(const std::optional<std::string>& url) {
    // Every model gets a page lifetime handle of its own. A record without a URL still yields a
    // model, with empty text as its address.
    return std::make_shared<UIUrlImageViewModel>(url.value_or(""), std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Page));
  }
  /// Another signed-up player with this name and avatar; returns its id.
  std::uint64_t OtherPlayer(const std::string& email, const std::string& name, std::uint64_t avatarId) {
    const auto other = peer.server.CreatePlayer(email);
    peer.server.EditState([&](ModelState& s) {
      s.players.at(other.userId).name = name;
      s.players.at(other.userId).avatarId = avatarId;
    });
    return other.userId;
  }
  /// A fish of this weight caught by the player inside the season, `minutes` into its day.
  void SeasonCatch(std::uint64_t userId, const std::string& weight, int minutes) {
    // The item is added first because the server hands out its id, and its weight and catch time
    // are then overwritten in the model under that id.
    const auto id = peer.server.AddItem(userId, "1001", "ZAVO");
    peer.server.EditState([&](ModelState& s) {
      auto& item = s.players.at(userId).items.at(id);
      item.weight = weight;
      // Minutes become milliseconds here: 4 gives 240000 past the base time. The offsets matter
      // where weights tie, as the ranking then goes by who caught first.
      item.ownedAtMs = kInSeasonMs + minutes * 60000LL;
    });
  }

  // Must stay above the ranking service: members are initialised in the order they are declared,
  // and the service is built from these settings.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<RankingInfoService> rankings = std::make_shared<RankingInfoService>(settings);
  UiPeerStack peer;
};

// Four fish from three players make four rows, since the ranking lists catches and not players.
// All rows are drawn on one card in turn, so the checks also show that each draw clears what the
// row before it left behind.
TEST_F(CardsPeerTest, SeasonRankingRowsShowTheServersOrderNamesGroupsWeightsOwnEntryAndAvatars) {
  // Weights exact in a float, so the row's "#,##0.#####" text is known without rounding.
  const auto reefer = OtherPlayer("reef@example.com", "Reefer", 2);
  const auto harbour = OtherPlayer("harbour@example.com", "Harbour Hal", 3);
  peer.server.EditState([&](ModelState& s) {
    s.players.at(peer.player.userId).name = "Me";
    s.players.at(peer.player.userId).avatarId = 4;
    // Only this player joins a group, so the group label has to stay hidden on the other rows and
    // appear on the last one.
    s.players.at(harbour).social.userGroupId = kFirstSeededId + 1;
  });
  SeasonCatch(reefer, "1234.5", 1);
  SeasonCatch(peer.player.userId, "12.25", 2);
  SeasonCatch(harbour, "0.125", 3);
  SeasonCatch(reefer, "12.25", 4);  // as heavy as mine, caught later: ranked after it
  // The picture for avatar n is 10 + n pixels wide, so avatars 2, 3 and 4 are told apart by widths
  // 12, 13 and 14 in the table of expected rows.
  for (int avatar = 2; avatar <= 4; ++avatar)
    peer.web.ServeFile("avatars/" + std::to_string(avatar) + ".png", PeerPng(10 + avatar, 4), "image/png");

  const auto entity = AwaitRead(rankings->LoadCurrentRankingSeasonResultsAsync(true, std::nullopt));
  // The loop indexes four entries without further checks, so a wrong count has to stop the test
  // here.
  ASSERT_EQ(entity.CurrentRankingSeasonResults.size(), 4U);
  struct Expected {
    std::int32_t rank;
    const char* name;
    const char* weight;
    bool you;
    bool group;
    int avatarWidth;
  };
  const Expected expected[] = {{1, "Reefer", "1,234.5", false, false, 12},
                               {2, "Me", "12.25", true, false, 14},
                               {3, "Reefer", "12.25", false, false, 12},
                               {4, "Harbour Hal", "0.125", false, true, 13}};
  RankingRig rig;
  auto avatar = PeerCardPicture(*rig.object, "Avatar", rig.card->avatarUrlImage);
  engine.RunFrame(kStep);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& record = *entity.CurrentRankingSeasonResults[i];
    // The lines after this dereference the user, the avatar and the weight text, so a record
    // lacking one of them ends the test instead of crashing it.
    ASSERT_TRUE(record.user && record.user->avatar && record.weight);
    auto model = std::make_shared<UIRankingDetailInfoViewModel>();
    model->DisplayMode = RankingDetailDisplayMode::Normal;
    model->RankNum = record.rank.value_or(0);
    model->UserName = record.user->name.value_or("");
    model->UserGroup = record.user->userGroup;
    model->Weight = std::stof(*record.weight);
    model->IsYou = record.user->isMe;
    model->AvatarUrlImageViewModel = PictureModel(record.user->avatar->imageUrl);
    Draw(*rig.card, model);
    const Expected& e = expected[i];
    EXPECT_EQ(rig.rank.control->GetText(), std::to_string(e.rank)) << i;
    EXPECT_EQ(rig.name.control->GetText(), e.name) << i;
    EXPECT_EQ(rig.weight.control->GetText(), e.weight) << i;
    EXPECT_EQ(rig.parts[2].second->activeSelf(), e.you) << i << ": the own badge";
    const plat::Color white{1, 1, 1, 1};
    // The tint has to go back to white after the own row: row 2 is tinted, and row 3 is drawn on
    // the same background.
    EXPECT_EQ(rig.bg->color(), e.you ? kOwnTint : white) << i;
    EXPECT_EQ(rig.group.object->activeSelf(), e.group) << i;
    // The label's text is compared just where it is shown, since a hidden label may still hold any
    // text.
    if (e.group) {
      EXPECT_EQ(rig.group.control->GetText(), "Harbour Anglers");
    }
    ASSERT_TRUE(WaitForPicture(*avatar)) << i;
    EXPECT_EQ(PeerPictureWidth(*avatar), e.avatarWidth) << i << ": this row's avatar, not the previous one's";
  }
  // The card still shows the last row drawn, rank 4, so this checks the sprite used for a rank
  // below the top three.
  EXPECT_EQ(rig.rankBg->spriteName(), "rank_other");
  // Rows 1 and 3 both belong to avatar 2, with another avatar drawn between them, so a single
  // fetch means the picture was kept and not asked for again.
  EXPECT_EQ(peer.Fetches("avatars/2.png"), 1U) << "the second row of the same player reuses the picture";
}

// Reads the season's prizes and draws one reward row per rank band, checking which rank part is
// shown, its text, and the list of reward texts.
TEST_F(CardsPeerTest, PrizeRowsShowTheServersRankBandsAndOneRewardPartPerYield) {
  const auto entity = AwaitRead(rankings->LoadCurrentRankingSeasonPrizesAsync(true, std::nullopt));
  ASSERT_EQ(entity.RankingSeasonPrizes.size(), 3U);
  struct Expected {
    const char* shown;
    const char* rankText;
    std::vector<std::string> rewards;
  };
  // The overall prizes: 1000 / 1, / 2 and / 3 UT for ranks 1, 2-3 and 4-10.
  const Expected expected[] = {{"single ", "1", {"1000 UT"}}, {"range ", "2-3", {"500 UT"}}, {"range ", "4-10", {"333 UT"}}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& prize = *entity.RankingSeasonPrizes[i];
    auto model = std::make_shared<UIRankingRewardContentViewModel>();
    // A band holds either a single rank or a range, and just one of the two fields is filled.
    // Ranks 1 to 1 set SingleRank to 1; ranks 2 to 3 set RankRange to "2-3".
    if (prize.minRank == prize.maxRank) model->SingleRank = prize.minRank;
    else model->RankRange = std::to_string(prize.minRank) + "-" + std::to_string(prize.maxRank);
    // A prize without yields is read as one with an empty list. value_or returns a copy, which the
    // loop keeps alive until it ends.
    for (const auto& yield : prize.yields.value_or(std::vector<std::shared_ptr<RankingSeasonPrizeYield>>{})) {
      auto part = std::make_shared<UIRankingRewardContentPartViewModel>();
      part->Value = yield->displayText.value_or("");
      model->RankingRewardContentPartViewModelList.push_back(part);
    }
    PrizeRig rig;
    // Both rank parts are switched off before the draw, so a part found active afterwards was
    // turned on by the card itself. Each band also gets a new rig, which keeps reward parts of one
    // band out of the next.
    rig.single->SetActive(false);
    rig.range->SetActive(false);
    engine.RunFrame(kStep);
    Draw(*rig.row, model);
    engine.RunFrame(kStep);
    const Expected& e = expected[i];
    EXPECT_EQ(ShownNames({{"single", rig.single}, {"range", rig.range}}), e.shown) << i;
    EXPECT_EQ((prize.minRank == prize.maxRank ? rig.singleText : rig.rangeText).control->GetText(), e.rankText) << i;
    EXPECT_EQ(rig.RewardTexts(), e.rewards) << i;
  }
}

// Puts two players in one group and checks that the group's member list arrives ordered by score,
// with the own badge on the right row.
TEST_F(CardsPeerTest, MemberCardsShowTheGroupsMembersByScoreWithTheOwnEntryMarked) {
  const auto angler = OtherPlayer("deep@example.com", "Deep Diver", 2);
  peer.server.EditState([&](ModelState& s) {
    s.players.at(peer.player.userId).name = "Me";
    // Both players need the same group, or the read for the current user's group would not return
    // the two entries expected below.
    s.players.at(peer.player.userId).social.userGroupId = kFirstSeededId;
    s.players.at(angler).social.userGroupId = kFirstSeededId;
  });
  // Three fish against one give the scores 3 and 1, so the order by score puts the other player
  // ahead of the one signed in.
  for (int i = 0; i < 3; ++i) SeasonCatch(angler, "1", i);
  SeasonCatch(peer.player.userId, "1", 9);
  const auto entity = AwaitRead(rankings->LoadCurrentUserGroupRankingMemberResultsAsync(true, std::nullopt, std::nullopt));
  ASSERT_EQ(entity.CurrentUserGroupRankingMemberResults.size(), 2U);

  auto object = plat::GameObject::CreateUI("Member");
  auto card = object->AddComponent<UIMemberDetailInfo>();
  auto rank = MakeText("Rank", 100.0f, object.get());
  auto name = MakeText("Name", 300.0f, object.get());
  auto score = MakeText("Score", 300.0f, object.get());
  card->rankNumText.Set(rank.control);
  card->userNameText.Set(name.control);
  card->userScoreText.Set(score.control);
  auto you = LinkedChild(*object, "You", card->youBatchObject);
  engine.RunFrame(kStep);
  struct Expected {
    const char* rank;
    const char* name;
    const char* score;
    bool you;
  };
  const Expected expected[] = {{"1", "Deep Diver", "3", false}, {"2", "Me", "1", true}};
  // The badge goes from hidden to shown on the same card, as the own entry is the second one
  // drawn.
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& member = *entity.CurrentUserGroupRankingMemberResults[i];
    ASSERT_TRUE(member.user);
    auto model = std::make_shared<UIMemberDetailInfoViewModel>();
    model->RankNum = member.rank;
    model->UserName = member.user->name.value_or("");
    model->Score = member.score.value_or("");
    model->IsYou = member.user->isMe;
    Draw(*card, model);
    EXPECT_EQ(rank.control->GetText(), expected[i].rank);
    EXPECT_EQ(name.control->GetText(), expected[i].name);
    EXPECT_EQ(score.control->GetText(), expected[i].score);
    EXPECT_EQ(you->activeSelf(), expected[i].you);
  }
}

// Seeds two catches on either side of midnight UTC and draws them under three time zones, so the
// date on the card has to follow the local day and not the UTC one.
TEST_F(CardsPeerTest, WhaleHistoryCardsReadTheCatchInTheLocalZoneWithTheRewardAndTheCatchersAvatar) {
  // 2025-03-01 21:05 UTC and 2025-03-02 00:30 UTC.
  const std::int64_t evening = 1740863100000, night = 1740875400000;
  peer.server.EditState([&](ModelState& s) {
    kiv::test::gameserver::WhaleCatchState first;
    first.whale.id = 41;
    first.whale.hitCount = 7;
    first.whale.reward = "1234.56789";
    first.caughtAtMs = evening;
    first.userName = "Captain";
    // Copying the first catch gives the second the same values for whatever is not set again
    // below, its avatar among them; this is why one served picture is enough for both.
    kiv::test::gameserver::WhaleCatchState second = first;
    second.whale.id = 42;
    second.whale.hitCount = 2;
    second.whale.reward = "0.00004";
    second.caughtAtMs = night;
    second.userName = "Me";
    second.isMe = true;
    // Stored oldest first, the reverse of what the reply is expected to hold, so the check on the
    // order cannot pass by the list merely being handed through.
    s.whaleCatches = {first, second};
  });
  peer.web.ServeFile("avatars/1.png", PeerPng(11, 3), "image/png");
  WhaleInfoService whales{settings};
  const auto history = AwaitRead(whales.GetWhaleHistoryAsync(std::nullopt, true));
  ASSERT_TRUE(history.WhaleHistories && history.WhaleHistories->size() == 2U);

  auto object = plat::GameObject::CreateUI("Whale");
  auto card = object->AddComponent<UIWhaleHistoryDetailInfo>();
  auto date = MakeText("Date", 300.0f, object.get());
  auto hits = MakeText("Hits", 100.0f, object.get());
  auto value = MakeText("Value", 300.0f, object.get());
  auto name = MakeText("Name", 300.0f, object.get());
  card->dateTimeTxt.Set(date.control);
  card->hitNumTxt.Set(hits.control);
  card->tokenValueTxt.Set(value.control);
  card->userNameText.Set(name.control);
  auto you = LinkedChild(*object, "You", card->youBatchObject);
  auto avatar = PeerCardPicture(*object, "Avatar", card->avatarUrlImage);
  engine.RunFrame(kStep);
  struct Zone {
    const char* posix;
    const char* evening;
    const char* night;
  };
  // Tokyo (UTC+9), New York in March (UTC-5) and Kiritimati (UTC+14, past the date line).
  const Zone zones[] = {{"JST-9", "3/02/2025, 6:05 AM", "3/02/2025, 9:30 AM"},
                        {"EST5", "3/01/2025, 4:05 PM", "3/01/2025, 7:30 PM"},
                        {"LINT-14", "3/02/2025, 11:05 AM", "3/02/2025, 2:30 PM"}};
  for (const Zone& zone : zones) {
    // The zone has to be set before ToLocalTime runs below. The models are rebuilt for every zone
    // for that reason, though the history itself is read just once.
    SetZone(zone.posix);
    std::vector<std::string> shown;
    for (const auto& entry : *history.WhaleHistories) {
      const auto& record = *entry.Record();
      ASSERT_TRUE(record.user && record.user->avatar);
      auto model = std::make_shared<UIWhaleHistoryDetailInfoViewModel>();
      model->DateTime = record.caughtAtDateTime().ToLocalTime();
      model->HitNum = record.hitCount;
      // Parsed as a decimal and not as a float, so the digits of the reward reach the card's own
      // formatting unchanged. A record without an amount counts as 0.
      model->TokenValue = plat::Decimal::Parse(record.actualRewardAmount.value_or("0"));
      model->UserName = record.user->name.value_or("");
      model->IsYou = record.user->isMe;
      model->AvatarUrlImageViewModel = PictureModel(record.user->avatar->imageUrl);
      Draw(*card, model);
      shown.push_back(date.control->GetText());
      EXPECT_EQ(you->activeSelf(), record.user->isMe);
    }
    // The server lists the newest catch first.
    EXPECT_EQ(shown, (std::vector<std::string>{zone.night, zone.evening})) << zone.posix;
  }
  // These read the last card drawn, which is the older catch because the newest is listed first.
  // Its reward 1234.56789 is shown to four places, rounded up to 1,234.5679.
  EXPECT_EQ(value.control->GetText(), "1,234.5679");
  EXPECT_EQ(hits.control->GetText(), "7");
  EXPECT_EQ(name.control->GetText(), "Captain");
  ASSERT_TRUE(WaitForPicture(*avatar));
  EXPECT_EQ(PeerPictureWidth(*avatar), 11);
}

// Draws three transfer records on one card: an NFT on its way to the chain, a withdrawal that was
// reverted and a finished deposit. The NFT row comes first, so the token rows must hide the area
// it used.
TEST_F(CardsPeerTest, TransferRecordsReadThroughTheHistoryQueryShowTheirAmountsBadgesAndNftPictures) {
  // One tackle moved through the server's own withdrawal path (its record names the
  // tackle's picture), and two seeded token records.
  const std::uint64_t tackleId = peer.server.AddTackle(peer.player.userId);
  peer.server.SetBalance(peer.player.userId, {"100", "0", "0"});
  peer.server.EditState([&](ModelState& s) {
    auto& transfers = s.players.at(peer.player.userId).social.transfers;
    transfers.push_back({"UT", "CHAIN_TO_SPENDING", "DONE", "1.015", std::nullopt, std::nullopt, 1740863100000, std::nullopt});
    // Dated 60000 ms after the deposit above it, so the newest-first reply puts this withdrawal
    // ahead of that deposit.
    transfers.push_back({"GT", "SPENDING_TO_CHAIN", "REVERTED", "0.00005", std::nullopt, std::nullopt, 1740863160000, std::nullopt});
  });
  // The move has to succeed before the history is read, as it is what creates the third record.
  const auto moved = AwaitRead(WalletTransferServerCalls::RequestNonFungibleAsync(ENonFungibleTokenType::TACKLE, tackleId, {}));
  ASSERT_TRUE(moved && moved->requestTransferringNonFungibleToken && moved->requestTransferringNonFungibleToken->success);
  peer.web.ServeFile("tackles/" + std::to_string(tackleId) + ".png", PeerPng(17, 5), "image/png");

  const auto reply = AwaitRead(WalletTransferServerCalls::SpendingTransferHistoriesAsync({}));
  ASSERT_TRUE(reply && reply->spendingTransferHistories);
  const auto& records = *reply->spendingTransferHistories;
  ASSERT_EQ(records.size(), 3U);

  auto object = plat::GameObject::CreateUI("History");
  auto card = object->AddComponent<UITokenTransferHistoryDetailInfo>();
  std::vector<TextRig> texts;
  // The order of this list fixes the indexes used later: 2 is the payment value, 5 the status text
  // and 6 the NFT id. Adding a link in the middle would shift them.
  for (auto* link : {&card->transferSourceText, &card->transferDestinationText, &card->paymentValueText, &card->paymentTokenText,
                     &card->transactionDateText, &card->statusFrameText, &card->nftIdText}) {
    texts.push_back(MakeText("Text", 400.0f, object.get()));
    link->Set(texts.back().control);
  }
  auto nftArea = LinkedChild(*object, "NftArea", card->nftArea);
  auto badge = plat::GameObject::CreateUI("Badge", object.get());
  card->statusFrame.Set(badge->AddComponent<plat::Image>());
  auto picture = PeerCardPicture(*object, "Picture", card->nftImage);
  engine.RunFrame(kStep);
  struct Expected {
    const char* value;  // "" for an NFT entry
    const char* badge;  // "" when the badge is hidden
    bool nft;
  };
  // Newest first: the tackle (moving), the GT withdrawal (reverted), the UT deposit (done).
  const Expected expected[] = {{"", "Pending", true}, {"-0.0000", "Failed", false}, {"+1.02", "", false}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& record = *records[i];
    auto model = std::make_shared<UITokenTransferHistoryDetailInfoViewModel>();
    const bool deposit = record.directionValue() == ESpendingTransferHistoryDirection::CHAIN_TO_SPENDING;
    // The direction alone settles the type and the two names: a deposit goes from wallet to
    // spending and counts as a receipt, a withdrawal swaps the names and counts as a transfer.
    model->TransferHistoryType = deposit ? TransferHistoryType::Receipt : TransferHistoryType::Transfer;
    model->TransferFromName = deposit ? "Wallet" : "Spending";
    model->TransferToName = deposit ? "Spending" : "Wallet";
    model->TransactionDate = record.recordedAtDateTime().ToLocalTime();
    model->TransferHistoryStatus = record.statusValue();
    const auto kind = record.kindValue();
    const bool nft = kind == EContractKind::TACKLE || kind == EContractKind::TACKLE_BOX || kind == EContractKind::ITEM;
    if (nft) {
      model->PaymentTokenType = ETokenType::NUM;  // what marks an NFT entry for the card
      model->NftType = ENonFungibleTokenType::TACKLE;
      model->NftId = record.idValue.value_or("");
      model->UrlImageViewModel = PictureModel(record.imageUrl);
    } else {
      model->PaymentValue = record.decimalValue.value_or("");
      // Anything that is neither an NFT kind nor GT is taken for UT, which holds for the records
      // seeded here.
      model->PaymentTokenType = kind == EContractKind::GT ? ETokenType::GT : ETokenType::UT;
    }
    Draw(*card, model);
    const Expected& e = expected[i];
    EXPECT_EQ(nftArea->activeSelf(), e.nft) << i;
    EXPECT_EQ(badge->activeSelf(), *e.badge != '\0') << i;
    // The status text is skipped while its badge is hidden, since the card may still hold the text
    // of the row before, here "Failed".
    if (*e.badge) {
      EXPECT_EQ(texts[5].control->GetText(), e.badge) << i;
    }
    if (e.nft) {
      ASSERT_TRUE(record.imageUrl.has_value()) << "an NFT record names its holding's picture";
      EXPECT_EQ(*record.idValue, std::to_string(tackleId));
      // The id is searched for inside the text, so the card is free to write something around it.
      EXPECT_NE(texts[6].control->GetText().find(std::to_string(tackleId)), std::string::npos) << texts[6].control->GetText();
      ASSERT_TRUE(WaitForPicture(*picture));
      EXPECT_EQ(PeerPictureWidth(*picture), 17);
    } else {
      EXPECT_FALSE(record.imageUrl.has_value()) << "a token record has no picture";
      EXPECT_EQ(texts[2].control->GetText(), e.value) << i;
    }
  }
}

// Every holding of the player, those on the chain included (the wallet's own read asks only
// for the ones that may still move to the chain).
plat::Task<std::shared_ptr<GetSpendingNftInfoApiResult>> ReadEveryCardsPeerHoldingAsync() {
  auto api = std::make_shared<GetSpendingNftInfoGraphQLApi>();
  // Both pointers share one object. The call runs through the interface pointer, and the result is
  // then read from the typed one, which must wait until the call has been awaited.
  std::shared_ptr<kiv::IDataApi> run = api;
  co_await kiv::KivDataApi::ExecuteAsync(run, {});
  co_return api->GetResult();
}

// Follows three very large token ids as text from the server's reply into the transfer view model,
// where a 64-bit or signed type on the way would change the digits.
TEST_F(CardsPeerTest, OnChainHoldingsKeepTokenIdsPastTwoToTheSixtyFourIntoTheTransferCard) {
  const std::uint64_t tackle = peer.server.AddTackle(peer.player.userId);
  const std::uint64_t box = peer.server.AddTackleBox(peer.player.userId);
  const std::uint64_t item = peer.server.AddItem(peer.player.userId, "2001");
  // 2^64 + 1, 2^64 - 1 (the widest 64-bit id) and 2^256 - 1.
  const std::string past64 = "18446744073709551617", max64 = "18446744073709551615",
                    max256 = "115792089237316195423570985008687907853269984665640564039457584007913129639935";
  peer.server.SetTackleOnChain(peer.player.userId, tackle, past64);
  peer.server.SetTackleBoxOnChain(peer.player.userId, box, max64);
  peer.server.SetItemOnChain(peer.player.userId, item, max256);

  const auto reply = AwaitRead(ReadEveryCardsPeerHoldingAsync());
  ASSERT_TRUE(reply && reply->tackles && reply->tackleBoxes && reply->items);
  // Brings the three record types, which share no common list, into one shape so that a single
  // loop can check them.
  struct Row {
    const char* what;
    std::optional<std::string> status;
    std::optional<std::string> nftTokenId;
    std::string expected;
  };
  std::vector<Row> rows;
  // The reply holds every tackle of the player, so the one minted above is picked out by its id.
  for (const auto& t : *reply->tackles)
    if (t->id == std::to_string(tackle)) rows.push_back({"tackle", t->status, t->nftTokenId, past64});
  for (const auto& b : *reply->tackleBoxes)
    if (b->id == std::to_string(box)) rows.push_back({"box", b->status, b->nftTokenId, max64});
  for (const auto& i : *reply->items)
    if (i->id == std::to_string(item)) rows.push_back({"item", i->status, i->nftTokenId, max256});
  // A holding absent from the reply would add no row and so go unchecked in the loop; the count
  // catches that.
  ASSERT_EQ(rows.size(), 3U);
  for (const Row& row : rows) {
    EXPECT_EQ(row.status, "ON_CHAIN") << row.what;
    // An empty optional is unequal to the expected text, so this also guards the dereference that
    // follows.
    ASSERT_EQ(row.nftTokenId, row.expected) << row.what << ": the id text arrives whole";
    UITransferNFTViewModel model;
    ASSERT_TRUE(model.TrySetTokenId(*row.nftTokenId)) << row.what;
    EXPECT_EQ(model.TokenId.ToString(), row.expected) << row.what << ": no digit lost to a narrower integer";
  }
  // One past the widest id is refused where the view model is filled, and keeps the last id.
  UITransferNFTViewModel model;
  ASSERT_TRUE(model.TrySetTokenId(past64));
  // This is 2^256 itself. A parse that wrapped round would accept it as 0, so both the refusal and
  // the id kept from before are checked.
  EXPECT_FALSE(model.TrySetTokenId("115792089237316195423570985008687907853269984665640564039457584007913129639936"));
  EXPECT_EQ(model.TokenId.ToString(), past64);
}

}  // namespace
}  // namespace nerolu::test
