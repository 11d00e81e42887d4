// Every cut-scene player of the facade over the client's own settings and templates, one
// table of the sixteen keys: the calls each cut scene sees in order, a close pressed while
// the timeline runs (the play goes on to the timeline's end and then ends without a second
// press), nothing without a provider, a cancellation at each wait of the sequence (the later
// steps skipped, the cut scene left as it was), the staying in-game get cut scene ended by
// its end member or by another cut scene's end, and a second play showing the view model's
// new values. Two tables count steps of 1/32 s: the step on which each cut scene with a close
// control hides, closed early or at its timeline's end, and the in-game get closed by its
// own timeline at either speed, with and without the stay flag.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/util/RandomUtil.h"
#include "framework/presentation/video/VlcPlayer.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIAvatarCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIBuyAndOpenCutSceneViewModel.h"
#include "game/ui/cutscene/UICapsuleCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIItemCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIInGameGetCutSceneViewModel.h"
#include "game/ui/cutscene/UITokenCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIWhaleCapturedCutSceneViewModel.h"
#include "game/ui/cutscene/buyandopen/UIBuyAndOpenCutScene.h"
#include "game/ui/cutscene/craft/UIAvatarCraftCutScene.h"
#include "game/ui/cutscene/craft/UICapsuleCraftCutScene.h"
#include "game/ui/cutscene/craft/UIItemCraftCutScene.h"
#include "game/ui/cutscene/craft/UITokenCraftCutScene.h"
#include "game/ui/cutscene/movie/FullScreenMovieFile.h"
#include "game/ui/cutscene/movie/UIFullScreenMovieCutScene.h"
#include "game/ui/cutscene/rewards/UIRewardsCutScene.h"
#include "game/ui/cutscene/tackle/UIRarityUpCutScene.h"
#include "game/ui/cutscene/tackle/UIRepairCutScene.h"
#include "game/ui/cutscene/tackle/UITacklePowerUpCutScene.h"
#include "game/ui/cutscene/tackle/UITackleUnlockCutScene.h"
#include "game/ui/cutscene/tacklebox/UITackleBoxGetCutScene.h"
#include "game/ui/cutscene/tacklebox/UITackleBoxOpenCutScene.h"
#include "platform/video/VideoPlayer.h"
#include "tests/game/ui/cutscene/CutSceneTestSupport.h"

namespace nerolu::test {
namespace {

using PlayFn = std::function<plat::Task<>(plat::CancellationToken)>;

class CutScenePlayersFixture : public CutSceneFixture {
 protected:
  struct PlayerCase {
    const char* key;
    PlayFn play;
    /// The preparation call the cut scene sees.
    const char* prepare;
    /// The player's close control.
    std::function<void(CutScenePlayersFixture&)> close;
    /// Writes the values of play `round` into the view model (before the play).
    std::function<void(CutScenePlayersFixture&, int round)> write;
    /// Checks that the shown cut scene shows the values of `round`.
    std::function<void(CutScenePlayersFixture&, int round)> check;
    /// Its own timeline ends the play (no close control; the timeline is its own, not the
    /// sequence's).
    bool closesItself = false;
    /// Frames its end may take once the timeline is over (the rewards icon's 1 s flight).
    int endFrames = 3;
  };

  static std::function<void(CutScenePlayersFixture&)> TapClose(const char* key, const char* path) {
    return [key, path](CutScenePlayersFixture& f) { EXPECT_TRUE(f.Tap(key, path)) << key; };
  }
  /// For the views that show nothing of their own (the warning, the movie): a second play
  /// prepares them again.
  static std::function<void(CutScenePlayersFixture&, int)> PreparedAgain(const char* key, const char* prepare) {
    return [key, prepare](CutScenePlayersFixture& f, int round) {
      int prepared = 0;
      for (const auto& call : f.Calls(key)) prepared += call == prepare ? 1 : 0;
      EXPECT_EQ(prepared, round + 1) << key;
    };
  }
  static void NoValues(CutScenePlayersFixture&, int) {}

  /// The picture of play `round` ("Game/Tackle/<name>.png").
  static std::string PictureOf(int round) { return round == 0 ? "Game/Tackle/Harbour Rod.png" : "Game/Tackle/Deep Sea Reel.png"; }
  static std::shared_ptr<UIUrlImageViewModel> PictureModel(int round) {
    return std::make_shared<UIUrlImageViewModel>(PictureOf(round));
  }
  /// The address the view's picture `link` shows.
  template <class View>
  static std::string ShownPicture(CutScenePlayersFixture& f, const char* key, kiv::ComponentLink<UIUrlImage> View::*link) {
    const auto view = f.ViewAs<View>(key);
    if (!view) return "no view";
    const auto image = (view.get()->*link).Get(*view);
    const auto shown = image ? image->CurrentViewModel() : nullptr;
    return shown ? shown->ImageUrl : "no picture";
  }

