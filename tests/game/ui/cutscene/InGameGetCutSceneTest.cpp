// The in-game get cut scene over the client's template: what each of the eleven display modes
// shows and which timeline it plays (a mode out of range keeps the previous timeline), the
// yield rows' layout for 0 to 6 rows against the Python oracle, the rank balloons, the lost
// catch's texts, the tripled speed in quick-zavo play (the balloons' loop keeps its own), the
// close telling the in-game code (also without an object to hide), the broken tackle's hearts,
// the fishing line made whole by each play, and the live materials back to their count after
// 100 plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/app/style/StyleSettings.h"
#include "game/app/style/StyleSettingsAsset.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/InGameYieldParameter.h"
#include "game/ui/cutscene/UIInGameGetCutSceneViewModel.h"
#include "game/ui/cutscene/ingame/UIDrawLine.h"
#include "game/ui/cutscene/ingame/UIInGameGetCutScene.h"
#include "game/ui/parts/result/UIWhaleRewardContentViewModel.h"
#include "platform/engine/Material.h"
#include "tests/game/ui/cutscene/CutSceneTestSupport.h"

namespace nerolu::test {
namespace {

using Mode = UIInGameGetCutSceneDisplayMode;

// Each test follows the same path: Write fills the shared view model, Play starts the scene and
// waits until it is shown, the checks read the view, and RunToEnd lets the scene close. Running to
// the end matters, because the next Play in the same test needs the scene closed.
class InGameGetFixture : public CutSceneFixture {
 protected:
  // Sets the fields the tests vary back to known values, so nothing carries over from the play
  // before. Tests change single fields on the returned model and must do so before Play.
  std::shared_ptr<UIInGameGetCutSceneViewModel> Write(Mode mode, bool isWhale = false) {
    auto m = Model<UIInGameGetCutSceneViewModel>();
    m->DisplayMode = mode;
    m->IsWhale = isWhale;
    m->IsQuickZavo = false;
    m->ZavoName = "Red Snapper";
    m->ZavoWeight = 12.125f;
    m->TokenValue = plat::Decimal::Parse("1234.56789");
    m->TokenIncreaseAmount = plat::Decimal::Zero;
    // A rank of -1 means that no balloon is shown, so a test has to set a rank to see one.
    m->AllRank = -1;
    m->ZavoRank = -1;
    m->RarityStar = 3;
    m->WhaleHitCount = 0;
    // A new, empty list for each play. Tests add their rows to it directly, and the rows of an
    // earlier play are not in it.
    m->YieldParameters = std::make_shared<std::vector<InGameYieldParameter>>();
    m->UrlZavoImageViewModel = std::make_shared<UIUrlImageViewModel>("Game/Zavo/RedSnapper.png");
    m->UrlTackleImageViewModel = std::make_shared<UIUrlImageViewModel>("Game/Tackle/Rod.png");
    m->TackleHp = 2.0f;
    m->TacklePreHp = 3.0f;
    // The close sets this flag, so it has to start false for a test to see the close happen.
    m->IsSkipEnd = false;
    return m;
  }
  // The task is still running when it is returned: the scene is up and its timeline is under way.
  // The checks belong between this call and RunToEnd.
  plat::Task<> Play() {
    return PlayShown([](plat::CancellationToken t) { return UIUtil::PlayInGameGetCutSceneAsync(false, std::move(t)); },
                     "InGameGet");
  }
  [[nodiscard]] std::shared_ptr<UIInGameGetCutScene> Get() const { return ViewAs<UIInGameGetCutScene>("InGameGet"); }
  [[nodiscard]] bool Shown(const std::string& path) const { return IsObjectShown("InGameGet", path); }
  /// Whether the part at `path` is switched on itself (its area may still wait for the timeline).
  [[nodiscard]] bool SwitchedOn(const std::string& path) const {
    // A path that the template does not have counts as switched off.
    const auto* object = Find("InGameGet", path);
    return object && object->activeSelf();
  }
};

TEST_F(InGameGetFixture, EachModeShowsItsPartsAndPlaysItsTimeline) {
  struct ModeCase {
    using Timeline = std::shared_ptr<plat::TimelineAsset> UIInGameGetCutScene::*;
    ModeCase(Mode m, Timeline t, std::vector<const char*> s, std::vector<const char*> h = {})
        : mode(m), timeline(t), shown(std::move(s)), hidden(std::move(h)) {}
    Mode mode;
    // A pointer to the view's member, not an asset, because the view exists only once the scene
    // has been played. It is resolved against the live view in the loop.
    Timeline timeline;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
  };
  // Each of these parts is checked in each mode: shown if the case names it, hidden if not. A part
  // that a mode forgets to switch off therefore fails even though no case mentions it.
  const std::vector<const char*> all{"BgArea/BgCircle", "UIArea/Title/TitleText", "UIArea/ZavoName", "UIArea/ZavoImage",
                                     "UIArea/WhaleImage", "UIArea/SquidImage", "UIArea/Effects/GetZavo",
                                     "UIArea/Effects/GetWhale", "UIArea/Effects/CoinRain", "UIArea/Weight",
                                     "UIArea/ZavoStatus", "UIArea/WhaleStatus", "UIArea/Tackle", "UIArea/Under",
                                     "UIArea/Missed", "UIArea/WhaleFishing", "UIArea/Stars"};
  using C = UIInGameGetCutScene;
  // Some modes share a timeline: the three get modes use one, and the broken tackle uses the same
  // one with and without the tap. For those, the parts shown are what tells the modes apart.
  const std::vector<ModeCase> cases{
      {Mode::GetZavoMode, &C::getCutSceneTimeline,
       {"BgArea/BgCircle", "UIArea/Title/TitleText", "UIArea/ZavoName", "UIArea/ZavoImage", "UIArea/Effects/GetZavo",
        "UIArea/Weight", "UIArea/ZavoStatus", "UIArea/Stars", "UIArea/Tackle"}},
      {Mode::GetWhaleMode, &C::getCutSceneTimeline,
       {"BgArea/BgCircle", "UIArea/Title/TitleText", "UIArea/ZavoName", "UIArea/WhaleImage", "UIArea/Effects/GetWhale", "UIArea/Effects/CoinRain", "UIArea/WhaleStatus",
        "UIArea/Tackle"}},
      {Mode::GetSquidMode, &C::getCutSceneTimeline,
       {"BgArea/BgCircle", "UIArea/Title/TitleText", "UIArea/ZavoName", "UIArea/SquidImage", "UIArea/Effects/GetSquid",
        "UIArea/Tackle"}},
      {Mode::LineBreakMode, &C::lineBreakCutSceneTimeline, {"BgArea"}},
      {Mode::TackleBrokeMode, &C::tackleBrokeCutSceneTimeline, {"BgArea/BgCircle", "UIArea/Under"}},
      {Mode::FightMode, &C::fightCutSceneTimeline, {"UIArea/Missed"}},
      {Mode::TackleBreakingMode, &C::tackleBreakingCutSceneTimeline, {"UIArea/Missed"}},
      {Mode::FishingMode, &C::fishingCutSceneTimeline, {"UIArea/Missed"}},
      {Mode::TackleBreakNoTapMode, &C::tackleBrokeCutSceneTimeline, {"BgArea"}},
      {Mode::LineBreakingMode, &C::lineBreakingCutSceneTimeline, {"UIArea/Missed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Write(c.mode);
    auto play = Play();
    const auto view = Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentDisplayMode(), c.mode);
    ASSERT_NE((*view).*c.timeline, nullptr);
    EXPECT_EQ(Director("InGameGet")->playableAsset(), (*view).*c.timeline) << "the mode's timeline";
    for (const char* path : all) {
      // The entries are turned into strings for the comparison, since == on two const char
      // pointers would compare addresses and not text.
      const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* p) { return std::string(p) == path; }) != c.shown.end();
      EXPECT_EQ(Shown(path), expected) << path;
    }
    for (const char* path : c.hidden) EXPECT_FALSE(Shown(path)) << path;
    // Write leaves IsWhale false here, and that flag picks the side of the under area. The lost
    // whale test covers the other side.
    EXPECT_TRUE(SwitchedOn("UIArea/Under/Zavo")) << "a zavo's under area";
    EXPECT_FALSE(SwitchedOn("UIArea/Under/Whale"));
    RunToEnd(play);
  }

