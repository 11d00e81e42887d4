// One loop frame of a fishing game without a server: the run order of the groups, the
// delivery of an event published mid-frame, the action world's quick-zavo time scale, a
// failing game ending cleanly, and the page view's texts and auto-fishing switch.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <type_traits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/logic/actionstate/ActionStatePlayer.h"
#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"
#include "framework/logic/actionsystem/DefaultActionWorld.h"
#include "framework/logic/statemachine/KivStateSettings.h"
#include "game/ingame/advert/InGameAdvertisementControlSystem.h"
#include "game/ingame/command/InGameUtil.h"
#include "game/ingame/frame/action/CameraActionSetup.h"
#include "game/ingame/frame/clock/InGameTimeEventSystem.h"
#include "game/ingame/frame/loop/InGameViewController.h"
#include "game/ingame/frame/phase/InGameStateControlSystem.h"
#include "game/ingame/frame/scope/InGameLifeTimeScope.h"
#include "game/ingame/hitsign/InGameHitSignEffectControlSystem.h"
#include "game/ingame/job/InGamePlaySkillEffectActionJobSystem.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "game/ingame/frame/view/UIInGame.h"
#include "game/ingame/server/InGameServerRequestEventSystem.h"
#include "platform/engine/Time.h"
#include "platform/engine/GameObject.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/ui/text/RichText.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "tests/game/ingame/InGameTestSupport.h"
#include "tests/support/TestOwners.h"

namespace nerolu {
namespace {

using ingame_test::InGameFixture;

/// A system that writes its updates and the events it receives into a shared journal.
class FrameJournalSystem final : public InGameSystemBase {
 public:
  // The journal is kept by reference, so the vector must outlive the system. A publishOnTimeUp of
  // 0 means no event is published from the time-up handler.
  FrameJournalSystem(std::string name, std::vector<std::string>& journal, bool finishOnTimeUp = false,
                     std::int64_t publishOnTimeUp = 0)
      : name_(std::move(name)), journal_(journal), finishOnTimeUp_(finishOnTimeUp), publishOnTimeUp_(publishOnTimeUp) {}
  plat::Task<> InitializeSystemAsync(plat::CancellationToken) override {
    SetEventEnable();
    co_return;
  }
  void UpdateSystem(float, plat::CancellationToken) override { journal_.push_back("update " + name_); }
  void OnTimeUpEvent(const kiv::EventParameter&) override {
    // The entry is written before finishing and publishing, so whatever the nested publish
    // triggers lands after this system's own "timeup" line.
    journal_.push_back("timeup " + name_);
    // Finishing comes before publishing. With both options set, the system is already finished
    // when its PollGame goes out, and so no "poll input" entry is expected in the journal.
    if (finishOnTimeUp_) FinishSystem();
    if (publishOnTimeUp_ != 0) kiv::KivEvent::Publish(publishOnTimeUp_, InGameEvent::EventAtt);
  }
  void OnPollGameEvent(const kiv::EventParameter&) override { journal_.push_back("poll " + name_); }

 private:
  std::string name_;
  std::vector<std::string>& journal_;
  bool finishOnTimeUp_;
  std::int64_t publishOnTimeUp_;
  // Declared last and therefore destroyed first, while the name and the journal reference are
  // still valid.
  kiv::OwnerGuard ownerGuard_{this};
};

/// Records the error codes reported to the error display.
class ErrorRecorder final : public kiv::IDisposeObject {
 public:
  // The handler captures codes by reference, so the vector must be declared before the recorder
  // and outlive it.
  explicit ErrorRecorder(std::vector<std::string>& codes) {
    handle_ = kiv::KivEvent::Subscribe(
        this,
        kiv::KivEvent::Handler([&codes](const kiv::EventParameter& ep) {
          // The subscription is made by attribute rather than by id, so other framework events
          // under the same attribute have to be filtered out here.
          if (ep.Id != kiv::KivFrameworkEvent::ErrorOccurred) return;
          codes.push_back(ep.S(kiv::KivFrameworkEventParameterId::ErrorCode));
        }),
        kiv::KivFrameworkEvent::EventAtt);
  }
  // Ends the subscription before the captured vector can go out of scope; a later error would
  // otherwise write through a dangling reference.
  ~ErrorRecorder() override { kiv::KivEvent::UnSubscribe(handle_); }
  // The recorder has no disposed state: SetIsDisposed is a no-op and its useful life ends with the
  // destructor.
  [[nodiscard]] bool IsDisposed() const noexcept override { return false; }
  void SetIsDisposed(bool) noexcept override {}

