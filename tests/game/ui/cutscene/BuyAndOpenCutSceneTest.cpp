// The buy-and-open cut scene as the shop plays it, through the facade on the stepped clock:
// the barrel timeline with its teaser, the switch to the result timeline, the result's
// texts, the recycle area and its count-up, the buttons' choices, the invitation link from
// the local game server's "me", the review prompt by the stored date, the post text; the
// background's colour by rank and the rainbow.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/core/util/RandomUtil.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/effect/ShareMessage.h"
#include "game/app/style/StyleSettings.h"
#include "game/domain/version/VersionInfo.h"
#include "game/protocol/AccountOperations.h"
#include "game/ui/cutscene/UIBuyAndOpenCutSceneViewModel.h"
#include "game/ui/cutscene/buyandopen/BuyAndOpenBarrelDraw.h"
#include "game/ui/cutscene/buyandopen/UIBuyAndOpenCutScene.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/frames/MysteryBoxFrameSequencePlayer.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/engine/Material.h"
#include "platform/engine/Time.h"
#include "platform/image/ImageCodec.h"
#include "platform/time/DateTime.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/graphic/Image.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/game/ui/cutscene/CutSceneTestSupport.h"

namespace nerolu {
namespace {

using Rank = EBuyAndOpenShopItemResultRank;

// Fixture for the cut scene tests. SetUp supplies the barrel frames, a local game server and the
// feature list; a test then calls Fill to set the view model, starts a play through UIUtil, steps
// the engine until OnResultTimeline holds, and taps a button to let the play complete. One fixture
// can run several plays in a row, and several tests do so to check what a replay keeps and what it
// resets.
class BuyAndOpenCutSceneTest : public test::CutSceneFixture {
 protected:
  // The base SetUp comes first because Put and the engine handed to the peers belong to it.
  void SetUp() override {
    CutSceneFixture::SetUp();
    // Each required frame gets its own tiny PNG: 2 x 2 pixels of 4 bytes, so 16 bytes, all holding
    // the frame number cut to 8 bits. Frame 80 is 16 bytes of value 80.
    for (const int n : MysteryBoxFrameSequencePlayer::GetRequiredFrameNumbers()) {
      std::vector<std::uint8_t> rgba(2 * 2 * 4, static_cast<std::uint8_t>(n));
      const auto png = plat::EncodePng(2, 2, rgba);
      // The string is built from the iterator pair, which keeps the zero bytes inside the PNG
      // data; building it from a char pointer would stop at the first one.
      Put(MysteryBoxFrameSequencePlayer::GetFrameAddress("box01", n), std::string(png.begin(), png.end()));
    }
    kiv::Kiv::SetOnline(true);  // the view model asks the game server
    peers.emplace();
    peers->Start(engine);
    // Recycling is on by default here; the layout test sets its own list for each case.
    SetFeatures({"recycle"});
  }
  // Undoes SetUp in reverse, stopping the peers while the base fixture's engine still exists. The
  // check on peers matters because GoogleTest runs TearDown even after a fatal failure in SetUp,
  // when the stack may not have been made. The online flag is static state, so it is put back for
  // the tests that follow.
  void TearDown() override {
    if (peers) peers->Stop(engine);
    peers.reset();
    kiv::Kiv::SetOnline(false);
    CutSceneFixture::TearDown();
  }
  // Passes the list through the version response's own JSON reader instead of setting fields. For
  // {"recycle"} the text is {"versions":{"features":["recycle"]}}; an empty list gives an empty
  // array, which is how a test turns the feature off.
  void SetFeatures(const std::vector<std::string>& features) {
    versions->Domain()->SetVersionInfo(
        GetVersionApiResult::ReadJsonText(nlohmann::json{{"versions", {{"features", features}}}}.dump()));
  }
  // Sets the inputs of a play and resets UserAction to None, so that a choice read afterwards
  // comes from this play. It does not write the bonus fields or TackleIconPosition: a test that
  // sets a bonus has to clear it itself before a play without one.
  std::shared_ptr<UIBuyAndOpenCutSceneViewModel> Fill(Rank rank, BuyAndOpenResultType type, bool recyclable) {
    auto vm = Model<UIBuyAndOpenCutSceneViewModel>();
    vm->ResultRank = rank;
    vm->ResultType = type;
    vm->IsRecyclable = recyclable;
    vm->BuyAndOpenCode = "box01";
    vm->UserAction = BuyAndOpenUserAction::None;
    // The value has one decimal and the format two places, so the label must end on 12.50 and not
    // 12.5; the padding zero shows that the places setting was used.
    vm->RecycleValue = plat::Decimal::Parse("12.5");
    vm->RecycleValueDecimalPlaces = 2;
    vm->UsdValue = plat::Decimal::Parse("3.25");
    vm->UsdValueDecimalPlaces = 2;
    vm->SquidWeight = 1.25f;
    vm->TicketAmount = 3;
    // The callback holds the fixture's this pointer and adds to a counter that Fill does not
    // reset, so timelineChanges sums over all plays of a test.
    vm->OnChangeTimelineAction = [this] { ++timelineChanges; };
    return vm;
  }
  std::shared_ptr<UIBuyAndOpenCutScene> Scene() const { return ViewAs<UIBuyAndOpenCutScene>("BuyAndOpen"); }
  // Tells the barrel phase from the result phase by comparing the director's current asset with
  // the scene's result timeline. It gives false while the view or its director does not exist, so
  // it can be polled at any time. True means the switch has happened, not that the timeline is
  // still running.
  bool OnResultTimeline() const {
    const auto scene = Scene();
    const auto director = Director("BuyAndOpen");
    return scene && director && director->playableAsset() == scene->buyAndOpenTimeline;
  }