  // The whale-fishing mode places the line for the whale kind before it loads the whale's
  // picture, which this asset root does not have: the play fails before it is shown.
  struct WhaleLine {
    WhaleType whale;
    float x;
  };
  // The expected x of the line for three whale kinds, and 0 for the value Num.
  for (const auto& w : std::vector<WhaleLine>{{WhaleType::BlueWhale, 80.0f}, {WhaleType::SpermWhale, -310.0f},
                                              {WhaleType::Beluga, -150.0f}, {WhaleType::Num, 0.0f}}) {
    auto m = Write(Mode::WhaleFishingMode, true);
    m->WhaleType = static_cast<std::int32_t>(w.whale);
    // Called directly and not through Play, which waits for the scene to be shown, while this one
    // fails before that. The line's position and the switched parts can still be read, because
    // they were set before the picture was asked for.
    auto play = UIUtil::PlayInGameGetCutSceneAsync(false, {});
    EXPECT_ANY_THROW(RunToEnd(play));
    const auto view = Get();
    EXPECT_EQ(view->whaleLineRect.Get(*view)->localPosition().x, w.x);
    EXPECT_TRUE(SwitchedOn("UIArea/WhaleFishing"));
    EXPECT_FALSE(SwitchedOn("BgArea"));
    EXPECT_FALSE(IsShown("InGameGet"));
  }