 private:
  kiv::Handle handle_ = kiv::Handle::InvalidHandle;
  kiv::OwnerGuard ownerGuard_{this};
};

// One page event as the controller handed it to its callback, kept in firing order in the
// fixture's fired list.
struct FrameFiredPage {
  std::string event;
  std::shared_ptr<kiv::IPageParameter> parameter;
};

// A test fills world, and stateControl if it wants one, before it calls Open, because Open passes
// these members on as they stand at that moment. The engine, state and loading members come from
// the base fixture.
class InGameFrameTest : public InGameFixture {
 protected:
  // The step after Destroy gives the engine a frame to complete the destruction while the world,
  // journal and cancellation source still exist. The null check covers a test that never opened a
  // controller or has already released it.
  ~InGameFrameTest() override {
    if (controllerObject) plat::Object::Destroy(controllerObject.get());
    engine.StepFrame();
  }

  // The loop controller over the world as filled, without a view model or server.
  void Open() {
    // Construct has to supply the services before InitializeSceneAsync uses them. stateControl may
    // be null here, as it is in the tests that do not set it.
    controllerObject = plat::GameObject::Create("InGameViewController");
    controller = controllerObject->AddComponent<InGameViewController>();
    controller->Construct(InGameViewController::Services{
        state, nullptr, world, actionWorld, commandServer, stateControl, {},
        [this](const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter) {
          // The callback captures the fixture, so the controller must be gone before the fixture's
          // members are; the destructor sees to that.
          fired.push_back({event, std::move(parameter)});
        }});
    // Opening is asynchronous, so the engine is pumped until the task ends and tests can start
    // counting frames from a fully opened controller.
    plat::Task<> open = controller->InitializeSceneAsync("home", "InGame", {}, pageCancel.Token());
    engine.RunUntilComplete(open);
  }
  // The expected counts below rest on the 0.1 s default: a 0.15 s clock runs out in the second
  // frame, and a 3 s action needs 30 frames.
  void Frame(float seconds = 0.1f) { engine.RunFrame(seconds); }

  // First of these members, so it is destroyed after the world whose journal systems refer to it.
  std::vector<std::string> journal;
  plat::CancellationTokenSource pageCancel;
  std::shared_ptr<ProjectGameSystemWorld> world = std::make_shared<ProjectGameSystemWorld>();
  std::shared_ptr<kiv::ActionWorld> actionWorld = std::make_shared<kiv::DefaultActionWorld>();
  std::shared_ptr<InGameCommandServer> commandServer = std::make_shared<InGameCommandServer>();
  std::shared_ptr<InGameStateControlSystem> stateControl;
  std::shared_ptr<plat::GameObject> controllerObject;
  std::shared_ptr<InGameViewController> controller;
  std::vector<FrameFiredPage> fired;
};

// The clock writes nothing to the journal. Its place in the run order is read from where the
// time-up entries fall: after "update input" and before "update job".
TEST_F(InGameFrameTest, InputAndClockRunBeforeJobsAndControlAndTimeUpReachesEveryoneFirst) {
  using Place = ProjectGameSystemWorld::Place;
  // Places filled out of their run order: the groups decide.
  world->SetSystem(Place::TackleStateControl, std::make_shared<FrameJournalSystem>("control", journal));
  world->SetSystem(Place::PlayTackleActionJob, std::make_shared<FrameJournalSystem>("job", journal));
  // This system finishes on TimeUp and publishes PollGame from the same handler, which exercises
  // nested delivery and delivery to a finished system at once.
  world->SetSystem(Place::UserInputEvent,
                   std::make_shared<FrameJournalSystem>("input", journal, true, InGameEvent::PollGame));
  world->SetSystem(Place::TimeEvent, std::make_shared<InGameTimeEventSystem>(state, nullptr, std::weak_ptr<UIInGame>()));
  Open();
  // Lasts one frame but not two: 0.15 - 0.1 leaves 0.05, and the next frame takes it to -0.05,
  // which raises TimeUp. The times are set before StartGame, so they are in place when the clock
  // handles that event.
  state->GameRemainingTime = 0.15f;
  state->GameTotalPlayTime = 60.0f;
  kiv::KivEvent::Publish(InGameEvent::StartGame, InGameEvent::EventAtt);

  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"update input", "update job", "update control"}));
  EXPECT_EQ(state->InGameFrameCount, 1) << "the first loop frame counts from 0";

  // Cleared so that the second frame's entries are compared alone, with the first frame's updates
  // out of the way.
  journal.clear();
  Frame();
  // The clock's TimeUp reached every subscriber inside the clock's update; the input
  // system finished on it and did not see the PollGame its own handler published.
  // (The PollGame that handler published is delivered inside it, before the outer TimeUp
  // goes on to the next subscriber.)
  EXPECT_EQ(journal, (std::vector<std::string>{"update input", "timeup input", "poll job", "poll control",
                                               "timeup job", "timeup control", "update job", "update control"}));
  journal.clear();
  // Run before the manual publish below. A second TimeUp from the clock would put its "timeup"
  // entries ahead of "update job", so the exact order tells the two sources apart.
  Frame();
  kiv::KivEvent::Publish(InGameEvent::TimeUp, InGameEvent::EventAtt);
  EXPECT_EQ(journal, (std::vector<std::string>{"update job", "update control", "timeup job", "timeup control"}))
      << "a finished system receives nothing more and the clock does not publish TimeUp again";
  // The two bounds pin the stop: the clock ends near -0.05, while one further frame of counting
  // would have brought it to about -0.15 and broken the lower bound.
  EXPECT_LE(state->GameRemainingTime, 0.0f);
  EXPECT_GT(state->GameRemainingTime, -0.1f - 1e-4f) << "the clock stopped at its TimeUp";
}