  /// A picture reveal (avatar, capsule, item): its model's picture and name, its view's
  /// name label at "Name".
  template <class View, class VM>
  static PlayerCase PictureReveal(const char* key, PlayFn play, std::string VM::*name) {
    static const char* const kNames[] = {"Harbour Cap", "Deep Sea Reel"};
    return PlayerCase{
        key, std::move(play), "InitializeAsync", TapClose(key, "CloseButton"),
        [name](CutScenePlayersFixture& f, int round) {
          auto model = f.Model<VM>();
          model->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(std::string("Game/Craft/") + kNames[round] + ".png");
          (*model).*name = kNames[round];
        },
        [key](CutScenePlayersFixture& f, int round) {
          EXPECT_EQ(f.LabelText(key, "Name"), kNames[round]);
          const auto view = f.ViewAs<View>(key);
          ASSERT_NE(view, nullptr);
          const auto shown = view->urlImage.Get(*view)->CurrentViewModel();
          ASSERT_NE(shown, nullptr);
          EXPECT_EQ(shown->ImageUrl, std::string("Game/Craft/") + kNames[round] + ".png");
        },
        false};
  }

  static std::vector<PlayerCase> Cases() {
    return {
        [] {
          PlayerCase rewards{"Rewards", &UIUtil::PlayRewardsCutSceneAsync, "InitializeAsync", TapClose("Rewards", "CloseButton"),
                             [](CutScenePlayersFixture& f, int round) {
                               auto model = f.Model<UIRewardsCutSceneViewModel>();
                               model->UrlImageData = PictureModel(round);
                               model->DisplayMode = round == 0 ? UIRewardsCutSceneDisplayMode::TackleBox
                                                               : UIRewardsCutSceneDisplayMode::Squid;
                             },
                             [](CutScenePlayersFixture& f, int round) {
                               EXPECT_EQ(f.LabelText("Rewards", "Title"), round == 0 ? "You got a tackle box!" : "You got a squid!");
                               EXPECT_EQ(ShownPicture(f, "Rewards", &UIRewardsCutScene::urlImage), PictureOf(round));
                             },
                             false};
          rewards.endFrames = 3 + 120;
          return rewards;
        }(),
        PlayerCase{"TacklePowerUp", &UIUtil::PlayTacklePowerUpCutSceneAsync, "InitializeAsync",
                   TapClose("TacklePowerUp", "CloseButton"),
                   [](CutScenePlayersFixture& f, int round) {
                     auto model = f.Model<UITacklePowerUpCutSceneViewModel>();
                     model->UrlImageViewModel = PictureModel(round);
                     model->PowerUpValue = round == 0 ? 1.25f : 0.75f;
                     model->MinRange = 0.5f;
                     model->MaxRange = 2.25f;
                     model->MaxRemainingTimes = 3;
                     model->RemainingTimes = round == 0 ? 2 : 1;
                   },
                   [](CutScenePlayersFixture& f, int round) {
                     EXPECT_EQ(f.LabelText("TacklePowerUp", "PowerUpValue"), round == 0 ? "+1.25" : "+0.75");
                     EXPECT_EQ(f.LabelText("TacklePowerUp", "RemainingTimesArea/RemainingTimes"), round == 0 ? "2" : "1");
                     EXPECT_EQ(ShownPicture(f, "TacklePowerUp", &UITacklePowerUpCutScene::urlImage), PictureOf(round));
                   },
                   false},
        PlayerCase{"TackleBoxOpen", &UIUtil::PlayTackleBoxOpenCutSceneAsync, "InitializeAsync",
                   TapClose("TackleBoxOpen", "CloseButton"),
                   [](CutScenePlayersFixture& f, int round) {
                     auto model = f.Model<UITackleBoxOpenCutSceneViewModel>();
                     model->UrlTackleImageViewModel = PictureModel(round);
                     model->TackleBoxRarity = 1;
                     model->TackleRarity = round == 0 ? 1 : 3;  // the second came out rarer than its box
                   },
                   [](CutScenePlayersFixture& f, int round) {
                     const auto view = f.ViewAs<UITackleBoxOpenCutScene>("TackleBoxOpen");
                     ASSERT_NE(view, nullptr);
                     EXPECT_EQ(f.Director("TackleBoxOpen")->playableAsset(),
                               round == 0 ? view->normalSuccessTimeline : view->highlySuccessTimeline);
                     EXPECT_EQ(ShownPicture(f, "TackleBoxOpen", &UITackleBoxOpenCutScene::urlTackleImage), PictureOf(round));
                   },
                   false},
        PlayerCase{"Warning",
                   [](plat::CancellationToken t) { return UIUtil::PlayWarningCutSceneAsync(nullptr, std::move(t)); },
                   "Initialize", TapClose("Warning", "OkButton"), &NoValues, PreparedAgain("Warning", "Initialize"), false},
        PlayerCase{"InGameGet",
                   [](plat::CancellationToken t) { return UIUtil::PlayInGameGetCutSceneAsync(false, std::move(t)); },
                   "InitializeAsync", [](CutScenePlayersFixture&) {},
                   [](CutScenePlayersFixture& f, int round) {
                     auto model = f.Model<UIInGameGetCutSceneViewModel>();
                     model->DisplayMode = UIInGameGetCutSceneDisplayMode::GetZavoMode;
                     model->ZavoName = round == 0 ? "Red Snapper" : "Bluefin";
                     model->ZavoWeight = round == 0 ? 2.5f : 1234.5f;
                     model->TokenValue = plat::Decimal::Parse(round == 0 ? "3" : "0.125");
                     model->IsSkipEnd = false;
                   },
                   [](CutScenePlayersFixture& f, int round) {
                     EXPECT_EQ(f.LabelText("InGameGet", "UIArea/ZavoName"), round == 0 ? "Red Snapper" : "Bluefin");
                     EXPECT_EQ(f.LabelText("InGameGet", "UIArea/Weight/Value"), round == 0 ? "2.5" : "1,234.5");
                     EXPECT_EQ(f.LabelText("InGameGet", "UIArea/ZavoStatus/ImgBg/Value/Token"), round == 0 ? "+3" : "+0.125");
                   },
                   true},
        PlayerCase{"Repair", &UIUtil::PlayRepairCutSceneAsync, "InitializeAsync", TapClose("Repair", "CloseButton"),
                   [](CutScenePlayersFixture& f, int round) {
                     auto model = f.Model<UIRepairCutSceneViewModel>();
                     model->UrlImageViewModel = PictureModel(round);
                     model->IsRarityUp = false;
                     model->PreRepairTackleHp = round == 0 ? 1.0f : 2.5f;
                     model->TackleHp = 5.0f;
                   },
                   [](CutScenePlayersFixture& f, int round) {
                     EXPECT_EQ(ShownPicture(f, "Repair", &UIRepairCutScene::urlImage), PictureOf(round));
                   },
                   false},
        PlayerCase{"RarityUp", &UIUtil::PlayRarityCutSceneAsync, "InitializeAsync", TapClose("RarityUp", "CloseButton"),
                   [](CutScenePlayersFixture& f, int round) {
                     auto model = f.Model<UIRarityUpCutSceneViewModel>();
                     model->UrlImageViewModel = PictureModel(round);
                     model->RaritySymbolDirectionViewModel =
                         std::make_shared<UIRaritySymbolDirectionViewModel>(round == 0 ? 2 : 5);
                   },
                   [](CutScenePlayersFixture& f, int round) {
                     const auto view = f.ViewAs<UIRarityUpCutScene>("RarityUp");
                     ASSERT_NE(view, nullptr);
                     // The first star of k + 1 centred ones sits at -45 k.
                     EXPECT_FLOAT_EQ(view->raritySymbolObjectList[0].Get(*view)->localPosition().x, round == 0 ? -45.0f : -180.0f);
                     EXPECT_EQ(ShownPicture(f, "RarityUp", &UIRarityUpCutScene::urlImage), PictureOf(round));
                   },
                   false},
        PlayerCase{"TackleUnlock", &UIUtil::PlayTackleUnlockCutSceneAsync, "InitializeAsync",
                   TapClose("TackleUnlock", "CloseButton"),
                   [](CutScenePlayersFixture& f, int round) { f.Model<UITackleUnlockCutSceneViewModel>()->UrlImageViewModel = PictureModel(round); },
                   [](CutScenePlayersFixture& f, int round) {
                     EXPECT_EQ(ShownPicture(f, "TackleUnlock", &UITackleUnlockCutScene::urlImage), PictureOf(round));
                   },
                   false},
        PlayerCase{"TackleBoxGet", &UIUtil::PlayTackleBoxGetCutSceneAsync, "InitializeAsync",
                   TapClose("TackleBoxGet", "CloseButton"),
                   [](CutScenePlayersFixture& f, int round) {
                     auto model = f.Model<UITackleBoxGetCutSceneViewModel>();
                     model->IsTwins = round == 1;
                     model->OneTackleBoxUrlImageViewModel = PictureModel(0);
                     model->TwoTackleBoxAUrlImageViewModel = PictureModel(1);
                     model->TwoTackleBoxBUrlImageViewModel = PictureModel(1);
                   },
                   [](CutScenePlayersFixture& f, int round) {
                     EXPECT_EQ(f.IsObjectShown("TackleBoxGet", "OneBox"), round == 0);
                     EXPECT_EQ(f.IsObjectShown("TackleBoxGet", "TwoBoxes"), round == 1);
                     EXPECT_EQ(ShownPicture(f, "TackleBoxGet", round == 0 ? &UITackleBoxGetCutScene::oneTackleBoxUrlImage
                                                                          : &UITackleBoxGetCutScene::twoTackleBoxAUrlImage),
                               PictureOf(round));
                   },
                   false},
        PictureReveal<UIItemCraftCutScene>("ItemCraft", &UIUtil::PlayItemCraftGetCutSceneAsync,
                                           &UIItemCraftCutSceneViewModel::ItemName),
        PlayerCase{"TokenCraft", &UIUtil::PlayTokenCraftCutSceneAsync, "InitializeAsync",
                   TapClose("TokenCraft", "CloseButton"),
                   [](CutScenePlayersFixture& f, int round) {
                     auto model = f.Model<UITokenCraftCutSceneViewModel>();
                     model->TokenTypeViewModel = TokenModel(round == 0 ? ETokenType::UT : ETokenType::NT);
                     model->PriceValue = round == 0 ? "12.5" : "1234.56789";
                   },
                   [](CutScenePlayersFixture& f, int round) {
                     EXPECT_EQ(f.LabelText("TokenCraft", "TokenName"), round == 0 ? "$UT Token" : "NT Token");
                     EXPECT_EQ(f.LabelText("TokenCraft", "Price"), round == 0 ? "+12.5" : "+1,234.5679");
                   },
                   false},
        PictureReveal<UICapsuleCraftCutScene>("CapsuleCraft", &UIUtil::PlayCapsuleCraftGetCutSceneAsync,
                                              &UICapsuleCraftCutSceneViewModel::CapsuleName),
        PictureReveal<UIAvatarCraftCutScene>("AvatarCraft", &UIUtil::PlayAvatarCraftGetCutSceneAsync,
                                             &UIAvatarCraftCutSceneViewModel::AvatarName),
        PlayerCase{"WhaleCaptured", &UIUtil::PlayWhaleCapturedCutSceneAsync, "InitializeAsync",
                   TapClose("WhaleCaptured", "UIArea/CloseButton"),
                   [](CutScenePlayersFixture& f, int round) {
                     auto model = f.Model<UIWhaleCapturedCutSceneViewModel>();
                     model->WhaleType = round == 0 ? WhaleType::BlueWhale : WhaleType::Beluga;
                     model->UserName = round == 0 ? "Ahab" : "Ishmael";
                     model->TokenImgViewModel = TokenModel(ETokenType::UT);
                     model->TokenValue = plat::Decimal::Parse(round == 0 ? "1500" : "0.5");
                   },
                   [](CutScenePlayersFixture& f, int round) {
                     EXPECT_EQ(f.LabelText("WhaleCaptured", "UIArea/UserName"), round == 0 ? "Ahab" : "Ishmael");
                     EXPECT_EQ(f.LabelText("WhaleCaptured", "UIArea/Reward/TokenValue"), round == 0 ? "1,500" : "0.5");
                     EXPECT_EQ(f.IsObjectShown("WhaleCaptured", "UIArea/BelugaArea"), round == 1);
                   },
                   false},
        PlayerCase{"BuyAndOpen", &UIUtil::PlayBuyAndOpenCutSceneAsync, "InitializeAsync",
                   // The close shows with the result; pressed earlier, it is the handler's press.
                   [](CutScenePlayersFixture& f) {
                     if (f.IsObjectShown("BuyAndOpen", "SafeArea/Buttons/CloseButton")) {
                       EXPECT_TRUE(f.Tap("BuyAndOpen", "SafeArea/Buttons/CloseButton"));
                     } else {
                       f.ViewAs<UIBuyAndOpenCutScene>("BuyAndOpen")->OnClickCloseBtn();
                     }
                   },
                   [](CutScenePlayersFixture& f, int round) {
                     auto model = f.Model<UIBuyAndOpenCutSceneViewModel>();
                     model->ResultType = BuyAndOpenResultType::Ticket;
                     model->TicketAmount = round == 0 ? 3 : 12;
                     model->IsRecyclable = false;
                   },
                   [](CutScenePlayersFixture& f, int round) {
                     EXPECT_EQ(f.LabelText("BuyAndOpen", "SafeArea/Result/TicketAmount/Amount"),
                               round == 0 ? "\xC3\x97 3" : "\xC3\x97 12");
                   },
                   false},
        PlayerCase{"FullScreenMovie",
                   [](plat::CancellationToken t) {
                     UIFullScreenMovieCutSceneParameter parameter;
                     parameter.VideoAddress = "Movie/Opening.bytes";
                     return UIUtil::PlayFullScreenMovieCutSceneAsync(parameter, std::move(t));
                   },
                   // The movie ends with its video: the close stops the video once it shows (then
                   // the view fades).
                   "InitializeAsync",
                   [](CutScenePlayersFixture& f) {
                     const auto view = f.ViewAs<UIFullScreenMovieCutScene>("FullScreenMovie");
                     const auto player = view->vlcPlayer.Get(*view);
                     ASSERT_TRUE(f.RunUntil([&] { return player->vlcTexture() != nullptr; }));
                     player->Stop();
                   },
                   [](CutScenePlayersFixture& f, int) {
                     f.Put("Movie/Opening.bytes", std::string(4096, 'm'));
                     plat::VideoLibrary::RegisterMedia("file://" + FullScreenMovieFile::LocalPathOf("Movie/Opening.bytes").string(),
                                                       {600000, 64, 36});
                   },
                   PreparedAgain("FullScreenMovie", "InitializeAsync"), false},
    };
  }