  // A mode out of range shows only the reset and keeps the timeline of the play before.
  const auto before = Director("InGameGet")->playableAsset();
  Write(static_cast<Mode>(11));
  auto play = Play();
  EXPECT_EQ(Director("InGameGet")->playableAsset(), before);
  for (const char* path : all) EXPECT_FALSE(Shown(path)) << path;
  RunToEnd(play);
}

TEST_F(InGameGetFixture, TheYieldRowsLayOutAsTheOracleSaysForNoneToSixRows) {
  for (const Mode mode : {Mode::GetZavoMode, Mode::GetWhaleMode}) {
    // Zero rows checks the empty layout. From there each play has one row more than the last, so
    // rows left over from an earlier play would push the child count above n.
    for (int n = 0; n <= 6; ++n) {
      SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + " with " + std::to_string(n) + " rows");
      auto m = Write(mode);
      static const char* const kTypes[] = {"BASE", "TACKLE_RARITY_BONUS", "SKILL_BONUS", "LAND_COMMISSION", "LAND_OCCUPANCY", "NOT_A_TYPE"};
      // Row i carries the value i + 1 and a half, so the fourth row is "4.5" and has the land
      // commission type. The sixth type is an unknown name, and its row must still be laid out and
      // counted.
      for (int i = 0; i < n; ++i) m->YieldParameters->push_back({std::to_string(i + 1) + ".5", "1", kTypes[i]});
      m->CommissionPercent = 7;
      auto play = Play();
      const auto view = Get();
      std::istringstream oracle(Oracle("ingame-layout " + std::to_string(n)));
      std::vector<float> want;
      // Reads numbers until the text runs out. The oracle has to give eight: those at 0 to 3 are
      // compared for a zavo and those at 5 to 7 for a whale.
      for (float v = 0; oracle >> v;) want.push_back(v);
      ASSERT_EQ(want.size(), 8u);
      const bool zavo = mode == Mode::GetZavoMode;
      const auto rows = (zavo ? view->zavoValueAreaRect : view->whaleValueAreaRect).Get(*view);
      EXPECT_EQ(rows->childCount(), n) << "the rows of this play only";
      if (n >= 4) {
        // Child 3 is the fourth row, the land commission, so it exists only from four rows on. It
        // alone is checked for the commission percent, which arrives as the text "7".
        const auto commission = rows->GetChild(3).gameObject().GetComponent<kiv::ViewBase>();
        ASSERT_NE(commission, nullptr);
        const auto model = std::dynamic_pointer_cast<UIYieldTokenValueViewModel>(commission->ViewModel());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->YieldParameterType, EYieldParameterType::LAND_COMMISSION);
        EXPECT_EQ(model->CommissionRate, "7");
        EXPECT_EQ(model->YieldValue, "4.5");
      }
      if (zavo) {
        EXPECT_EQ(view->zavoStatusCoverRect.Get(*view)->sizeDelta.y, want[0]);
        EXPECT_EQ(view->zavoStatusCoverRect.Get(*view)->anchoredPosition.y, want[1]);
        EXPECT_EQ(view->zavoStatusFuchiRect.Get(*view)->anchoredPosition, glm::vec2(0.0f, want[2]));
        EXPECT_EQ(view->zavoStatusFuchiEffect.Get(*view)->startSizeY, want[3]);
      } else {
        EXPECT_EQ(view->whaleStatusFrameRect.Get(*view)->sizeDelta.y, want[5]);
        EXPECT_EQ(view->whaleStatusAreaRect.Get(*view)->anchoredPosition, glm::vec2(0.0f, want[6]));
        EXPECT_EQ(view->whaleValuesLayoutGroup.Get(*view)->paddingBottom, want[7]);
      }
      EXPECT_EQ((zavo ? view->zavoStatusBgGroup : view->whaleStatusBgGroup).Get(*view)->alpha(), 0.0f)
          << "invisible until the layout signal";
      // The background starts at alpha 0 and turns opaque only when the timeline gives its signal,
      // so the test runs frames until that happens. Reading the alpha straight after Play would
      // find 0.
      ASSERT_TRUE(RunUntil([&] { return (zavo ? view->zavoStatusBgGroup : view->whaleStatusBgGroup).Get(*view)->alpha() == 1.0f; }));
      RunToEnd(play);
    }
  }
}