// Plays the same action twice on one action world, first with quick zavo and then without, and
// compares the number of frames until completion.
TEST_F(InGameFrameTest, QuickZavoPlaysAThreeSecondActionInOneSecondOfFrames) {
  // The action's parameter is itself JSON stored in a string, hence the escaped quotes, and its
  // waitTime is a quoted number.
  const char* json = R"({"ActionStateList": [{"StateName": "A", "ActionList": [
      {"actionName": "KivFramework.ActionState.WaitTimeActionStateSystem", "stringParam": "{\"waitTime\": \"3\"}"}]}]})";
  std::vector<int> framesTaken;
  for (const bool quick : {true, false}) {
    auto settings = std::make_shared<kiv::ActionStateSettings>();
    nlohmann::json::parse(json).get_to(*settings);
    auto data = std::make_shared<kiv::ActionStatePlayerData>(kiv::ActionStateConst::DefaultStateBufferSize,
                                                             std::weak_ptr<kiv::IActionStateDataParser>(),
                                                             std::any(settings), "quick", "");
    // The data was given an empty parser reference, so the settings are merged into it by hand
    // before the player is set up with it.
    kiv::ActionStateSettingsAssetParser::Merge(*settings, *data);
    auto owner = std::make_shared<kiv::testing::DisposableOwner>();
    auto player = kiv::ActionStatePlayer<kiv::testing::DisposableOwner>::Create(owner, actionWorld, nullptr);
    plat::Task<> setup = player->SetupAsync(data, {});
    // Set-up must finish without a frame being run, otherwise start-up time would slip in before
    // the count begins.
    ASSERT_TRUE(setup.IsCompletedSuccessfully());
    int completions = 0;
    // The callback refers to a counter local to this pass, so the player is disposed before the
    // pass ends.
    player->Play([&] { ++completions; }, false);

    // On the second pass the controller is already open, so the flag changes under a running loop.
    // The longer second count shows that the loop reads the flag while running and does not fix
    // the time scale at opening.
    state->IsQuickZavo = quick;
    if (!controller) Open();
    int frames = 0;
    // The cap keeps an action that never completes from hanging the test. A count of 100 then
    // fails the comparisons below.
    while (completions == 0 && frames < 100) {
      Frame();
      ++frames;
    }
    framesTaken.push_back(frames);
    player->Dispose();
  }
  ASSERT_EQ(framesTaken.size(), 2U);
  // 100 ms frames: 1 s against 3 s, plus the same frames the player takes to start.
  EXPECT_LE(framesTaken[0], 12) << "quick zavo";
  // Subtracting removes the start-up frames common to both runs: 30 frames at normal speed less 10
  // at triple speed leaves 20, whatever the start costs.
  EXPECT_EQ(framesTaken[1] - framesTaken[0], 20);
}

