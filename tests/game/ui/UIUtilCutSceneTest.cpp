// The facade's cut-scene openings against the landed cut-scene provider over settings that
// register every key with a template of its class: the calls each cut scene sees (prepare,
// play, end) with the caller's token, nothing without a provider, cancellation with the
// later steps skipped, the staying in-game get cut scene, the warning's buttons, the movie
// parameter and the unprepared movie view; keys against an independent FNV-1 64.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UITouchGuard.h"
#include "framework/ui/cutscene/UICutSceneProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "game/ui/cutscene/IGameCutSceneView.h"
#include "game/ui/cutscene/movie/UIFullScreenMovieCutScene.h"
#include "game/ui/cutscene/rewards/UIWarningCutScene.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/facade/UIUtilRegistrations.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace nerolu {
namespace {

// Drives the static play, get and end members of UIUtil against a UICutSceneProvider whose
// settings and prefabs are generated from one table of cut scenes. The tests share one pattern:
// start a task, step frames until the view stored under the key's hash is active, call the view's
// OnPlayEnd or press its button, then read the call log, the click guard and the staying hash.
// Views are looked up with the hash computed here, not with kiv::Kiv::H, so a wrong key in the
// tested code shows up as a missing view. The static members reach the provider through the UIUtil
// object the fixture holds, so that object must exist before a member is called.
std::int64_t CutSceneKeyFnv1(const std::string& name) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : name) {
    // A character goes in as two bytes, itself and a zero, which is UTF-16LE for ASCII only: 'R'
    // (0x52) gives 52 00, so "Rewards" takes 14 rounds. Key names in the table therefore have to
    // stay ASCII.
    for (const std::uint8_t byte : {static_cast<std::uint8_t>(c), std::uint8_t{0}}) {
      // Multiplying before the xor makes this FNV-1; the other order would be FNV-1a and give
      // different keys. The unsigned product wraps modulo 2^64, which the hash relies on.
      hash *= 0x100000001b3ULL;
      hash ^= byte;
    }
  }
  return static_cast<std::int64_t>(hash);
}

// One row of the table. className serves as prefab name, component type and trace label, while
// keyName is what gets hashed. play is a std::function because some rows are lambdas that fill in
// an extra argument before the token.
struct CutSceneMember {
  std::function<plat::Task<>(plat::CancellationToken)> play;
  const char* className;
  const char* keyName;
  const char* prepare;  // the preparation call the cut scene sees
};

// Built once on first use and then shared by SetUp and the looping tests, so a new row gets its
// template, its settings entry and its checks together. The key cannot be derived from the
// member's name: PlayItemCraftGetCutSceneAsync runs under "ItemCraft".
const std::vector<CutSceneMember>& CutSceneMembers() {
  static const std::vector<CutSceneMember> members{
      {&UIUtil::PlayRewardsCutSceneAsync, "UIRewardsCutScene", "Rewards", "InitializeAsync"},
      {&UIUtil::PlayTacklePowerUpCutSceneAsync, "UITacklePowerUpCutScene", "TacklePowerUp", "InitializeAsync"},
      {&UIUtil::PlayTackleBoxOpenCutSceneAsync, "UITackleBoxOpenCutScene", "TackleBoxOpen", "InitializeAsync"},
      {[](plat::CancellationToken t) { return UIUtil::PlayWarningCutSceneAsync(nullptr, std::move(t)); },
       "UIWarningCutScene", "Warning", "Initialize"},
      {[](plat::CancellationToken t) { return UIUtil::PlayInGameGetCutSceneAsync(false, std::move(t)); },
       "UIInGameGetCutScene", "InGameGet", "InitializeAsync"},
      {&UIUtil::PlayRepairCutSceneAsync, "UIRepairCutScene", "Repair", "InitializeAsync"},
      {&UIUtil::PlayRarityCutSceneAsync, "UIRarityUpCutScene", "RarityUp", "InitializeAsync"},
      {&UIUtil::PlayTackleUnlockCutSceneAsync, "UITackleUnlockCutScene", "TackleUnlock", "InitializeAsync"},
      {&UIUtil::PlayTackleBoxGetCutSceneAsync, "UITackleBoxGetCutScene", "TackleBoxGet", "InitializeAsync"},
      {&UIUtil::PlayItemCraftGetCutSceneAsync, "UIItemCraftCutScene", "ItemCraft", "InitializeAsync"},
      {&UIUtil::PlayTokenCraftCutSceneAsync, "UITokenCraftCutScene", "TokenCraft", "InitializeAsync"},
      {&UIUtil::PlayCapsuleCraftGetCutSceneAsync, "UICapsuleCraftCutScene", "CapsuleCraft", "InitializeAsync"},
      {&UIUtil::PlayAvatarCraftGetCutSceneAsync, "UIAvatarCraftCutScene", "AvatarCraft", "InitializeAsync"},
      {&UIUtil::PlayWhaleCapturedCutSceneAsync, "UIWhaleCapturedCutScene", "WhaleCaptured", "InitializeAsync"},
      {&UIUtil::PlayBuyAndOpenCutSceneAsync, "UIBuyAndOpenCutScene", "BuyAndOpen", "InitializeAsync"},
      {[](plat::CancellationToken t) { return UIUtil::PlayFullScreenMovieCutSceneAsync({}, std::move(t)); },
       "UIFullScreenMovieCutScene", "FullScreenMovie", "InitializeAsync"},
  };
  return members;
}