TEST_F(InGameGetFixture, RanksLostCatchTextsHitCountAndHearts) {
  // Balloons: -1 hides; a rank is shown after the localised "Top".
  auto m = Write(Mode::GetZavoMode);
  m->AllRank = 10;
  m->ZavoRank = -1;
  auto play = Play();
  EXPECT_TRUE(Shown("UIArea/ZavoStatus/AllBaloon"));
  EXPECT_FALSE(Shown("UIArea/ZavoStatus/ZavoBaloon"));
  // The label is one rich text: the localised word, then a size tag, then the number.
  EXPECT_EQ(LabelText("InGameGet", "UIArea/ZavoStatus/AllBaloon/Rank"),
            kiv::KivLocalize::Str("InGameString", "Top") + "<size=40>10");
  // 12.125 has an exact binary form, so the float prints without a rounding tail. The token on the
  // next line is rounded to four places, from 1234.56789 to 1,234.5679.
  EXPECT_EQ(LabelText("InGameGet", "UIArea/Weight/Value"), "12.125");
  EXPECT_EQ(LabelText("InGameGet", "UIArea/ZavoStatus/ImgBg/Value/Token"), "+1,234.5679");
  RunToEnd(play);

  // A lost whale: no increase shows 0 after a line break, +0 with a broken tackle.
  struct LostCase {
    Mode mode;
    const char* increase;
    const char* shown;
  };
  // The increase is the server's amount exactly: above 2^24 and with eighteen places too.
  for (const auto& c : std::vector<LostCase>{{Mode::LineBreakMode, "0", "0"},
                                             {Mode::TackleBrokeMode, "0", "+0"},
                                             {Mode::LineBreakMode, "2.5", "+2.5"},
                                             {Mode::LineBreakMode, "-1.25", "-1.25"},
                                             {Mode::TackleBrokeMode, "1234.5", "+1,234.5"},
                                             {Mode::LineBreakMode, "16777217.125", "+16,777,217.125"},
                                             {Mode::TackleBrokeMode, "0.123456789012345678", "+0.123"}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + c.shown);
    auto lost = Write(c.mode, true);
    // Parsed from text so that no float stands in between. 16777217 is 2^24 + 1, which a float
    // would turn into 16777216, so a detour through float would show in the label.
    lost->TokenIncreaseAmount = plat::Decimal::Parse(c.increase);
    auto task = Play();
    EXPECT_EQ(LabelText("InGameGet", "UIArea/Under/Whale/Increase"), c.shown);
    EXPECT_EQ(LabelText("InGameGet", "UIArea/Under/Whale/Token"), "1,234.5679");
    EXPECT_TRUE(SwitchedOn("UIArea/Under/Whale")) << "a whale's under area";
    EXPECT_FALSE(SwitchedOn("UIArea/Under/Zavo"));
    // Write starts the tackle at 2, so the 0 seen here was set by the play itself.
    if (c.mode == Mode::TackleBrokeMode) EXPECT_EQ(lost->TackleHp, 0.0f) << "the hearts run down to empty";
    RunToEnd(task);
  }

  // The hit count shows only after a hit.
  for (const int hits : {0, 2}) {
    auto fight = Write(Mode::FightMode);
    fight->WhaleHitCount = hits;
    auto task = Play();
    EXPECT_EQ(Shown("UIArea/WhaleHitCount"), hits > 0) << hits;
    RunToEnd(task);
  }
}