// Drives two different failures, one from a phase and one from a command, through the same
// expectations: loop stopped, systems disposed, overlay shown, one error reported and one "home"
// event fired.
TEST_F(InGameFrameTest, AFailingPhaseOrCommandEndsTheGameCleanly) {
  struct Case {
    const char* what;
    bool failCommand;
  };
  for (const Case c : {Case{"a state event the settings lack", false}, Case{"a command that throws", true}}) {
    SCOPED_TRACE(c.what);
    journal.clear();
    fired.clear();
    // The world, action world, command server, state and phase machine are rebuilt for each case,
    // since the previous case ended with its systems disposed.
    world = std::make_shared<ProjectGameSystemWorld>();
    actionWorld = std::make_shared<kiv::DefaultActionWorld>();
    commandServer = std::make_shared<InGameCommandServer>();
    auto settings = std::make_shared<InGameSettings>();
    // InitGame lacks its "next" event: the phase's last step fails.
    settings->inGameStateSettings = std::make_shared<kiv::KivStateSettings>();
    // The three states carry names and nothing else, so no state has an event to move on with.
    nlohmann::json::parse(R"({"initState": "WaitStart", "stateList": [{"stateName": "WaitStart"},
        {"stateName": "InitGame"}, {"stateName": "FinishGame"}]})").get_to(*settings->inGameStateSettings);
    // Replaces the fixture's state before the phase machine and Open use it, so both work with
    // these incomplete settings.
    state = std::make_shared<InGameRuntimeState>(settings);
    stateControl = std::make_shared<InGameStateControlSystem>(InGameStateControlSystem::Services{
        state, [] { return InGameDisplayMode::GamePlay; }, {}, {}, nullptr, {}, {}});
    world->SetSystem(ProjectGameSystemWorld::Place::StateControl, stateControl);
    // An ordinary system with no part in the failure. It shows that the shutdown reaches
    // bystanders too, and its journal shows whether updates go on afterwards.
    auto probe = std::make_shared<FrameJournalSystem>("job", journal);
    world->SetSystem(ProjectGameSystemWorld::Place::PlayLandActionJob, probe);
    InGameUtil util(world);
    // Declared before the recorder, which writes into it until its own destructor unsubscribes.
    std::vector<std::string> errors;
    ErrorRecorder errorRecorder(errors);
    Open();

    struct FailingCommand final : kiv::CommandBase<FailingCommand> {
      FailingCommand() : CommandBase("FailingCommand") {}
      // The exception leaves Execute itself, so the loop has to contain it; if it escaped, it
      // would come out of Frame and abort the test.
      void Execute(plat::CancellationToken) override { throw std::runtime_error("the server call broke"); }
      [[nodiscard]] std::shared_ptr<kiv::ICommand> DeepCopy() const override { return nullptr; }
    };
    // Both triggers come after Open, when the loop is already running, so the failure happens in
    // play and not during opening.
    if (c.failCommand) {
      commandServer->Send(std::make_shared<FailingCommand>());
    } else {
      kiv::KivEvent::Publish(InGameEvent::PreInitGame, InGameEvent::EventAtt);
    }
    // Up to five frames are allowed for the failure to surface. A loop that kept running would
    // fail the next check instead of blocking the test.
    for (int i = 0; i < 5 && controller->IsLoopRunning(); ++i) Frame();

    EXPECT_FALSE(controller->IsLoopRunning()) << "the game does not freeze with the loop running";
    EXPECT_TRUE(controller->Failure());
    EXPECT_TRUE(probe->IsDisposed()) << "the systems are terminated";
    EXPECT_TRUE(stateControl->IsDisposed());
    EXPECT_TRUE(loading->IsDisplayEnable()) << "the overlay shows again";
    // Exactly one entry: the failure must not be reported again in later frames. The assert also
    // guards the indexing below.
    ASSERT_EQ(errors.size(), 1U) << "the error goes to the error display";
    EXPECT_EQ(errors[0], InGameViewController::GameFailureErrorCode);
    ASSERT_EQ(fired.size(), 1U);
    EXPECT_EQ(fired[0].event, "home");
    // The probe adds an "update job" entry whenever the loop updates it, so an unchanged size
    // after one more frame shows that updating has stopped.
    const std::size_t updates = journal.size();
    Frame();
    EXPECT_EQ(journal.size(), updates) << "nothing runs after the end";
    // The controller is destroyed and released before the next case replaces the world. Resetting
    // the pointer also keeps the fixture's destructor from destroying the same object a second
    // time.
    plat::Object::Destroy(controllerObject.get());
    engine.StepFrame();
    controllerObject.reset();
    controller.reset();
  }
}

// Rounding up happens before the split into hours, minutes and seconds: 3599.2 becomes 3600 and
// reads 01:00:00, and 59.5 becomes 60 and reads 01:00. The hours part appears from one hour up,
// and -0.5 shows as zero.
TEST(InGamePageViewTest, TheRemainingTimeReadsRoundedUp) {
  struct Case {
    double seconds;
    const char* text;
  };
  const Case cases[] = {{3600, "01:00:00"}, {3599.2, "01:00:00"}, {3661, "01:01:01"}, {59.5, "01:00"},
                        {0.2, "00:01"},     {0, "00:00"},           {-0.5, "00:00"},   {125, "02:05"}};
  for (const Case& c : cases) {
    EXPECT_EQ(UIInGame::TimeText(plat::TimeSpan::FromSeconds(c.seconds)), c.text) << c.seconds;
  }
}