  /// Whether the cut scene's timeline (when it has one) is at its end.
  [[nodiscard]] bool AtTimelineEnd(const std::string& key) const {
    const auto director = Director(key);
    return !director || director->time() >= director->duration();
  }
  [[nodiscard]] static PlayerCase CaseOf(const std::string& key) {
    for (auto& c : Cases())
      if (key == c.key) return c;
    throw std::invalid_argument("no case " + key);
  }

  // --- steps of 1/32 s --------------------------------------------------------------------------
  /// The clock of the close tables: 1/32 s is exact in binary, so a timeline's length and its
  /// signals fall on known steps.
  static constexpr float kStep = 1.0f / 32.0f;
  /// One step (work on the pool waited for first, as RunUntil does), then the view updater.
  void Step() {
    if (engine.loop().PendingPoolJobs() > 0) engine.loop().WaitForPosted(std::chrono::seconds(10));
    engine.RunFrame(kStep);
    updater->ViewUpdate();
  }
  /// Starts `play` and steps until the cut scene of `key` is shown (at most 1000 steps).
  plat::Task<> PlayShownInSteps(const PlayFn& play, const std::string& key) {
    auto task = play({});
    const auto shown = [&] { return task.IsCompleted() || IsShown(key); };
    for (int steps = 0; steps < 1000 && !shown(); ++steps) Step();
    EXPECT_TRUE(shown()) << key << " was not shown";
    return task;
  }
};

TEST_F(CutScenePlayersFixture, EveryPlayerPreparesPlaysWaitsForTheCloseAndEnds) {
  for (const bool closeEarly : {false, true}) {
    for (const auto& c : Cases()) {
      if (closeEarly && c.closesItself) continue;
      SCOPED_TRACE(std::string(c.key) + (closeEarly ? ", closed while the timeline runs" : ", closed at its end"));
      if (auto view = dynamic_cast<IGameCutSceneView*>(View(c.key).get())) view->ClearCallLog();
      c.write(*this, 0);
      plat::CancellationTokenSource source;
      auto play = PlayShown(c.play, c.key, source.Token());
      ASSERT_TRUE(IsShown(c.key));
      EXPECT_EQ(Calls(c.key), (std::vector<std::string>{c.prepare, "PlayAsync"}));
      EXPECT_TRUE(guard->gameObject().activeSelf()) << "the guard lies behind a playing cut scene";
      if (c.closesItself) {
        RunToEnd(play);
        EXPECT_TRUE(Model<UIInGameGetCutSceneViewModel>()->IsSkipEnd) << "closed by its timeline";
      } else if (closeEarly && Director(c.key)) {
        ASSERT_FALSE(AtTimelineEnd(c.key));
        c.close(*this);
        Frame();
        EXPECT_FALSE(play.IsCompleted()) << "a close does not cut the timeline short";
        ASSERT_TRUE(RunUntil([&] { return play.IsCompleted() || AtTimelineEnd(c.key); }));
        RunToEnd(play, c.endFrames);
        EXPECT_TRUE(AtTimelineEnd(c.key)) << "ended only with the timeline";
      } else {
        ASSERT_TRUE(RunUntil([&] { return play.IsCompleted() || AtTimelineEnd(c.key); }));
        Frames(3);
        EXPECT_FALSE(play.IsCompleted()) << "holds the last frame until the close";
        EXPECT_TRUE(IsShown(c.key));
        c.close(*this);
        RunToEnd(play);
      }
      EXPECT_EQ(Calls(c.key), (std::vector<std::string>{c.prepare, "PlayAsync", "EndPlayAsync"}));
      EXPECT_FALSE(IsShown(c.key));
      EXPECT_FALSE(guard->gameObject().activeSelf());
      source.Cancel();
      for (const auto& call : dynamic_cast<const IGameCutSceneView&>(*View(c.key)).CallLog()) {
        if (call.name != "Initialize") EXPECT_TRUE(call.token.IsCancellationRequested()) << call.name << " got another token";
      }
    }
  }
}

TEST_F(CutScenePlayersFixture, WithoutAProviderNothingPlays) {
  facade->Dispose();
  for (const auto& c : Cases()) {
    c.write(*this, 0);
    auto play = c.play({});
    EXPECT_TRUE(play.IsCompletedSuccessfully()) << c.key;
    EXPECT_EQ(View(c.key), nullptr) << c.key << " was made";
  }
  auto end = UIUtil::EndInGameGetCutSceneAsync(false, {});
  EXPECT_TRUE(end.IsCompletedSuccessfully());
}

/// Where the token is cancelled, and what the cut scene has seen by then.
struct CancelPoint {
  const char* name;
  int expectedCalls;  // 0: nothing; 2: prepared and playing
  bool shown;
};

TEST_F(CutScenePlayersFixture, ACancellationAtEachWaitSkipsTheLaterStepsQuietly) {
  const std::vector<CancelPoint> points{
      {"before the play", 0, false},
      {"as the provider starts the play", 2, true},
      {"while the timeline runs", 2, true},
      {"while waiting for the close", 2, true},
  };
  for (const auto& c : Cases()) {
    for (const auto& point : points) {
      SCOPED_TRACE(std::string(c.key) + ", cancelled " + point.name);
      if (auto view = View(c.key)) {
        dynamic_cast<IGameCutSceneView&>(*view).ClearCallLog();
        view->gameObject().SetActive(false);
      }
      guard->gameObject().SetActive(false);
      c.write(*this, 0);
      plat::CancellationTokenSource source;
      const std::string where = point.name;
      kiv::Handle subscription;
      if (where == "before the play") source.Cancel();
      if (where == "as the provider starts the play") {
        subscription = kiv::KivEvent::Subscribe(
            dispatcher.get(),
            [&](const kiv::EventParameter& ep) {
              if (ep.Id == kiv::KivFrameworkEvent::PlayCutSceneUI) source.Cancel();
            },
            kiv::KivFrameworkEvent::EventAtt);
      }
      auto play = c.play(source.Token());
      if (where == "while the timeline runs") {
        ASSERT_TRUE(RunUntil([&] { return play.IsCompleted() || IsShown(c.key); }));
        Frames(2);
        if (Director(c.key)) ASSERT_FALSE(AtTimelineEnd(c.key));
        source.Cancel();
      }
      if (where == "while waiting for the close" && c.closesItself) {
        ASSERT_TRUE(RunUntil([&] { return play.IsCompleted() || IsShown(c.key); }));
        Frames(4);
        ASSERT_FALSE(play.IsCompleted());
        source.Cancel();
      } else if (where == "while waiting for the close") {
        ASSERT_TRUE(RunUntil([&] { return play.IsCompleted() || (IsShown(c.key) && AtTimelineEnd(c.key)); }));
        Frames(2);
        ASSERT_FALSE(play.IsCompleted());
        source.Cancel();
      }
      EXPECT_NO_THROW(RunToEnd(play));
      kiv::KivEvent::UnSubscribe(subscription);
      const double stoppedAt = Director(c.key) ? Director(c.key)->time() : 0.0;
      Frames(3);
      EXPECT_EQ(Calls(c.key).size(), static_cast<std::size_t>(point.expectedCalls));
      if (point.expectedCalls == 2) {
        EXPECT_EQ(Calls(c.key), (std::vector<std::string>{c.prepare, "PlayAsync"})) << "no end after a cancellation";
      }
      EXPECT_EQ(IsShown(c.key), point.shown) << "left as it was";
      if (point.shown) EXPECT_TRUE(guard->gameObject().activeSelf()) << "the guard stays with it";
      if (const auto director = Director(c.key); director && point.shown && !c.closesItself) {
        EXPECT_DOUBLE_EQ(director->time(), stoppedAt) << "the timeline is no longer moved";
      }
    }
  }
}

TEST_F(CutScenePlayersFixture, TheInGameGetStaysUntilItsEndMemberOrAnotherCutScenesEnd) {
  const auto cases = Cases();
  const auto& inGameGet = *std::find_if(cases.begin(), cases.end(), [](const PlayerCase& c) { return std::string(c.key) == "InGameGet"; });
  const auto ended = [this] {
    const auto calls = Calls("InGameGet");
    return std::find(calls.begin(), calls.end(), "EndPlayAsync") != calls.end();
  };
  const auto stay = [&] {
    if (auto view = dynamic_cast<IGameCutSceneView*>(View("InGameGet").get())) view->ClearCallLog();
    inGameGet.write(*this, 0);
    auto play = PlayShown([](plat::CancellationToken t) { return UIUtil::PlayInGameGetCutSceneAsync(true, std::move(t)); },
                          "InGameGet");
    RunToEnd(play);
    EXPECT_TRUE(Model<UIInGameGetCutSceneViewModel>()->IsSkipEnd) << "its close tells the in-game code";
  };
  stay();
  EXPECT_EQ(provider->StayCutSceneNameHash(), kiv::Kiv::H("InGameGet"));
  EXPECT_FALSE(ended()) << "stays after its play";
  EXPECT_TRUE(guard->gameObject().activeSelf()) << "the guard stays with it";
  auto keep = UIUtil::EndInGameGetCutSceneAsync(true, {});
  RunToEnd(keep);
  EXPECT_FALSE(ended()) << "an end with the stay flag keeps it";
  EXPECT_TRUE(guard->gameObject().activeSelf());

  // Every other cut scene's end ends the staying one first.
  for (const auto& c : cases) {
    if (c.closesItself) continue;
    SCOPED_TRACE(c.key);
    if (provider->StayCutSceneNameHash() != kiv::Kiv::H("InGameGet")) stay();
    c.write(*this, 0);
    auto other = PlayShown(c.play, c.key);
    EXPECT_FALSE(ended()) << "still staying while the other plays";
    ASSERT_TRUE(RunUntil([&] { return AtTimelineEnd(c.key); }));
    c.close(*this);
    RunToEnd(other);
    EXPECT_TRUE(ended());
    EXPECT_FALSE(IsShown("InGameGet"));
    EXPECT_FALSE(IsShown(c.key));
    EXPECT_EQ(provider->StayCutSceneNameHash(), kiv::UICutSceneProvider::NoneCutScene);
    EXPECT_FALSE(guard->gameObject().activeSelf());
  }

  // Its own end member without the stay flag.
  stay();
  auto end = UIUtil::EndInGameGetCutSceneAsync(false, {});
  RunToEnd(end);
  EXPECT_TRUE(ended());
  EXPECT_FALSE(IsShown("InGameGet"));
  EXPECT_FALSE(guard->gameObject().activeSelf());
}

TEST_F(CutScenePlayersFixture, TheInGameGetEndedByItsEndMemberIsNotEndedAgainByTheNextEnd) {
  const auto endCalls = [this] {
    const auto calls = Calls("InGameGet");
    return std::count(calls.begin(), calls.end(), std::string("EndPlayAsync"));
  };
  auto model = Model<UIInGameGetCutSceneViewModel>();
  model->DisplayMode = UIInGameGetCutSceneDisplayMode::GetZavoMode;
  model->ZavoName = "Red Snapper";
  model->IsSkipEnd = false;
  auto stay = PlayShown([](plat::CancellationToken t) { return UIUtil::PlayInGameGetCutSceneAsync(true, std::move(t)); },
                        "InGameGet");
  RunToEnd(stay);
  auto end = UIUtil::EndInGameGetCutSceneAsync(false, {});
  RunToEnd(end);
  EXPECT_EQ(endCalls(), 1);
  EXPECT_FALSE(IsShown("InGameGet"));

  // The mark stays on it until the next other cut scene's end, which then finds it ended.
  const auto cases = Cases();
  const auto& rewards = *std::find_if(cases.begin(), cases.end(), [](const PlayerCase& c) { return std::string(c.key) == "Rewards"; });
  auto other = PlayShown(rewards.play, "Rewards");
  ASSERT_TRUE(RunUntil([&] { return AtTimelineEnd("Rewards"); }));
  rewards.close(*this);
  RunToEnd(other, rewards.endFrames);
  EXPECT_EQ(endCalls(), 1) << "ended a second time by the other cut scene's end";
  EXPECT_EQ(provider->StayCutSceneNameHash(), kiv::UICutSceneProvider::NoneCutScene);
  EXPECT_FALSE(guard->gameObject().activeSelf());

  // A later play is ended again by its own end.
  model->IsSkipEnd = false;
  auto next = PlayShown([](plat::CancellationToken t) { return UIUtil::PlayInGameGetCutSceneAsync(false, std::move(t)); },
                        "InGameGet");
  RunToEnd(next);
  EXPECT_EQ(endCalls(), 2);
  EXPECT_FALSE(IsShown("InGameGet"));
}

TEST_F(CutScenePlayersFixture, ASecondPlayShowsTheViewModelsNewValues) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.key);
    for (int round = 0; round < 2; ++round) {
      c.write(*this, round);
      auto play = PlayShown(c.play, c.key);
      ASSERT_TRUE(IsShown(c.key));
      c.check(*this, round);
      ASSERT_TRUE(RunUntil([&] { return play.IsCompleted() || AtTimelineEnd(c.key); }));
      if (!c.closesItself) c.close(*this);
      RunToEnd(play);
    }
  }
}