class UIUtilCutSceneFixture : public kiv::test::ProviderFixture {
 protected:
  // The order matters: component types are registered before templates that name them in "$type"
  // are used, and the provider receives its settings path, layer name, guard and layer before it
  // is started. The layer name "CutScene" has to equal the name of the child object pushed into
  // the layer list.
  void SetUp() override {
    ProviderFixture::SetUp();
    UIUtilRegistrations::RegisterComponents();
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& m : CutSceneMembers()) {
      Put(std::string("CutScene/") + m.className + ".prefab",
          nlohmann::json{{"name", m.className}, {"rect", true}, {"components", {{{"$type", m.className}}}}});
      entries.push_back({{"name", m.keyName}, {"cutSceneAssetRef", std::string("CutScene/") + m.className + ".prefab"}});
    }
    Put("Settings/GameCutScene.json", nlohmann::json{{"cutSceneSettingsDataList", entries}});
    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<kiv::UILayer>();
    layer->uiLayerList().push_back(
        {plat::GameObject::CreateUI("CutScene", layerObject.get())->GetComponent<plat::RectTransform>()});
    StartServices(layer);
    auto guardObject = plat::GameObject::CreateUI("ClickGuard", layerObject.get());
    guard = guardObject->AddComponent<kiv::UITouchGuard>();
    // The guard starts inactive, so finding it active during a play proves that the play switched
    // it on.
    guardObject->SetActive(false);
    provider = plat::GameObject::Create("UICutSceneProvider")->AddComponent<kiv::UICutSceneProvider>();
    provider->CutSceneSettingsList().emplace_back("Settings/GameCutScene.json");
    provider->SetCutSceneUILayerName("CutScene");
    provider->SetClickGuardBack(guard);
    provider->SetUILayer(layer);
    StartServices(provider);
    facade = std::make_unique<UIUtil>(nullptr, nullptr, provider, nullptr);
  }
  void TearDown() override {
    facade.reset();
    ProviderFixture::TearDown();
  }
  // Null has two meanings: the key is not in the provider's map, or its entry has no living view,
  // since the entry does not own the view and lock() then gives null.
  [[nodiscard]] std::shared_ptr<kiv::UICutSceneBase> View(const char* keyName) const {
    const auto it = provider->LoadedInfoMap().find(CutSceneKeyFnv1(keyName));
    return it == provider->LoadedInfoMap().end() ? nullptr : it->second.CutSceneUI.lock();
  }
  /// Runs frames until the cut scene plays (or the task ended).
  void UntilPlaying(const char* keyName, const plat::Task<>& task) {
    // The view is looked up again on each check because it may not exist until the task has run
    // for some frames. A task that ends early also stops the loop, so callers must still check the
    // view or the task afterwards.
    engine.RunUntil([&] {
      auto view = View(keyName);
      return task.IsCompleted() || (view && view->gameObject().activeSelf());
    });
  }
  [[nodiscard]] static std::vector<std::string> Calls(const kiv::UICutSceneBase& view) {
    std::vector<std::string> out;
    // The cast to a reference throws std::bad_cast for a view without the logging interface, so
    // such a view cannot pass as one with an empty log.
    for (const auto& call : dynamic_cast<const IGameCutSceneView&>(view).CallLog()) out.push_back(call.name);
    return out;
  }

  std::shared_ptr<kiv::UILayer> layer;
  std::shared_ptr<kiv::UITouchGuard> guard;
  std::shared_ptr<kiv::UICutSceneProvider> provider;
  std::unique_ptr<UIUtil> facade;
};