TEST(InGamePageViewTest, TheAutoFishingSwitchStartsFromTheGameAndIsOffWithoutALevel) {
  plat::Engine engine;
  struct Case {
    std::int32_t level;
    bool isAutoFishingOn;
    bool enabled;
    bool on;
  };
  // Level 0 wins over the game's flag: the switch is disabled and off although auto fishing was
  // on. At levels 3 and 5 it is enabled and starts from the flag.
  const Case cases[] = {{0, true, false, false}, {3, true, true, true}, {3, false, true, false}, {5, true, true, true}};
  for (const Case& c : cases) {
    auto view = plat::GameObject::Create("UIInGame")->AddComponent<UIInGame>();
    std::vector<bool> handed;
    view->OnClickAutoZavoButtonAction = [&](bool isOn) { handed.push_back(isOn); };
    view->SetQuickAndAutoZavoUI(false, c.level, c.isAutoFishingOn);
    EXPECT_EQ(view->IsAutoZavoButtonEnabled(), c.enabled) << c.level;
    EXPECT_EQ(view->IsAutoZavoOn(), c.on) << c.level;
    // The click handler is called directly, so at level 0 the refusal has to come from the view
    // and cannot depend on the click being withheld.
    view->OnClickAutoZavoButton();
    if (c.enabled) {
      // The callback receives the new position, not the old one: a switch that starts on hands out
      // a single false.
      EXPECT_EQ(handed, std::vector<bool>{!c.on});
    } else {
      EXPECT_TRUE(handed.empty()) << "a disabled switch does not flip";
    }
  }
}

// The page's clips, each on its own player with 0.5 s states; a state that played ends completed.
class InGamePageClipsTest : public ::testing::Test {
 protected:
  InGamePageClipsTest() {
    view = plat::GameObject::Create("UIInGame")->AddComponent<UIInGame>();
    // Builds one clip player as a child of the view, gives it the named states and stores it in
    // the view's link. The returned pointer lets the tests inspect those states later.
    const auto player = [this](kiv::ComponentLink<plat::ClipAnimation>& link, std::initializer_list<const char*> names) {
      auto clip = plat::GameObject::Create("Clips", &view->gameObject())->AddComponent<plat::ClipAnimation>();
      for (const char* name : names) clip->AddState(name, 0.5f);
      link.Set(clip);
      return clip;
    };
    cloudClips = player(view->adFadeCloudAnimationPlayer, {"FadeInCloud", "FadeOutCloud"});
    countUpClips = player(view->zavoStatusCountUpAnimationPlayer, {"ZavoStatusCountUp"});
    cloud = plat::GameObject::Create("Cloud", &view->gameObject());
    // Aliasing shared pointer: it points at the transform but shares ownership of the game object
    // that contains it, so the transform cannot outlive its object.
    view->adFadeCloudObj.Set(std::shared_ptr<plat::Transform>(cloud, &cloud->transform()));
    badge = plat::GameObject::Create("CountUp", &view->gameObject());
    view->zavoStatusCountUp.Set(std::shared_ptr<plat::Transform>(badge, &badge->transform()));
    auto textObject = plat::GameObject::Create("CountUpText", &view->gameObject());
    textObject->AddComponent<plat::RichText>();
    countUpText = textObject->AddComponent<UIText>();
    // The text component's own link to its RichText is filled by hand, as no prefab does it here.
    countUpText->text.Set(textObject->GetComponent<plat::RichText>());
    view->countUpAddPointText.Set(countUpText);
  }
  // A failed assert in this helper returns from the helper alone; the calling test carries on with
  // its next check.
  void Run(plat::Task<>& task) {
    engine.RunUntilComplete(task, 100);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
  }
  [[nodiscard]] bool Played(const std::shared_ptr<plat::ClipAnimation>& clips, const char* name) const {
    // The completed flag stays set after a run, so a test that expects a clip not to play must
    // rewind its state first.
    return clips->GetState(name)->isCompleted();
  }