TEST_F(InGameGetFixture, ARankOfTenOrBetterIsDrawnInTheLegendColour) {
  // The shipped style tables.
  const char* source = std::getenv("KIV_SOURCE_DIR");
  // The test needs KIV_SOURCE_DIR to point at the source tree, as it reads the real style tables
  // from there. It fails at once when the variable is not set.
  ASSERT_NE(source, nullptr);
  const std::string address = "Assets/Project/Runtime/Asset/Local/Common/Style/StyleSettings.asset";
  std::ifstream in(std::filesystem::path(source) / "assets" / address);
  Put(address, nlohmann::json::parse(in));
  const auto shipped = StyleSettingsAsset::Load();
  ASSERT_NE(shipped, nullptr);
  auto repository = plat::GameObject::Create("Styles")->AddComponent<StyleSettingsRepository>();
  shipped->ApplyTo(*repository);
  // The colours are looked up only after the tables have been applied, the repository has been
  // initialised and the Style object has been built on it.
  auto styled = repository->InitializeServiceAsync({});
  RunToEnd(styled);
  const Style style(repository);
  const plat::Color kLegend = Style::GetTextColor(kiv::Kiv::H("TextLegendColor"));
  const plat::Color kEmphasis = Style::GetTextColor(kiv::Kiv::H("TextEmphasisColor"));
  // If the two colours were equal, the comparisons below would pass whatever the rank.
  ASSERT_NE(kLegend, kEmphasis);
  // Ranks 10 and 11 stand on either side of the limit: 10 still gets the legend colour and 11 the
  // emphasis colour. Rank 1 covers the top end.
  for (const auto& [rank, colour] : std::vector<std::pair<int, plat::Color>>{{1, kLegend}, {10, kLegend}, {11, kEmphasis}}) {
    SCOPED_TRACE(rank);
    auto m = Write(Mode::GetZavoMode);
    m->AllRank = rank;
    auto play = Play();
    ASSERT_TRUE(Shown("UIArea/ZavoStatus/AllBaloon"));
    auto* label = Find("InGameGet", "UIArea/ZavoStatus/AllBaloon/Rank");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<plat::RichText>()->color(), colour);
    RunToEnd(play);
  }
}