  // Optional so that SetUp decides when the stack is built, after the online flag is set, and
  // TearDown can destroy it before the base fixture goes down.
  std::optional<test::UiPeerStack> peers;
  // Must stay declared before versionFacade: members are initialised in declaration order, and the
  // facade takes this pointer in its initialiser.
  std::shared_ptr<VersionInfoService> versions = std::make_shared<VersionInfoService>();
  VersionInfoUtil versionFacade{versions};
  int timelineChanges = 0;
};

// Follows one recyclable legendary squid through the whole play: the state on the first barrel
// frame, the state just after the timeline switch, the end of the count-up, and the tap that
// completes the play.
TEST_F(BuyAndOpenCutSceneTest, TheBarrelTurnsToTheResultAndTheRecycleCountsUpToItsValue) {
  auto vm = Fill(Rank::LEGENDARY, BuyAndOpenResultType::Squid, true);
  auto play = PlayShown(&UIUtil::PlayBuyAndOpenCutSceneAsync, "BuyAndOpen");
  const auto scene = Scene();
  ASSERT_NE(scene, nullptr);
  // The barrel first: its first frame on the box, the result hidden, the invitation fetched.
  EXPECT_TRUE(IsObjectShown("BuyAndOpen", "MysteryBox"));
  EXPECT_FALSE(IsObjectShown("BuyAndOpen", "SafeArea"));
  EXPECT_EQ(Find("BuyAndOpen", "MysteryBox")->GetComponent<plat::Image>()->spriteName(), "frame_0001");
  ASSERT_TRUE(vm->InvitationUrl.has_value());
  EXPECT_EQ(*vm->InvitationUrl, "https://nerolu.invalid/invite/INV" + std::to_string(peers->player.userId));
  // Exactly one request: starting the play must not ask the server for the invitation twice.
  EXPECT_EQ(peers->Count("me"), 1u);
  // No seed is set here, so the drawn teaser can differ between runs. The test therefore asks that
  // it be one of the legendary table's entries, not a particular one.
  const auto table = BuyAndOpenBarrelDraw::LegendaryBarrelEffectChances();
  EXPECT_TRUE(std::any_of(table.begin(), table.end(),
                          [&](const BarrelEffectChance& c) { return c.Effect == scene->DrawnBarrelEffect(); }));
  EXPECT_EQ(LabelText("BuyAndOpen", "SafeArea/Result/SquidWeight/Weight"), "1.25kg");
  EXPECT_TRUE(scene->IsRecycleAreaInUse());
  EXPECT_EQ(LabelText("BuyAndOpen", "SafeArea/Recycle/RecycleValue"), "0.00");
  EXPECT_EQ(LabelText("BuyAndOpen", "SafeArea/Recycle/UsdValue"), "\xE2\x89\x88 0.00 USD");
  // A squid result has two paddings: the maximum here, with the recycle area in use, and the
  // minimum in the layout test, where the area is off.
  EXPECT_EQ(scene->ResultLayoutPaddingTop(), UIBuyAndOpenCutScene::MaxPaddingTop);
  EXPECT_EQ(scene->RecycleLayoutPaddingTop(), -UIBuyAndOpenCutScene::MinPaddingTop);

  // The number is only a ceiling that keeps a play that never switches from hanging the test; the
  // wait ends as soon as the condition holds.
  ASSERT_TRUE(RunUntil([&] { return OnResultTimeline(); }, 3000));
  EXPECT_EQ(timelineChanges, 1);
  EXPECT_FALSE(IsObjectShown("BuyAndOpen", "MysteryBox"));
  EXPECT_TRUE(IsObjectShown("BuyAndOpen", "SafeArea"));
  EXPECT_FALSE(IsObjectShown("BuyAndOpen", "SafeArea/Buttons")) << "the recycle area holds the choices";
  EXPECT_TRUE(IsObjectShown("BuyAndOpen", "SafeArea/Recycle/PostButton")) << "a legendary result may be posted";
  EXPECT_EQ(Find("BuyAndOpen", "MysteryBox")->GetComponent<plat::Image>()->spriteName(), "frame_0080")
      << "the burst ran to its last frame before the switch";

  ASSERT_TRUE(RunUntil([&] { return LabelText("BuyAndOpen", "SafeArea/Recycle/RecycleValue") == "12.50"; }, 600));
  // One count-up step writes both labels from the same fraction of the way, so the USD text can be
  // checked as soon as the recycle text reaches its target.
  EXPECT_EQ(LabelText("BuyAndOpen", "SafeArea/Recycle/UsdValue"), "\xE2\x89\x88 3.25 USD");
  EXPECT_FALSE(play.IsCompleted()) << "the result waits for a choice";
  EXPECT_TRUE(Tap("BuyAndOpen", "SafeArea/Recycle/RecycleButton"));
  RunToEnd(play);
  EXPECT_EQ(vm->UserAction, BuyAndOpenUserAction::Recycle);
  EXPECT_FALSE(IsShown("BuyAndOpen"));
}

// Replays one view with four results. The recycle area needs both a recyclable result and the
// feature: the third case takes away the first condition, the fourth the second, and each alone
// must switch the area off.
TEST_F(BuyAndOpenCutSceneTest, ResultsLayOutByTypeAndTheFeatureSwitchDecidesTheRecycleArea) {
  // One result and the layout expected for it. A null shownArea means that none of the four detail
  // areas may be active, as for the tackle box.
  struct Case {
    const char* name;
    BuyAndOpenResultType type;
    bool recyclable;
    bool featureOn;
    float paddingTop;
    const char* shownArea;
    bool recycleInUse;
  };
  const Case cases[] = {
      {"tackle box", BuyAndOpenResultType::TackleBox, true, true, 0.0f, nullptr, true},
      {"ticket, recyclable", BuyAndOpenResultType::Ticket, true, true, UIBuyAndOpenCutScene::MiddlePaddingTop,
       "SafeArea/Result/TicketAmount", true},
      {"squid, not recyclable", BuyAndOpenResultType::Squid, false, true, UIBuyAndOpenCutScene::MinPaddingTop,
       "SafeArea/Result/SquidWeight", false},
      {"tackle, feature off", BuyAndOpenResultType::Tackle, true, false, UIBuyAndOpenCutScene::MiddlePaddingTop,
       "SafeArea/Result/TackleStatus", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The feature list is replaced before the play starts, since the layout is checked while the
    // barrel is still on.
    SetFeatures(c.featureOn ? std::vector<std::string>{"recycle"} : std::vector<std::string>{});
    auto vm = Fill(Rank::COMMON, c.type, c.recyclable);
    auto play = PlayShown(&UIUtil::PlayBuyAndOpenCutSceneAsync, "BuyAndOpen");
    const auto scene = Scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->DrawnBarrelEffect(), BarrelEffect::Normal()) << "a common result sways plainly";
    EXPECT_EQ(scene->ResultLayoutPaddingTop(), c.paddingTop);
    EXPECT_EQ(scene->IsRecycleAreaInUse(), c.recycleInUse);
    // The whole SafeArea is still hidden during the barrel, so activeSelf is read: it gives the
    // area's own flag whatever its parents do.
    for (const char* area : {"SafeArea/Result/TackleStatus", "SafeArea/Result/ItemSkill", "SafeArea/Result/SquidWeight",
                             "SafeArea/Result/TicketAmount"}) {
      // The null test has to come first, because comparing a std::string with a null char pointer
      // is undefined.
      const bool expected = c.shownArea && std::string(area) == c.shownArea;
      EXPECT_EQ(Find("BuyAndOpen", area)->activeSelf(), expected) << area;
    }
    if (c.type == BuyAndOpenResultType::Ticket) EXPECT_EQ(LabelText("BuyAndOpen", "SafeArea/Result/TicketAmount/Amount"), "× 3");
    ASSERT_TRUE(RunUntil([&] { return OnResultTimeline(); }, 3000));
    // The recycle area and the plain button row exclude each other, so just one of them offers the
    // choices.
    EXPECT_EQ(Find("BuyAndOpen", "SafeArea/Buttons")->activeSelf(), !c.recycleInUse);
    EXPECT_FALSE(IsObjectShown("BuyAndOpen", "SafeArea/Buttons/PostButton")) << "a common result is not posted";
    // Each layout has its own way out. Keep is recorded as the user's action, while the close
    // button leaves the None that Fill wrote.
    if (c.recycleInUse) {
      EXPECT_TRUE(Tap("BuyAndOpen", "SafeArea/Recycle/KeepButton"));
      RunToEnd(play);
      EXPECT_EQ(vm->UserAction, BuyAndOpenUserAction::Keep);
    } else {
      EXPECT_TRUE(Tap("BuyAndOpen", "SafeArea/Buttons/CloseButton"));
      RunToEnd(play);
      EXPECT_EQ(vm->UserAction, BuyAndOpenUserAction::None);
    }
  }
}

// Plays three times on one fixture, rare, grail, rare, so that teasers from different tables
// follow each other, and compares the asset cache after each play with the one before.
TEST_F(BuyAndOpenCutSceneTest, ReplaysHoldOneSetOfFramesAndStartClean) {
  // Empty until the first round has ended. That round loads the frames for the first time and sets
  // the baseline, so comparing starts with the second.
  std::optional<std::size_t> held;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Seeds 100, 101 and 102 fix the three draws, so a failing round can be repeated.
    kiv::RandomUtil::SetSeed(100 + round);
    auto vm = Fill(round == 1 ? Rank::GRAIL : Rank::RARE, BuyAndOpenResultType::TackleBox, false);
    auto play = PlayShown(&UIUtil::PlayBuyAndOpenCutSceneAsync, "BuyAndOpen");
    const auto scene = Scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(IsObjectShown("BuyAndOpen", "SafeArea")) << "each play starts on the barrel";
    // At the start no loop has been used up, so the remaining count must equal the drawn one; a
    // count left over from the previous play would show here.
    EXPECT_EQ(scene->SwayLoop().RemainingLoops(), scene->DrawnBarrelEffect().SwayLoopCount);
    ASSERT_TRUE(RunUntil([&] { return OnResultTimeline(); }, 3000));
    EXPECT_EQ(scene->SwayLoop().RemainingLoops(), 0) << "every drawn loop ran before the result";
    EXPECT_TRUE(Tap("BuyAndOpen", "SafeArea/Buttons/CloseButton"));
    RunToEnd(play);
    // Read after the play has completed, when the view has had its chance to release frames.
    // Comparing with the previous round catches growth in either replay.
    const std::size_t now = kiv::AddressableController::HandleAssetCache().size();
    if (held) EXPECT_EQ(now, *held) << "a replay gives the earlier frames back";
    held = now;
  }
}

// Checks the static helpers directly, without playing the scene.
TEST_F(BuyAndOpenCutSceneTest, FormatsReviewDatesAndThePostText) {
  // Without a view model the format falls back to two decimal places.
  EXPECT_EQ(UIBuyAndOpenCutScene::GetRecycleValueFormat(nullptr), "#,##0.00");
  UIBuyAndOpenCutSceneViewModel vm;
  // Zero places must drop the decimal point along with the digits, giving #,##0, while three
  // places give #,##0.000.
  vm.RecycleValueDecimalPlaces = 0;
  vm.UsdValueDecimalPlaces = 3;
  EXPECT_EQ(UIBuyAndOpenCutScene::GetRecycleValueFormat(&vm), "#,##0");
  EXPECT_EQ(UIBuyAndOpenCutScene::GetUsdValueFormat(&vm), "#,##0.000");

  // The current time is passed in, so the result does not depend on the day the test runs.
  const plat::DateTime now(2026, 3, 31, 12, 0, 0, 0, plat::DateTimeKind::Utc);
  const auto stored = [](const plat::DateTime& t) { return UIUtil::ConvertUtcDateTimeToString(t); };
  EXPECT_TRUE(UIBuyAndOpenCutScene::IsReviewDue("", now));
  // From 1 March 12:00:00.001 to 31 March 12:00 is 30 days less one millisecond, which is not yet
  // enough.
  EXPECT_FALSE(UIBuyAndOpenCutScene::IsReviewDue(stored(plat::DateTime(2026, 3, 1, 12, 0, 0, 1, plat::DateTimeKind::Utc)), now))
      << "a month less a millisecond";
  // February 2026 has 28 days, so this date lies 31 days back and the prompt is due.
  EXPECT_TRUE(UIBuyAndOpenCutScene::IsReviewDue(stored(plat::DateTime(2026, 2, 28, 12, 0, 0, 0, plat::DateTimeKind::Utc)), now));

  ShareSettings share;
  share.buyAndOpenShareHashtags = {"#Nerolu", "#MysteryBox"};
  EXPECT_EQ(UIBuyAndOpenCutScene::BuildPostText(&share, std::nullopt), "#Nerolu\n#MysteryBox\n");
  // With a link the text is the share message, the link and then the hashtags, one to a line, each
  // ended by a newline. Without a link the message is left out too, as the check above shows. The
  // expected message comes from the same localisation lookup, so the check does not depend on its
  // wording.
  EXPECT_EQ(UIBuyAndOpenCutScene::BuildPostText(&share, std::string("https://x.invalid/i")),
            kiv::KivLocalize::CommonStr("FreeToPlayShareMessage") + "\nhttps://x.invalid/i\n#Nerolu\n#MysteryBox\n");
  EXPECT_EQ(UIBuyAndOpenCutScene::BuildPostText(nullptr, std::string()), "");
}

// Replays one view through the ranks. Grail appears twice with other ranks between, so the test
// sees the rainbow switched off again and its material used a second time.
TEST_F(BuyAndOpenCutSceneTest, TheBackgroundTakesTheRanksColourAndGrailTheRainbowWithItsOwnMaterial) {
  struct BgCase {
    Rank rank;
    const char* style;  // null: the rainbow
  };
  const BgCase cases[] = {{Rank::COMMON, "Rarity_Common_Bg"},   {Rank::UNCOMMON, "Rarity_Uncommon_Bg"},
                          {Rank::RARE, "WhaleGetColor_Bg"},     {Rank::GRAIL, nullptr},
                          {Rank::EPIC, "Rarity_Epic_Bg"},       {Rank::LEGENDARY, "Rarity_Legendary_Bg"},
                          {Rank::GRAIL, nullptr}};
  // Holding the first copy keeps it alive for the whole test, so a later material cannot reuse its
  // address and pass the equality check by chance.
  std::shared_ptr<plat::Material> firstCopy;
  std::int64_t materialsAfterFirstGrail = 0;
  for (const BgCase& c : cases) {
    SCOPED_TRACE(c.style ? c.style : "rainbow");
    // The returned model is not needed: the play is started through the facade, which is not
    // handed a model here.
    Fill(c.rank, BuyAndOpenResultType::TackleBox, false);
    auto play = PlayShown(&UIUtil::PlayBuyAndOpenCutSceneAsync, "BuyAndOpen");
    const auto scene = Scene();
    ASSERT_NE(scene, nullptr);
    const auto bg = Find("BuyAndOpen", "Bg")->GetComponent<plat::Image>();
    const auto rainbow = Find("BuyAndOpen", "RainbowBg")->GetComponent<plat::Image>();
    if (c.style) {
      EXPECT_EQ(bg->color(), Style::GetImageColor(kiv::Kiv::H(c.style)));
      EXPECT_FALSE(rainbow->gameObject().activeSelf());
    } else {
      // Grail makes the plain background transparent, so the next rank has to write its colour
      // again; the epic case after the first grail checks that.
      EXPECT_EQ(bg->color(), Style::GetImageColor(kiv::Kiv::H("Transparent")));
      EXPECT_TRUE(rainbow->gameObject().activeSelf());
      EXPECT_EQ(rainbow->color(), plat::Color(1.0f, 1.0f, 1.0f, 1.0f));
      const auto copy = rainbow->material();
      ASSERT_NE(copy, nullptr);
      // The animation flag is a property of the material, so setting it on the shared template
      // would change it for anything else that uses the template. The view must switch it on in
      // its own copy.
      EXPECT_NE(copy, scene->rainbowMaterial) << "the view's own copy";
      EXPECT_FLOAT_EQ(copy->GetFloat("_UseAnimation"), 1.0f);
      EXPECT_FLOAT_EQ(scene->rainbowMaterial->GetFloat("_UseAnimation"), 0.0f) << "the template's is left alone";
      if (!firstCopy) {
        firstCopy = copy;
        // Counted once the copy exists. The second grail play must find the same number, which
        // also catches a material that was made and not used.
        materialsAfterFirstGrail = plat::Material::LiveCount();
      } else {
        EXPECT_EQ(copy, firstCopy) << "made once";
        EXPECT_EQ(plat::Material::LiveCount(), materialsAfterFirstGrail);
      }
    }
    ASSERT_TRUE(RunUntil([&] { return OnResultTimeline(); }, 3000));
    EXPECT_TRUE(Tap("BuyAndOpen", "SafeArea/Buttons/CloseButton"));
    RunToEnd(play);
  }
}

// The bonus pre-roll runs before the barrel: the bonus picture (a copy of the result image
// under the cut scene's root) from its start to the centre of the root's rectangle, growing
// from 0.3 past full size and back, a hold, then to the tackle icon while shrinking away;
// only then does the barrel start, its box shown again. A kept result flies from where it
// stands to the tackle icon, shrinking, before the play ends; the next play puts it back.
TEST_F(BuyAndOpenCutSceneTest, TheBonusPrerollPrecedesTheBarrelAndAKeptResultFliesToTheTackleIcon) {
  const std::vector<std::uint8_t> rgba(2 * 2 * 4, 200);
  const auto png = plat::EncodePng(2, 2, rgba);
  Put("Game/Bonus/Ticket.png", std::string(png.begin(), png.end()));
  const glm::vec3 tackleIcon(-150.0f, -600.0f, 0.0f);
  const glm::vec3 bonusStart(300.0f, -500.0f, 0.0f);
  // Positions come out of float interpolation and parent transforms, so they are compared within a
  // thousandth of a unit. End scales are compared exactly.
  const auto near = [](const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-3f; };
  // The director can exist before the barrel starts, so its state is asked as well, and the result
  // timeline is ruled out. The director is looked up on each call because the lambda is also used
  // across plays.
  const auto barrelPlaying = [&] {
    const auto director = Director("BuyAndOpen");
    return director && director->state() == plat::PlayState::Playing && !OnResultTimeline();
  };

  // A first play without a bonus makes the view; no bonus picture is made for it.
  Fill(Rank::COMMON, BuyAndOpenResultType::TackleBox, false);
  {
    auto play = PlayShown(&UIUtil::PlayBuyAndOpenCutSceneAsync, "BuyAndOpen");
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Scene()->BonusImage(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return OnResultTimeline(); }, 3000));
    EXPECT_TRUE(Tap("BuyAndOpen", "SafeArea/Buttons/CloseButton"));
    RunToEnd(play);
  }
  const auto scene = Scene();
  // The root's rectangle: 400 x 800 from its pivot in the lower-left corner, at (10, 20).
  plat::RectTransform* root = scene->gameObject().rectTransformOrNull();
  ASSERT_NE(root, nullptr);
  // With both anchors at one point, sizeDelta is the rectangle's size itself and not a difference
  // from the parent's size.
  root->anchorMin = root->anchorMax = glm::vec2(0.5f);
  root->pivot = glm::vec2(0.0f);
  root->sizeDelta = glm::vec2(400.0f, 800.0f);
  root->set_localPosition(glm::vec3(10.0f, 20.0f, 0.0f));
  // Half of 400 x 800 added to (10, 20) gives (210, 420), then the parent's world position is
  // added. The pivot is in a corner, so flying to the root's position instead of its rectangle's
  // centre would miss by (200, 400).
  const glm::vec3 centre = glm::vec3(210.0f, 420.0f, 0.0f) + glm::vec3(root->parent()->position());

  auto vm = Fill(Rank::EPIC, BuyAndOpenResultType::Tackle, true);
  vm->BonusUrlImageViewModel = std::make_shared<UIUrlImageViewModel>("Game/Bonus/Ticket.png");
  vm->BonusStartPosition = bonusStart;
  vm->TackleIconPosition = tackleIcon;
  auto play = PlayShown(&UIUtil::PlayBuyAndOpenCutSceneAsync, "BuyAndOpen");
  const auto bonus = scene->BonusImage();
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->gameObject().name(), UIBuyAndOpenCutScene::BonusUrlImageName);
  EXPECT_EQ(bonus->gameObject().transform().parent(), &scene->transform()) << "under the detach parent";
  EXPECT_EQ(bonus->CurrentViewModel(), vm->BonusUrlImageViewModel);
  EXPECT_TRUE(bonus->gameObject().activeSelf());
  EXPECT_FALSE(IsObjectShown("BuyAndOpen", "MysteryBox"));
  EXPECT_TRUE(near(bonus->transform().position(), bonusStart));
  EXPECT_FLOAT_EQ(bonus->transform().localScale().x, UIBuyAndOpenCutScene::BonusPrerollStartScale);

  // To the centre, overshooting full size on the way; the barrel waits.
  float largest = 0.0f;
  const double started = plat::Time::time();
  // The condition also does work on each check: it confirms that the barrel has not started and
  // records the largest scale, which a look at the end state alone could not show.
  ASSERT_TRUE(RunUntil(
      [&] {
        EXPECT_FALSE(barrelPlaying()) << "at " << plat::Time::time() - started << " s";
        largest = std::max(largest, bonus->transform().localScale().x);
        // Both parts are needed, because the growing scale passes full size on its way to the
        // overshoot.
        return near(bonus->transform().position(), centre) && bonus->transform().localScale().x == 1.0f;
      },
      200));
  EXPECT_GE(plat::Time::time() - started, UIBuyAndOpenCutScene::BonusToCenterDurationSeconds - 0.001);
  EXPECT_GT(largest, 1.0f) << "the growth overshoots";
  const double atCentre = plat::Time::time();
  // The picture must still be at the centre 0.4 seconds after it arrived, which separates a real
  // hold from a turn straight towards the icon.
  ASSERT_TRUE(RunUntil([&] { return plat::Time::time() - atCentre >= 0.4; }, 200));
  EXPECT_TRUE(near(bonus->transform().position(), centre)) << "held at the centre";
  EXPECT_FALSE(barrelPlaying());

  // Away to the tackle icon, shrinking; then the barrel with its box.
  ASSERT_TRUE(RunUntil([&] { return !bonus->gameObject().activeSelf(); }, 200));
  EXPECT_TRUE(near(bonus->transform().position(), tackleIcon));
  EXPECT_EQ(bonus->transform().localScale(), glm::vec3(0.0f));
  // The small ceiling is the point: the barrel has to follow the pre-roll almost at once.
  EXPECT_TRUE(RunUntil([&] { return barrelPlaying(); }, 2));
  EXPECT_TRUE(IsObjectShown("BuyAndOpen", "MysteryBox"));

  // Kept: the result image leaves its place (keeping where it stands) and flies.
  ASSERT_TRUE(RunUntil([&] { return OnResultTimeline(); }, 3000));
  ASSERT_TRUE(RunUntilTimelineEnd("BuyAndOpen"));
  plat::Transform& image = scene->resultImage.Get(*scene)->transform();
  // Parent, sibling index and local position are noted together, because moving the image under
  // the root changes its place in the hierarchy and the next play has to restore all three.
  plat::Transform* home = image.parent();
  const int homeIndex = image.GetSiblingIndex();
  const glm::vec3 homeLocal = image.localPosition();
  image.set_localScale(glm::vec3(1.0f));  // as the result timeline grows it
  // Taken in world space, since the local position changes with the parent while the picture must
  // not jump on screen.
  const glm::vec3 shownAt = image.position();
  EXPECT_TRUE(Tap("BuyAndOpen", "SafeArea/Recycle/KeepButton"));
  ASSERT_TRUE(RunUntil([&] { return image.parent() == &scene->transform(); }, 5));
  EXPECT_TRUE(near(image.position(), shownAt));
  EXPECT_FALSE(IsObjectShown("BuyAndOpen", "SafeArea"));
  EXPECT_FALSE(IsObjectShown("BuyAndOpen", "Bg"));
  EXPECT_TRUE(IsShown("BuyAndOpen")) << "the flight is seen before the end";
  const double kept = plat::Time::time();
  ASSERT_TRUE(RunUntil([&] { return play.IsCompleted(); }, 200));
  // The tenth of a second allows for the steps between the tap and the moment the clock was read,
  // during which the shrink may already have begun.
  EXPECT_GE(plat::Time::time() - kept, UIBuyAndOpenCutScene::TackleIconScaleDurationSeconds - 0.1)
      << "the shrink lasts a second";
  EXPECT_EQ(vm->UserAction, BuyAndOpenUserAction::Keep);
  EXPECT_TRUE(near(image.position(), tackleIcon));
  EXPECT_EQ(image.localScale(), glm::vec3(0.0f));

  // The next play, without a bonus, starts with the result image at home and the barrel at once.
  Fill(Rank::COMMON, BuyAndOpenResultType::TackleBox, false);
  // Fill leaves the bonus from the previous play in place, so it is removed here to get a play
  // without a pre-roll.
  vm->BonusUrlImageViewModel = nullptr;
  auto again = PlayShown(&UIUtil::PlayBuyAndOpenCutSceneAsync, "BuyAndOpen");
  EXPECT_EQ(image.parent(), home);
  EXPECT_EQ(image.GetSiblingIndex(), homeIndex);
  EXPECT_TRUE(near(image.localPosition(), homeLocal));
  // The bonus picture made for the earlier play still exists, so it has to stay inactive when
  // there is no bonus.
  EXPECT_FALSE(bonus->gameObject().activeSelf());
  EXPECT_TRUE(RunUntil([&] { return barrelPlaying(); }, 2));
  ASSERT_TRUE(RunUntil([&] { return OnResultTimeline(); }, 3000));
  EXPECT_TRUE(Tap("BuyAndOpen", "SafeArea/Buttons/CloseButton"));
  RunToEnd(again);
  EXPECT_EQ(image.parent(), home) << "a close does not fly";
}

}  // namespace
}  // namespace nerolu