TEST_F(UIUtilCutSceneFixture, EveryMemberPreparesPlaysWaitsAndEndsWithTheCallersToken) {
  for (const auto& m : CutSceneMembers()) {
    SCOPED_TRACE(m.className);
    ASSERT_EQ(kiv::Kiv::H(m.keyName), CutSceneKeyFnv1(m.keyName));
    plat::CancellationTokenSource source;
    auto task = m.play(source.Token());
    UntilPlaying(m.keyName, task);
    auto view = View(m.keyName);
    ASSERT_NE(view, nullptr);
    if (std::string_view(m.className) == "UIFullScreenMovieCutScene") {
      // With no movie file the play ends at once instead of waiting for an end that never
      // comes; the cut scenes' own program plays the movie from a file.
      engine.RunUntil([&] { return task.IsCompleted(); });
      task.Result();
      EXPECT_FALSE(view->gameObject().activeSelf());
      continue;
    }
    EXPECT_EQ(Calls(*view), (std::vector<std::string>{m.prepare, "PlayAsync"}));
    EXPECT_TRUE(guard->gameObject().activeSelf());
    engine.StepFrames(2);
    EXPECT_FALSE(task.IsCompleted()) << "waits for the cut scene's end";
    view->OnPlayEnd();
    engine.RunUntil([&] { return task.IsCompleted(); });
    task.Result();
    EXPECT_EQ(Calls(*view), (std::vector<std::string>{m.prepare, "PlayAsync", "EndPlayAsync"}));
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_FALSE(guard->gameObject().activeSelf());
    // Cancelling after the task has ended changes nothing in the play; it marks the tokens kept in
    // the log. A call that was given some other token would still read as not cancelled. For the
    // Warning row, whose preparation is "Initialize", this checks PlayAsync and EndPlayAsync.
    source.Cancel();
    for (const auto& call : dynamic_cast<const IGameCutSceneView&>(*view).CallLog()) {
      if (call.name != "Initialize") {
        EXPECT_TRUE(call.token.IsCancellationRequested()) << call.name;
      }
    }
  }
}

TEST_F(UIUtilCutSceneFixture, NothingPlaysWithoutAProviderAndACancelledWaitSkipsTheEnd) {
  // Dispose cuts the static members off while the provider itself lives on, so its map can still
  // be asked whether a view was made. No frame is stepped in the loop, so the tasks must already
  // be complete when the members return.
  facade->Dispose();
  for (const auto& m : CutSceneMembers()) {
    auto task = m.play({});
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << m.className;
    EXPECT_EQ(View(m.keyName), nullptr) << m.className;
  }
  auto end = UIUtil::EndInGameGetCutSceneAsync(false, {});
  EXPECT_TRUE(end.IsCompletedSuccessfully());
  auto movie = UIUtil::GetFullScreenMovieCutSceneAsync({});
  ASSERT_TRUE(movie.IsCompleted());
  EXPECT_EQ(movie.Result(), nullptr);

  facade = std::make_unique<UIUtil>(nullptr, nullptr, provider, nullptr);
  plat::CancellationTokenSource source;
  auto task = UIUtil::PlayRewardsCutSceneAsync(source.Token());
  UntilPlaying("Rewards", task);
  // Cancelling during the wait completes the task without an exception, but EndPlayAsync is
  // skipped: the view stays active and the log stops at PlayAsync.
  source.Cancel();
  engine.RunUntil([&] { return task.IsCompleted(); });
  EXPECT_NO_THROW(task.Result());
  EXPECT_TRUE(View("Rewards")->gameObject().activeSelf()) << "not ended by the facade";
  EXPECT_EQ(Calls(*View("Rewards")), (std::vector<std::string>{"InitializeAsync", "PlayAsync"}));

  // The end member passes its cancellation on.
  plat::CancellationTokenSource cancelled;
  cancelled.Cancel();
  auto cancelledEnd = UIUtil::EndInGameGetCutSceneAsync(false, cancelled.Token());
  engine.RunUntil([&] { return cancelledEnd.IsCompleted(); });
  EXPECT_TRUE(cancelledEnd.IsCompleted());
}