// A close pressed while the timeline runs only marks the play ended: the cut scene stays shown
// until its timeline's end and hides right after it, as it hides right after a close pressed
// at the end. Steps are counted from the one on which the cut scene shows (its timeline's
// first step).
TEST_F(CutScenePlayersFixture, ACloseMarksThePlayEndedAndTheCutSceneHidesRightAfterItsTimeline) {
  struct CloseCase {
    const char* key;
    int timelineEnd;  // the step on which its timeline reaches its end (-1: not fixed, below)
    int hidesClosedEarly;  // closed on step 4: the step it hides on, counted from timelineEnd
    int hidesPlayedOut;    // closed on step timelineEnd + 8: the same
  };
  // The rewards hide after their icon's 1 s flight (32 steps more). The buy-and-open drives
  // its own timelines (its first play in a run takes a step longer, so no fixed end step), and
  // a close during them is seen a step later, when its play ends.
  const std::vector<CloseCase> table{
      {"Rewards", 31, 33, 41},      {"TacklePowerUp", 31, 1, 9}, {"TackleBoxOpen", 31, 1, 9},
      {"Warning", 15, 1, 9},        {"Repair", 47, 1, 9},        {"RarityUp", 31, 1, 9},
      {"TackleUnlock", 31, 1, 9},   {"TackleBoxGet", 31, 1, 9},  {"ItemCraft", 47, 1, 9},
      {"TokenCraft", 47, 1, 9},     {"CapsuleCraft", 47, 1, 9},  {"AvatarCraft", 47, 1, 9},
      {"WhaleCaptured", 63, 1, 9},  {"BuyAndOpen", -1, 2, 9},
  };
  for (const auto& row : table) {
    const PlayerCase c = CaseOf(row.key);
    for (const bool closeEarly : {true, false}) {
      SCOPED_TRACE(std::string(row.key) + (closeEarly ? ", closed early" : ", played to the end"));
      kiv::RandomUtil::SetSeed(7);  // the same barrel draw for every play of the buy-and-open
      c.write(*this, 0);
      auto play = PlayShownInSteps(c.play, row.key);
      int timelineEnd = -1;
      int hides = -1;
      for (int step = 0; step < 1000 && hides < 0;) {
        if (timelineEnd < 0 && AtTimelineEnd(row.key)) timelineEnd = step;
        if (closeEarly ? step == 4 : timelineEnd >= 0 && step == timelineEnd + 8) c.close(*this);
        Step();
        ++step;
        if (!IsShown(row.key)) hides = step;
      }
      if (row.timelineEnd >= 0) EXPECT_EQ(timelineEnd, row.timelineEnd);
      ASSERT_GT(timelineEnd, 4) << "the early close came while the timeline ran";
      EXPECT_EQ(hides - timelineEnd, closeEarly ? row.hidesClosedEarly : row.hidesPlayedOut);
      EXPECT_TRUE(play.IsCompleted());
      EXPECT_FALSE(guard->gameObject().activeSelf());
      RunToEnd(play);
    }
  }
}