  // First member, so it exists before the constructor body creates objects and is destroyed after
  // the pointers to them.
  plat::Engine engine;
  std::shared_ptr<UIInGame> view;
  std::shared_ptr<plat::ClipAnimation> cloudClips;
  std::shared_ptr<plat::ClipAnimation> countUpClips;
  std::shared_ptr<plat::GameObject> cloud;
  std::shared_ptr<plat::GameObject> badge;
  std::shared_ptr<UIText> countUpText;
};

TEST_F(InGamePageClipsTest, TheCloudsCoverOnlyAnUncoveredDeckAndUncoverOnlyACoveredOne) {
  struct Case {
    bool covered;
    bool cover;  // cover, else uncover
    const char* clip;
    bool plays;
  };
  const Case cases[] = {{false, true, "FadeInCloud", true},
                        {true, true, "FadeInCloud", false},
                        {true, false, "FadeOutCloud", true},
                        {false, false, "FadeOutCloud", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + (c.covered ? " from covered" : " from uncovered"));
    // FadeInCloud completes in the first case and must not play in the second. Without the rewind,
    // the old completed flag would make the second case look as if it had played.
    cloudClips->GetState(c.clip)->set_normalizedTime(0.0f);
    cloudClips->Stop();
    // The cloud object's active flag is what the view takes as covered or uncovered, so it is set
    // just before the call.
    cloud->SetActive(c.covered);
    // The names run crosswise: fading out the deck brings the clouds in with FadeInCloud, and
    // PlayFadeInCloudAnimAsync uncovers it with FadeOutCloud. When the deck is already in the
    // wanted state, the task still completes but plays nothing.
    plat::Task<> play = c.cover ? view->PlayFadeOutCloudAnimAsync({}) : view->PlayFadeInCloudAnimAsync({});
    Run(play);
    EXPECT_EQ(Played(cloudClips, c.clip), c.plays);
  }
}

TEST_F(InGamePageClipsTest, TheCountUpFliesOverTheCaughtSizesSlot) {
  struct Case {
    std::int32_t zavoType;
    const char* points;
    float x;  // where the badge stands afterwards
    const char* text;
  };
  // The server's amount in its shortest text, every place kept.
  const Case cases[] = {{0, "1.5", -346.0f, "+1.5"},
                        {1, "2", -116.0f, "+2"},
                        {2, "0.25", 116.0f, "+0.25"},
                        {3, "7", 346.0f, "+7"},
                        {9, "3", 346.0f, "+3"},
                        {-1, "1", 346.0f, "+1"},
                        {0, "16777217", -346.0f, "+16777217"},
                        {1, "123456789.123", -116.0f, "+123456789.123"},
                        {2, "0.000000000000000001", 116.0f, "+0.000000000000000001"},
                        {3, "12.500", 346.0f, "+12.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.zavoType) + " " + c.points);
    // The amount is parsed from text, so the expected digits do not pass through a binary
    // floating-point value on the way in.
    plat::Task<> play = view->PlayZavoStatusCountUpAnim(c.zavoType, plat::Decimal::Parse(c.points), {});
    Run(play);
    EXPECT_FLOAT_EQ(badge->transform().localPosition().x, c.x) << "a type outside 0..3 leaves the badge where it was";
    EXPECT_EQ(countUpText->GetText(), c.text);
    EXPECT_TRUE(Played(countUpClips, "ZavoStatusCountUp"));
  }
}

TEST(InGamePagePopupTest, OnePopupAtATimeAndAlwaysLeftHiddenAtItsRestingPlace) {
  plat::Engine engine;
  auto object = plat::GameObject::CreateUI("UIInGame");
  auto popup = plat::GameObject::CreateUI("Popup", object.get());
  auto rect = std::dynamic_pointer_cast<plat::RectTransform>(
      std::shared_ptr<plat::Transform>(popup, &popup->transform()));
  // The cast gives null if the UI object's transform is not a RectTransform, and the following
  // lines dereference it.
  ASSERT_TRUE(rect);
  // Set before the view wakes; this is the resting place the popup has to return to after each
  // run, finished or interrupted.
  rect->anchoredPosition = {10.0f, 50.0f};
  auto group = popup->AddComponent<plat::CanvasGroup>();
  // The links are set before the view wakes, as the prefab sets them.
  object->SetActive(false);
  auto view = object->AddComponent<UIInGame>();
  view->popupImgObj.Set(std::shared_ptr<plat::Transform>(popup, &popup->transform()));
  view->popupImgCanvasGroup.Set(group);
  view->popupImgRect.Set(rect);
  // Activating the object wakes the view, and the next two checks see the result: the popup is
  // hidden and fully transparent before it was ever requested.
  object->SetActive(true);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

  const auto hiddenAndResting = [&] {
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(10.0f, 50.0f));
    EXPECT_FALSE(view->IsPlayingPopupAnim());
  };
  // After one frame the popup is still below its rest height. Five more frames bring it to 0.6 s,
  // where it stands at rest and fully opaque. The later loop allows up to 3 s more for the stay
  // and the way out.
  plat::Task<> first = view->PlayPopupAnimAsync();
  engine.RunFrame(0.1f);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_LT(rect->anchoredPosition.y, 50.0f) << "it slides up from below";
  // The dropped request returns an already completed task, so its caller does not wait for the
  // popup that is playing.
  plat::Task<> second = view->PlayPopupAnimAsync();
  EXPECT_TRUE(second.IsCompletedSuccessfully()) << "a request while one plays is dropped";
  for (int i = 0; i < 5; ++i) engine.RunFrame(0.1f);
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(10.0f, 50.0f)) << "resting while it stays";
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  for (int i = 0; i < 30 && !first.IsCompleted(); ++i) engine.RunFrame(0.1f);
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  hiddenAndResting();

  // A new request after the end plays again; the page going away mid-way still tidies up.
  plat::Task<> third = view->PlayPopupAnimAsync();
  engine.RunFrame(0.1f);
  EXPECT_TRUE(view->IsPlayingPopupAnim());
  // Destroys the view component and not the popup object, so the popup can still be examined. The
  // pending task must end within five frames, leaving the popup inactive and back at its resting
  // place.
  plat::Object::Destroy(view.get());
  for (int i = 0; i < 5 && !third.IsCompleted(); ++i) engine.RunFrame(0.1f);
  EXPECT_TRUE(third.IsCompleted());
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(10.0f, 50.0f));
}