TEST_F(InGameGetFixture, EveryPlayStartsWithAWholeFishingLine) {
  Write(Mode::LineBreakMode);
  auto first = Play();
  const auto view = Get();
  ASSERT_NE(view, nullptr);
  const auto line = view->drawLineObject.Get(*view);
  ASSERT_NE(line, nullptr) << "the template's drawer";
  EXPECT_FALSE(line->IsLineBreak());
  // Broken by hand, so the second play has something to mend. The break takes effect only if the
  // template supplies both break points, which the assertion makes sure of.
  line->BreakLine();
  ASSERT_TRUE(line->IsLineBreak()) << "the template gives both break points";
  RunToEnd(first);

  Write(Mode::LineBreakMode);
  auto second = Play();
  // Looks at the drawer taken during the first play. This works because the second play shows the
  // same view again.
  EXPECT_FALSE(line->IsLineBreak()) << "made whole again by the next play";
  RunToEnd(second);
}

TEST_F(InGameGetFixture, QuickZavoTriplesItsOwnTimelineAndTheCloseTellsTheInGameCode) {
  for (const bool quick : {false, true}) {
    SCOPED_TRACE(quick);
    auto m = Write(Mode::GetZavoMode);
    m->IsQuickZavo = quick;
    // Taken before the play starts, so the count covers the whole play from the call to the close.
    const int start = plat::Time::frameCount();
    auto play = Play();
    EXPECT_DOUBLE_EQ(Director("InGameGet")->speed(), quick ? 3.0 : 1.0);
    RunToEnd(play);
    const int frames = plat::Time::frameCount() - start;
    // The close is due 1.95 seconds into the timeline. With frames of 1/60 second that is about
    // 117 frames, or about 39 at triple speed. Three frames either way allow for starting and
    // closing.
    const int normal = static_cast<int>(1.95 / plat::Time::deltaTime());
    EXPECT_NEAR(frames, quick ? normal / 3 : normal, 3) << "closed by its timeline's last signal";
    // Write set this to false, so a true value here comes from the close at the end of this play.
    EXPECT_TRUE(m->IsSkipEnd);
    const auto view = Get();
    EXPECT_DOUBLE_EQ(view->loopDirector.Get(*view)->speed(), 1.0) << "the balloons keep their speed";
  }
  // A close without an object to hide still moves the fishing on.
  auto m = Write(Mode::FishingMode);
  auto play = Play();
  // Closes with no object to hide. The flag has to be set by this call itself, as it is checked
  // before the play is run to its end.
  Get()->Close(nullptr);
  EXPECT_TRUE(m->IsSkipEnd);
  RunToEnd(play);
}

TEST_F(InGameGetFixture, MaterialsAreBackToTheirCountAfterAHundredPlays) {
  // Even rounds play the fight and odd rounds the get scene, both for a whale and with hits. The
  // quick flag shortens the get scene's timeline, which helps over a hundred plays.
  const auto once = [this](int round) {
    auto m = Write(round % 2 == 0 ? Mode::FightMode : Mode::GetZavoMode, true);
    m->WhaleHitCount = 3;
    m->IsQuickZavo = true;
    auto play = Play();
    RunToEnd(play);
  };
  // One play of each mode before the count is taken, so materials made once on first use belong to
  // the baseline. The hundred rounds after it play each mode fifty times and must add nothing.
  once(0);
  once(1);
  const auto baseline = plat::Material::LiveCount();
  for (int round = 0; round < 100; ++round) once(round);
  EXPECT_EQ(plat::Material::LiveCount(), baseline);
}

}  // namespace
}  // namespace nerolu::test