// The in-game get's timelines end with "Close", which marks the play ended and tells the
// in-game code (IsSkipEnd), which then ends it with the same stay flag, as the catch
// presentation does. Without the flag it hides with that end; with it, it stays shown until
// its end member without the flag or another cut scene's end ends it. Steps are counted from
// the one on which it shows.
TEST_F(CutScenePlayersFixture, TheInGameGetStaysShownAfterItsEndOnlyWithTheStayFlag) {
  enum class Ender { ItsEnd, ItsEndMemberWithoutTheFlag, AnotherCutScenesEnd };
  struct StayCase {
    const char* name;
    bool quick;   // quick-zavo play: its timeline at three times the speed
    bool isStay;
    Ender ender;
    int closes;   // the step of its timeline's "Close" (at 1.95 s: 62.4 steps, or 20.8 at speed 3)
    int hides;    // the step on which it hides; -1: still shown 96 steps (3 s) on
  };
  const std::vector<StayCase> table{
      {"speed 1, not staying", false, false, Ender::ItsEnd, 63, 63},
      {"speed 3, not staying", true, false, Ender::ItsEnd, 21, 21},
      {"speed 1, staying, then its end member", false, true, Ender::ItsEndMemberWithoutTheFlag, 63, -1},
      {"speed 3, staying, then its end member", true, true, Ender::ItsEndMemberWithoutTheFlag, 21, -1},
      {"speed 1, staying, then another cut scene's end", false, true, Ender::AnotherCutScenesEnd, 63, -1},
      {"speed 3, staying, then another cut scene's end", true, true, Ender::AnotherCutScenesEnd, 21, -1},
  };
  const PlayerCase inGameGet = CaseOf("InGameGet");
  const auto endCalls = [this] {
    const auto calls = Calls("InGameGet");
    return std::count(calls.begin(), calls.end(), std::string("EndPlayAsync"));
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    if (auto view = dynamic_cast<IGameCutSceneView*>(View("InGameGet").get())) view->ClearCallLog();
    inGameGet.write(*this, 0);
    auto model = Model<UIInGameGetCutSceneViewModel>();
    model->IsQuickZavo = row.quick;
    auto play = PlayShownInSteps(
        [&row](plat::CancellationToken t) { return UIUtil::PlayInGameGetCutSceneAsync(row.isStay, std::move(t)); },
        "InGameGet");
    std::optional<plat::Task<>> end;  // the catch presentation's end, once it saw the close
    int closes = -1;
    int hides = -1;
    for (int step = 1; step <= 96; ++step) {
      Step();
      if (!end && model->IsSkipEnd) {
        closes = step;
        end.emplace(UIUtil::EndInGameGetCutSceneAsync(row.isStay, {}));
      }
      if (hides < 0 && !IsShown("InGameGet")) hides = step;
    }
    EXPECT_EQ(closes, row.closes);
    EXPECT_EQ(hides, row.hides);
    ASSERT_TRUE(end.has_value());
    ASSERT_TRUE(end->IsCompleted());
    ASSERT_TRUE(play.IsCompleted());
    EXPECT_EQ(guard->gameObject().activeSelf(), row.isStay) << "the guard stays with a staying cut scene";
    EXPECT_EQ(provider->StayCutSceneNameHash(), row.isStay ? kiv::Kiv::H("InGameGet") : kiv::UICutSceneProvider::NoneCutScene);
    EXPECT_EQ(endCalls(), row.isStay ? 0 : 1);
    if (row.ender == Ender::ItsEndMemberWithoutTheFlag) {
      auto ending = UIUtil::EndInGameGetCutSceneAsync(false, {});
      RunToEnd(ending);
    } else if (row.ender == Ender::AnotherCutScenesEnd) {
      const PlayerCase rewards = CaseOf("Rewards");
      rewards.write(*this, 0);
      auto other = PlayShown(rewards.play, "Rewards");
      ASSERT_TRUE(RunUntil([&] { return AtTimelineEnd("Rewards"); }));
      EXPECT_TRUE(IsShown("InGameGet")) << "still staying while the other plays";
      rewards.close(*this);
      RunToEnd(other, rewards.endFrames);
      EXPECT_FALSE(IsShown("Rewards"));
    }
    EXPECT_FALSE(IsShown("InGameGet"));
    EXPECT_EQ(endCalls(), 1) << "ended once";
    EXPECT_FALSE(guard->gameObject().activeSelf());
    EXPECT_EQ(provider->StayCutSceneNameHash(), kiv::UICutSceneProvider::NoneCutScene);
  }
}

}  // namespace
}  // namespace nerolu::test