// --- the handlers each system overrides ---------------------------------------------------

#define NEROLU_INGAME_HANDLERS(X)                                                                          \
  X(OnEndLoadEvent) X(OnPostFadeInEvent) X(OnStartMainUIEvent) X(OnPreInitGameEvent) X(OnPostInitGameEvent) \
  X(OnPreStartGameEvent) X(OnPostPreStartGameEvent) X(OnStartGameEvent) X(OnStartPlayCutScene)              \
  X(OnEndPlayCutScene) X(OnTimeUpEvent) X(OnFinishGameEvent) X(OnPollGameEvent) X(OnPreAllSkillEffectEvent) \
  X(OnPostAllSkillEffectEvent) X(OnTapHitZavoDeckEvent) X(OnTapMultiHitZavoDeckEvent) X(OnHitZavoEvent)     \
  X(OnMultiHitZavoEvent) X(OnTryCatchZavoEvent) X(OnTryMultiHitCatchZavoEvent) X(OnTapMissEvent)            \
  X(OnCatchZavoSuccessEvent) X(OnCatchZavoFailedEvent) X(OnCatchZavoFailedAndBreakEvent)                    \
  X(OnCatchZavoFailedAndBreakAndRepairEvent) X(OnEntrySeagullEvent) X(OnPlayCutSceneUIEvent)                \
  X(OnEnterBackGround) X(OnEnterForeGround) X(OnCrossSeagullEvent) X(OnInitGameEventAsync)                   \
  X(OnPostInitGameEventAsync)