TEST_F(UIUtilCutSceneFixture, TheInGameGetCutSceneStaysUntilItsEndOrAnotherCutScenesEnd) {
  auto play = UIUtil::PlayInGameGetCutSceneAsync(true, {});
  UntilPlaying("InGameGet", play);
  View("InGameGet")->OnPlayEnd();
  engine.RunUntil([&] { return play.IsCompleted(); });
  EXPECT_EQ(provider->StayCutSceneNameHash(), kiv::Kiv::H("InGameGet"));
  EXPECT_TRUE(View("InGameGet")->gameObject().activeSelf());
  EXPECT_TRUE(guard->gameObject().activeSelf());
  // The flag means the same in both members: true leaves the view and the guard up, so this call
  // completes without ending anything. Passing false further down is what takes them off screen.
  auto keep = UIUtil::EndInGameGetCutSceneAsync(true, {});
  engine.RunUntilComplete(keep);
  EXPECT_TRUE(View("InGameGet")->gameObject().activeSelf()) << "still staying";

  // Another cut scene's end ends the staying one first.
  auto rewards = UIUtil::PlayRewardsCutSceneAsync({});
  UntilPlaying("Rewards", rewards);
  View("Rewards")->OnPlayEnd();
  engine.RunUntil([&] { return rewards.IsCompleted(); });
  EXPECT_FALSE(View("InGameGet")->gameObject().activeSelf());
  EXPECT_EQ(provider->StayCutSceneNameHash(), kiv::UICutSceneProvider::NoneCutScene);

  // Staying again, then its own end member.
  auto again = UIUtil::PlayInGameGetCutSceneAsync(true, {});
  UntilPlaying("InGameGet", again);
  View("InGameGet")->OnPlayEnd();
  engine.RunUntil([&] { return again.IsCompleted(); });
  auto end = UIUtil::EndInGameGetCutSceneAsync(false, {});
  engine.RunUntilComplete(end);
  EXPECT_FALSE(View("InGameGet")->gameObject().activeSelf());
  EXPECT_FALSE(guard->gameObject().activeSelf());
}

TEST_F(UIUtilCutSceneFixture, WarningButtonsMovieParameterAndTheUnpreparedMovieView) {
  for (const bool cancelPress : {true, false}) {
    int actions = 0;
    auto play = UIUtil::PlayWarningCutSceneAsync([&] { ++actions; }, {});
    UntilPlaying("Warning", play);
    auto warning = std::dynamic_pointer_cast<UIWarningCutScene>(View("Warning"));
    ASSERT_NE(warning, nullptr);
    if (cancelPress) {
      warning->OnClickCancelBtn();
    } else {
      warning->OnClickOKBtn();
    }
    engine.RunUntil([&] { return play.IsCompleted(); });
    // The cancel button runs the callback once and the OK button does not run it, so the count is
    // 1 in the first pass and 0 in the second. Either press also finishes the play, as OnPlayEnd
    // is not called here.
    EXPECT_EQ(actions, cancelPress ? 1 : 0);
    EXPECT_FALSE(warning->gameObject().activeSelf()) << "the member ended it";
    warning->ClearCallLog();
  }

  auto get = UIUtil::GetFullScreenMovieCutSceneAsync({});
  engine.RunUntil([&] { return get.IsCompleted(); });
  auto movie = get.Result();
  ASSERT_NE(movie, nullptr);
  EXPECT_TRUE(movie->CallLog().empty()) << "handed out unprepared";
  EXPECT_FALSE(movie->gameObject().activeSelf());

  UIFullScreenMovieCutSceneParameter parameter;
  parameter.VideoAddress = "Movie/Promotion.mp4";
  parameter.AspectRatio = 1.5f;
  auto play = UIUtil::PlayFullScreenMovieCutSceneAsync(parameter, {});
  UntilPlaying("FullScreenMovie", play);
  // The parameter is read from the view handed out earlier by the get member, so this also shows
  // that playing reuses that view instead of creating a second one.
  ASSERT_NE(movie->Parameter(), nullptr);
  EXPECT_EQ(movie->Parameter()->VideoAddress, "Movie/Promotion.mp4");
  EXPECT_FLOAT_EQ(movie->Parameter()->AspectRatio, 1.5f);
  movie->OnPlayEnd();
  engine.RunUntil([&] { return play.IsCompleted(); });
  play.Result();
}

}  // namespace
}  // namespace nerolu