/// The handlers the system declares itself (a handler it inherits names the base's member).
template <class System>
std::set<std::string> DeclaredHandlers() {
  // Taking &System::Name gives a pointer type that names the class declaring the member, so it
  // differs from the base's type when the handler is overridden. An override in a class between
  // the two would count as well. The comparison needs handlers that are accessible and not
  // overloaded.
  std::set<std::string> out;
// Expands to one compile-time test per listed name, with #Name supplying the string. A handler
// absent from the list above is not compared, so a new one in the base has to be added there.
#define NEROLU_DECLARED(Name) \
  if constexpr (!std::is_same_v<decltype(&System::Name), decltype(&InGameSystemBase::Name)>) out.insert(#Name);
  NEROLU_INGAME_HANDLERS(NEROLU_DECLARED)
#undef NEROLU_DECLARED
  return out;
}

// Whole sets are compared, so an extra override fails just as a missing one does. Adding or
// removing a handler in one of these systems means updating its row here.
TEST(InGameSystemHandlersTest, EachSystemOverridesExactlyItsHandlers) {
  struct Row {
    const char* system;
    std::set<std::string> declared;
    std::set<std::string> expected;
  };
  const Row rows[] = {
      {"server request", DeclaredHandlers<InGameServerRequestEventSystem>(),
       {"OnPreStartGameEvent", "OnStartGameEvent", "OnTimeUpEvent", "OnFinishGameEvent", "OnTapHitZavoDeckEvent",
        "OnTapMultiHitZavoDeckEvent"}},
      {"timer", DeclaredHandlers<InGameTimeEventSystem>(), {"OnStartGameEvent", "OnTimeUpEvent", "OnPollGameEvent"}},
      {"phase machine", DeclaredHandlers<InGameStateControlSystem>(),
       {"OnEndLoadEvent", "OnPreInitGameEvent", "OnPostPreStartGameEvent", "OnFinishGameEvent",
        "OnPostInitGameEventAsync"}},
      {"advertisement", DeclaredHandlers<InGameAdvertisementControlSystem>(),
       {"OnStartMainUIEvent", "OnPostPreStartGameEvent", "OnPlayCutSceneUIEvent", "OnEnterBackGround",
        "OnEnterForeGround", "OnPostInitGameEventAsync"}},
  };
  for (const Row& row : rows) EXPECT_EQ(row.declared, row.expected) << row.system;
}

TEST_F(InGameFrameTest, ThePageScopeHoldsWhatTheActionKindsTakeFromIt) {
  auto page = plat::GameObject::Create("UIInGame");
  page->AddComponent<UIInGame>();
  auto pageScope = page->AddComponent<InGameLifeTimeScope>();
  ASSERT_TRUE(pageScope->container());
  // The resolved state must be the very instance the scope exposes; a second one would let the
  // action kinds and the page work on different game states.
  const auto runtime = pageScope->container()->TryResolve<InGameRuntimeState>();
  EXPECT_TRUE(runtime);
  EXPECT_EQ(runtime, pageScope->RuntimeState());
  EXPECT_TRUE(pageScope->container()->TryResolve<InGamePlaySkillEffectActionJobSystem>());
  EXPECT_TRUE(pageScope->container()->TryResolve<InGameHitSignEffectControlSystem>());
  // Destroys the page and runs a frame so that its container is torn down before the fixture is.
  plat::Object::Destroy(page.get());
  engine.StepFrame();
}

// --- the camera and post-effect set-up texts -----------------------------------------------

TEST(CameraActionSetupTest, FieldsOverlayTheDefaults) {
  struct Case {
    const char* text;
    CameraActionSetupData expected;
  };
  // As the rows show, the defaults are Zoom, power 1, a zero offset and ease type 0. Blank text
  // yields them unchanged, an offset with just y leaves x and z at 0, and a null power counts as
  // absent. Kind 7 is carried through as its number and not replaced.
  const CameraActionSetupData defaults;
  const Case cases[] = {
      {"", defaults},
      {"  ", defaults},
      {"{}", defaults},
      {R"({"kind": 1, "power": 0.4})", {CameraActionKind::Shake, 0.4f, 0, 0, 0, 0}},
      {R"({"power": 4.5})", {CameraActionKind::Zoom, 4.5f, 0, 0, 0, 0}},
      {R"({"power": 4, "offset": {"y": -1.5}})", {CameraActionKind::Zoom, 4.0f, 0, -1.5f, 0, 0}},
      {R"({"kind": 0, "offset": {"x": 1, "y": 2, "z": 3}, "easeType": 6})", {CameraActionKind::Zoom, 1.0f, 1, 2, 3, 6}},
      {R"({"kind": 7, "power": null})", {static_cast<CameraActionKind>(7), 1.0f, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(CameraActionSetupData::Read(c.text), c.expected) << c.text;

  // Malformed text and wrong types are refused, and so are values that do not fit: 1e300 exceeds
  // the range of a float, and 4294967296 is 2^32, which cut to 32 bits would become 0 and pass for
  // Zoom.
  const char* refused[] = {"{", "[1, 2]", R"({"power": "big"})", R"({"offset": [1, 2, 3]})", R"({"power": 1e300})",
                           R"({"kind": 4294967296})"};
  for (const char* text : refused) {
    // One exception base covers syntax, type and range failures, so a caller needs a single catch
    // for bad set-up text.
    EXPECT_THROW((void)CameraActionSetupData::Read(text), nlohmann::json::exception) << text;
  }
  // The post-effect text is a bare address and not JSON. Surrounding spaces and the line break are
  // trimmed, and empty text stays an empty address without an error.
  EXPECT_EQ(PostEffectActionSetupData::Read("  Assets/Post/Sepia.asset\n").volumeProfileAddress,
            "Assets/Post/Sepia.asset");
  EXPECT_EQ(PostEffectActionSetupData::Read("").volumeProfileAddress, "");
}

}  // namespace
}  // namespace nerolu
