// The UI facade: the framework dialogs through the dialog provider (key-form texts,
// direct texts, results, cancellation, no provider), the loading overlay's count, the
// data layer's hooks, and the neutral answers of unbound services.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/EventParameter.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/core/util/KivException.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/fade/UIColorFade.h"
#include "framework/ui/cutscene/UICutSceneBase.h"
#include "framework/ui/cutscene/UICutSceneProvider.h"
#include "framework/ui/base/UITouchGuard.h"
#include "framework/ui/fade/UIFadeProvider.h"
#include "framework/ui/notification/UINotificationProvider.h"
#include "framework/ui/pagecommon/UIPageCommonBase.h"
#include "framework/ui/pagecommon/UIPageCommonProvider.h"
#include "framework/ui/fade/UITimeLineFadeBase.h"
#include "platform/engine/Time.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/graphic/Image.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "platform/async/CancellationToken.h"
#include "platform/di/LifetimeScope.h"
#include "tests/framework/ui/DialogTestSupport.h"
#include "tests/framework/ui/FatalErrorTestSupport.h"

namespace kiv::test {
namespace {

/// What the injection scope hands out.
struct Tide {
  // The default value lets the injection test recognise the container's instance by its content.
  std::string name = "high";
};

/// An alert that takes a Tide from the container that injects it.
class InjectedAlert : public plat::Cloneable<InjectedAlert, UIAlertDialog>, public plat::di::IInjectable {
 public:
  InjectedAlert() = default;
  // Leaves tide out of the copy, so a copied dialog starts with null and can only get a Tide
  // through Inject.
  InjectedAlert(const InjectedAlert& other) : Cloneable(other) {}
  void Inject(plat::di::IObjectResolver& resolver) override { tide = resolver.TryResolve<Tide>(); }
  std::shared_ptr<Tide> tide;
};

class KivUIFixture : public DialogProviderFixture {
 protected:
  void SetUp() override {
    DialogProviderFixture::SetUp();
    // Must come before Start, which reads the list. With the last entry gone no fatal-error dialog
    // is registered, and the tests that expect the answer 0 for it depend on that.
    provider->DialogSettingsList().pop_back();  // Alert and Confirm only
    Start();
    // The tests call KivUI's static functions; this object only keeps the services bound to them
    // for as long as it lives.
    facade = std::make_unique<KivUI>(KivUI::Services{.dialogProvider = provider});
  }
  void TearDown() override {
    // Unbinds the services before the base fixture takes the provider down.
    facade.reset();
    // The function is static and may refer to a test's local variables. Destroying the facade does
    // not clear it, so it has to be reset here.
    KivUI::DialogLocalizeMessageFunc = nullptr;
    DataUiHook::Reset();
    DialogProviderFixture::TearDown();
  }

  /// Lets the open run to its end, then presses the dialog's button.
  void Press(std::int64_t key, const char* which) {
    // A failed ASSERT in this helper returns from the helper only; the test itself runs on, and
    // its later checks may fail as a result.
    engine.StepFrames(15);
    ASSERT_TRUE(Instance(key)->gameObject().activeSelf());
    ASSERT_TRUE(ButtonOf(*Instance(key), which).Press());
  }
  [[nodiscard]] std::string Label(std::int64_t key, const char* which) const {
    const auto dialog = Instance(key);
    const std::string name = which;
    const auto text = name == "Title"         ? dialog->TitleText()
                      : name == "Description" ? dialog->DescriptionText()
                                              : nullptr;
    return text ? text->text() : "<none>";
  }

  std::unique_ptr<KivUI> facade;
};

TEST_F(KivUIFixture, KeyFormDialogsReadTheirTextsUnderTheKeyAndAnswerTheScriptedPress) {
  std::vector<std::string> keys;
  // The lookup key is the dialog's key with a suffix, as in "NetWorkError" plus "Title". The
  // recorded list therefore also fixes the order in which the texts are asked for: title, message,
  // decision, cancel.
  KivUI::DialogLocalizeMessageFunc = [&keys](const std::string& key) {
    keys.push_back(key);
    return key == "NetWorkErrorMessage" ? "Retry?<br>Code [[0]]" : "<" + key + ">";
  };
  // The message "Retry?<br>Code [[0]]" goes through two replacements: the tag becomes a line break
  // and [[0]] takes the first parameter, giving "Retry?\nCode F0002".
  auto confirm = KivUI::OpenConfirmDialogAsync("NetWorkError", "info", {}, std::vector<std::string>{"F0002"});
  Press(kConfirm, "Decision");
  // The result of a dialog is the hash of the pressed button's name, the same value the other
  // tests read as UIDialogResult::Decision.
  EXPECT_EQ(Run(confirm), Kiv::H("Decision"));
  EXPECT_EQ(keys, (std::vector<std::string>{"NetWorkErrorTitle", "NetWorkErrorMessage", "NetWorkErrorDecision",
                                            "NetWorkErrorCancel"}));
  EXPECT_EQ(Label(kConfirm, "Title"), "<NetWorkErrorTitle>");
  EXPECT_EQ(Label(kConfirm, "Description"), "Retry?\nCode F0002");

  // The data layer's hook runs the same dialog; its cancel press answers Cancel.
  ASSERT_TRUE(DataUiHook::openConfirmDialog);
  auto hooked = DataUiHook::openConfirmDialog("NetWorkError", {});
  Press(kConfirm, "Cancel");
  EXPECT_EQ(Run(hooked), UIDialogResult::Cancel);

  // The key-form alert asks for a cancel text too.
  keys.clear();
  // The key list was emptied just before, so its last entry can only come from this alert. It asks
  // for the cancel text although the test presses its decision button.
  auto alert = KivUI::OpenAlertDialogAsync("Maintenance");
  Press(kAlert, "Decision");
  EXPECT_EQ(Run(alert), UIDialogResult::Decision);
  EXPECT_EQ(keys.back(), "MaintenanceCancel");
}

TEST_F(KivUIFixture, WithoutTheTextFunctionKeyFormDialogsKeepTheirLabels) {
  // No lookup function is set, so the texts already in the template stay. The dialog still opens
  // and answers as usual.
  auto alert = KivUI::OpenAlertDialogAsync("Maintenance");
  Press(kAlert, "Decision");
  EXPECT_EQ(Run(alert), UIDialogResult::Decision);
  EXPECT_EQ(Label(kAlert, "Title"), "template");
  EXPECT_EQ(Label(kAlert, "Description"), "template");
}

TEST_F(KivUIFixture, DirectTextDialogsShowTheirTextsAsGiven) {
  // The title and button texts are shown as given, without a lookup. In the description both [[0]]
  // marks take the same parameter, so a placeholder may be repeated.
  auto alert = KivUI::OpenAlertDialogAsync("Caught", "A [[0]]!<br>Again [[0]]", "OK", "", {},
                                           std::vector<std::string>{"Zavo"});
  Press(kAlert, "Decision");
  EXPECT_EQ(Run(alert), UIDialogResult::Decision);
  EXPECT_EQ(Label(kAlert, "Title"), "Caught");
  EXPECT_EQ(Label(kAlert, "Description"), "A Zavo!\nAgain Zavo");

  auto confirm = KivUI::OpenConfirmDialogAsync("Sell?", "Sell it.", "Sell", "Keep", "");
  Press(kConfirm, "Cancel");
  EXPECT_EQ(Run(confirm), UIDialogResult::Cancel);
  EXPECT_EQ(Label(kConfirm, "Title"), "Sell?");
}

TEST_F(KivUIFixture, ACancelledWaitAnswersZeroNotCancel) {
  plat::CancellationTokenSource source;
  auto confirm = KivUI::OpenConfirmDialogAsync("Sell?", "Sell it.", "Sell", "Keep", "", source.Token());
  engine.StepFrames(15);
  // Cancelling the token answers 0, so a caller can tell an abandoned wait from a player who
  // pressed Cancel.
  source.Cancel();
  EXPECT_EQ(Run(confirm), 0);

  // Cancelled before the first creation of a non-resident dialog: 0 as well.
  provider->OnLifeTimeEnd(EventParameter(LifeTime::Page));
  plat::CancellationTokenSource early;
  // The end of the page lifetime above let go of the loaded dialog, so this call has to create it
  // anew. No frame runs before the cancel, which therefore arrives while the creation is still
  // under way.
  auto again = KivUI::OpenConfirmDialogAsync("Sell?", "", "", "", "", early.Token());
  early.Cancel();
  EXPECT_EQ(Run(again), 0);
}

TEST_F(KivUIFixture, TwoOperationsOnOneDialogShareItAndItsFirstResult) {
  auto first = KivUI::OpenConfirmDialogAsync("First", "", "", "", "");
  engine.StepFrames(15);
  // The second call finds the dialog open and gives it new texts instead of making another. The
  // first caller keeps waiting on the same instance.
  auto second = KivUI::OpenConfirmDialogAsync("Second", "", "", "", "");
  engine.StepFrames(15);
  EXPECT_EQ(Label(kConfirm, "Title"), "Second");  // rebound and reopened
  // One press completes both waits with the same result.
  ASSERT_TRUE(ButtonOf(*Instance(kConfirm), "Decision").Press());
  EXPECT_EQ(Run(first), UIDialogResult::Decision);
  EXPECT_EQ(Run(second), UIDialogResult::Decision);
  // The entries are Alert and Confirm, so the second call has added none.
  EXPECT_EQ(provider->LoadedInfoMap().size(), 2u);
}

TEST_F(KivUIFixture, AKeyWithoutARegisteredDialogAnswersZero) {
  // Nothing is registered under the fatal-error key in this fixture, so the call must end with 0
  // rather than wait for a press that cannot come.
  auto fatal = KivUI::OpenFatalErrorDialogAsync("FatalError", "Broken", "OK", "trace");
  EXPECT_EQ(Run(fatal), 0);
}

// The log tells what the player sees: a dialog's opening and its close with the result's
// name, and a dialog that cannot be shown (none registered under its key) with what it
// was asked.
TEST_F(KivUIFixture, TheLogTellsEachDialogShownAndClosedAndEachOneThatCannotBeShown) {
  // Has to exist before the first dialog opens, or that dialog's lines would be missing.
  plat::MemoryLogSink log;
  const auto lines = [&log](plat::LogType type, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& m : log.OfType(type)) {
      // Searching backwards from position 0 can only match at the start of the line, so this is a
      // prefix test.
      if (m.condition.rfind(prefix, 0) != 0) continue;
      // The frame numbers vary with the steps; the rest is the line.
      const auto at = m.condition.find(" at frame ");
      out.push_back(at == std::string::npos ? m.condition : m.condition.substr(0, at));
    }
    return out;
  };
  auto confirm = KivUI::OpenConfirmDialogAsync("NetWorkError");
  Press(kConfirm, "Cancel");
  EXPECT_EQ(Run(confirm), UIDialogResult::Cancel);
  auto alert = KivUI::OpenAlertDialogAsync("T", "D", "OK", "");
  Press(kAlert, "Decision");
  EXPECT_EQ(Run(alert), UIDialogResult::Decision);
  // Openings and closings are logged as ordinary messages, failures as warnings. The list is
  // compared whole and in order, so an extra or repeated line fails too.
  EXPECT_EQ(lines(plat::LogType::Log, "dialog "),
            (std::vector<std::string>{"dialog Confirm opened", "dialog Confirm closed with Cancel", "dialog Alert opened",
                                      "dialog Alert closed with Decision"}));

  // The two forms are described differently in the log: the key form names the dialog and then the
  // key, the direct form gives the title in quotes followed by the description.
  auto fatal = KivUI::OpenFatalErrorDialogAsync("FatalError");
  EXPECT_EQ(Run(fatal), 0);
  auto direct = KivUI::OpenFatalErrorDialogAsync("Stopped", "The game stopped.", "OK", "");
  EXPECT_EQ(Run(direct), 0);
  EXPECT_EQ(lines(plat::LogType::Warning, "dialog "),
            (std::vector<std::string>{
                "dialog FatalError FatalError cannot be shown: no such dialog is registered; answered 0",
                "dialog FatalError \"Stopped\": The game stopped. cannot be shown: no such dialog is registered; answered 0"}));
}

TEST_F(KivUIFixture, UnboundServicesGiveNeutralAnswersAndDisposeClearsTheHooks) {
  KivUI::DialogLocalizeMessageFunc = [](const std::string& key) { return key; };
  // Destroying the facade unbinds its services and clears the data layer's hooks, but leaves the
  // text function alone.
  facade.reset();
  EXPECT_FALSE(DataUiHook::openLoading);
  EXPECT_FALSE(DataUiHook::closeLoading);
  EXPECT_FALSE(DataUiHook::openConfirmDialog);
  EXPECT_TRUE(KivUI::DialogLocalizeMessageFunc);  // stays set

  // Covers the key form and the direct form of the three dialogs. Without a provider the answer is
  // 0 and already there when the call returns, so no frames are run.
  std::vector<plat::Task<std::int64_t>> dialogs;
  dialogs.push_back(KivUI::OpenAlertDialogAsync("Alert"));
  dialogs.push_back(KivUI::OpenConfirmDialogAsync("NetWorkError"));
  dialogs.push_back(KivUI::OpenFatalErrorDialogAsync("FatalError"));
  dialogs.push_back(KivUI::OpenAlertDialogAsync("T", "D", "OK", ""));
  dialogs.push_back(KivUI::OpenConfirmDialogAsync("T", "D", "Y", "N", ""));
  dialogs.push_back(KivUI::OpenFatalErrorDialogAsync("T", "D", "OK", ""));
  for (auto& task : dialogs) {
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 0);
  }
  // These calls report no result, so the neutral answer is a task that has completed without an
  // error. A caller awaiting a fade or a cutscene then simply goes on.
  std::vector<plat::Task<>> others;
  others.push_back(KivUI::OpenSplashAsync({}));
  others.push_back(KivUI::ColorFadeInAsync({1, 1, 1, 1}, 0, 1, nullptr, {}));
  others.push_back(KivUI::ColorFadeOutAsync({0, 0, 0, 1}, 0, 1, nullptr, {}));
  others.push_back(KivUI::FadeInAsync(Kiv::H("Color"), {}, 0, 1, nullptr, {}));
  others.push_back(KivUI::FadeOutAsync(Kiv::H("Color"), {}, 0, 1, nullptr, {}));
  others.push_back(KivUI::FadeInAllAsync({}, 0, 1, nullptr, {}));
  others.push_back(KivUI::PlayCutSceneAsync(Kiv::H("Intro"), {}));
  for (auto& task : others) EXPECT_TRUE(task.IsCompletedSuccessfully());
  // Calls without a return value must do nothing here, and the queries after them must still
  // answer false.
  KivUI::OpenLoading();
  KivUI::CloseLoading(true);
  KivUI::ColorFadeInForce({1, 1, 1, 1});
  KivUI::FadeOutForce(Kiv::H("Color"));
  EXPECT_FALSE(KivUI::IsOpenLoading());
  EXPECT_FALSE(KivUI::IsPlayingCutScene());
  EXPECT_EQ(KivUI::DialogProvider(), nullptr);

  const glm::vec2 point = KivUI::ConvertWorldPositionToScreenPoint(nullptr, {3.0f, 4.0f, 9.0f});
  EXPECT_EQ(point, glm::vec2(3.0f, 4.0f));  // the depth is dropped
}

TEST_F(KivUIFixture, AWorldPositionBecomesALocalPointOfTheCanvasRectangle) {
  auto canvas = plat::GameObject::CreateUI("Canvas");
  canvas->transform().set_position({100.0f, 50.0f, 0.0f});
  const auto rect = canvas->GetComponent<plat::RectTransform>();
  // Starts from a value that differs from the expected one, so a call that reports success without
  // writing the point is caught.
  glm::vec2 local{-1.0f, -1.0f};
  EXPECT_TRUE(KivUI::ConvertWorldPositionToUIPosition(local, nullptr, {130.0f, 40.0f, 7.0f}, nullptr, *rect, nullptr));
  // The point is relative to the canvas position: 130 - 100 = 30 and 40 - 50 = -10. The depth of 7
  // plays no part.
  EXPECT_EQ(local, glm::vec2(30.0f, -10.0f));
}

/// The facade over a loading provider whose overlay "Loading" sits on the dialog layer.
class KivUILoadingFixture : public LoadingOverlayFixture<KivUIFixture> {
 protected:
  void SetUp() override {
    KivUIFixture::SetUp();
    StartLoadingOverlay();
    // The new facade is constructed before the assignment destroys the one from the base SetUp.
    // The old one's disposal must therefore not clear the new one's bindings; the steps that go
    // through the hooks rely on this.
    facade = std::make_unique<KivUI>(KivUI::Services{.loadingProvider = loading, .dialogProvider = provider});
  }
  void TearDown() override {
    // Only this fixture's setup registers the loading component, so it is removed here before the
    // base takes down the rest.
    plat::ComponentRegistry::Unregister("UILoading");
    KivUIFixture::TearDown();
  }
};

TEST_F(KivUILoadingFixture, TheOverlayCountsOpensAndClosesThroughTheFacadeAndTheDataLayersHooks) {
  enum class Op { Open, Close, CloseForce, Disable, Enable, HookOpen, HookClose };
  struct Step {
    Op op;
    // The counter and the visibility expected after the step, not before it.
    int count;
    bool shown;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // The cases share one provider and its counter is not reset between them, so a new case must end
  // at 0 with loading enabled. The second case shows that the count may go negative: the forced
  // close sets 3 to 0, the late close makes it -1, and the next open brings it to 0 yet shows the
  // overlay. While loading is disabled, opens are not counted but closes still are.
  const Case cases[] = {
      {"nested", {{Op::Open, 1, true}, {Op::Open, 2, true}, {Op::Close, 1, true}, {Op::Close, 0, false}}},
      {"forced close then a late close",
       {{Op::Open, 1, true}, {Op::Open, 2, true}, {Op::Open, 3, true}, {Op::CloseForce, 0, false},
        {Op::Close, -1, false}, {Op::Open, 0, true}, {Op::CloseForce, 0, false}}},
      {"disabled opens do not count",
       {{Op::Disable, 0, false}, {Op::Open, 0, false}, {Op::Close, -1, false}, {Op::Enable, -1, false},
        {Op::Open, 0, true}, {Op::CloseForce, 0, false}}},
      {"hooks", {{Op::HookOpen, 1, true}, {Op::Open, 2, true}, {Op::HookClose, 1, true}, {Op::Close, 0, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int index = 0;
    for (const Step& step : c.steps) {
      // Adds the step's index to the case name in a failure message, since the same operation
      // occurs several times in a case.
      SCOPED_TRACE(index++);
      switch (step.op) {
        case Op::Open: KivUI::OpenLoading(); break;
        case Op::Close: KivUI::CloseLoading(); break;
        case Op::CloseForce: KivUI::CloseLoading(true); break;
        case Op::Disable: KivUI::DisableLoading(); break;
        case Op::Enable: KivUI::EnableLoading(); break;
        case Op::HookOpen: DataUiHook::openLoading(); break;
        // The hook takes the force flag explicitly; false makes this an ordinary counted close.
        case Op::HookClose: DataUiHook::closeLoading(false); break;
      }
      // The count is read from the provider and the visibility through the facade, so the two are
      // checked separately.
      EXPECT_EQ(loading->OpenCounter(), step.count);
      EXPECT_EQ(KivUI::IsOpenLoading(), step.shown);
    }
  }
}


TEST_F(KivUIFixture, DialogsMadeAfterTheScopeIsHandedOverAreInjectedFromIt) {
  // The reader passes the template's fields to the base dialog only; tide is left for the
  // container to fill.
  plat::ComponentRegistry::Register<InjectedAlert>("InjectedAlert", [](InjectedAlert& d, const nlohmann::json& j) {
    UIDialogBase::ReadTemplateFields(d, j);
  });
  Put("UI/Injected.prefab", DialogTemplate("Injected", "InjectedAlert"));
  auto registration = provider->CreateAsync("UI/Injected.prefab", "Injected", true, {});
  Run(registration);
  const std::int64_t injected = Kiv::H("Injected");
  // Made before a scope is handed over, so nothing injects it. This is the comparison for the
  // second dialog.
  auto before = provider->GetAsync<InjectedAlert>(injected, {});
  const auto plain = Run(before);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->tide, nullptr);

  // Registers one ready-made Tide, the only thing the dialog asks the container for.
  auto scope = plat::di::LifetimeScope::Create("Scope", nullptr, [](plat::di::ContainerBuilder& builder) {
    builder.RegisterInstance(std::make_shared<Tide>());
  });
  KivUI::SetLifeTimeScope(scope);
  // Ending the page lifetime drops the dialog made above. Without it the next request would find
  // that dialog again, still without a Tide, because a scope only affects dialogs made after it
  // was set.
  KivEvent::Publish(LifeTime::Page, LifeTime::EventAtt);
  auto after = provider->GetAsync<InjectedAlert>(injected, {});
  const auto dialog = Run(after);
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->tide, nullptr);
  EXPECT_EQ(dialog->tide->name, "high");
  plat::ComponentRegistry::Unregister("InjectedAlert");
}

/// A fade that records when each of its fade-ins starts, by frame.
class LoggingFade : public plat::Cloneable<LoggingFade, UITimeLineFadeBase> {
 public:
  LoggingFade() = default;
  LoggingFade(const LoggingFade& other) = default;
  // The hook runs as the fade-in starts, so the logged frame is the start and not the end. The
  // parameters are copied here to keep what the fade held at that moment.
  plat::Task<> OnFadeInAsync(float, float, std::function<void()>, plat::CancellationToken) override {
    if (log) log->push_back(gameObject().name() + " in at " + std::to_string(plat::Time::frameCount()));
    parameters = FadeParameter;
    return plat::Task<>::CompletedTask();
  }
  // Not owned: it points at the fixture's list, which the three logging fades share so that their
  // order can be compared. It is null until SetUp sets it, hence the check in the hook.
  std::vector<std::string>* log = nullptr;
  std::vector<std::string> parameters;
};

/// The facade over a fade provider with the colour fade and three logging fades, and
/// an empty notification provider.
class KivUIProvidersFixture : public ProviderFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    plat::ComponentRegistry::Register<UIColorFade>("UIColorFade", UIColorFade::ReadTemplateFields);
    plat::ComponentRegistry::Register<LoggingFade>("LoggingFade", [](LoggingFade& f, const nlohmann::json& j) {
      UITimeLineFadeBase::ReadTemplateFields(f, j);
    });
    // The reader ignores the template's data and gives each director a timeline of 0.3 s, the
    // length that the timing checks below assume.
    plat::ComponentRegistry::Register<plat::PlayableDirector>(
        "PlayableDirector", [](plat::PlayableDirector& director, const nlohmann::json&) {
          director.playOnAwake = false;
          auto timeline = std::make_shared<plat::TimelineAsset>();
          timeline->fixedDuration = 0.3;
          director.set_playableAsset(timeline);
        });
    plat::ComponentRegistry::Register<plat::Image>("Image");
    auto fadeTemplate = [](const char* name, const char* type) {
      return nlohmann::json{
          {"name", name},
          {"rect", true},
          {"components", {{{"$type", type}, {"timeLineDirector", "Director"}, {"image", "Cover"}}}},
          {"children",
           {{{"name", "Director"}, {"components", {{{"$type", "PlayableDirector"}}}}},
            {{"name", "Cover"}, {"rect", true}, {"components", {{{"$type", "Image"}}}}}}}};
    };
    Put("UI/Color.prefab", fadeTemplate("ColorFade", "UIColorFade"));
    nlohmann::json entries = {{{"name", "Color"}, {"fadeAssetRef", "UI/Color.prefab"}, {"isFrameworkUI", true}}};
    for (const char* name : {"Cloud", "Rain", "Sun"}) {
      Put(std::string("UI/") + name + ".prefab", fadeTemplate(name, "LoggingFade"));
      // The logging fades are marked as framework fades, so they exist once the provider has
      // started.
      entries.push_back({{"name", name}, {"fadeAssetRef", std::string("UI/") + name + ".prefab"}, {"isFrameworkUI", true}});
    }
    Put("Settings/Fade.json", nlohmann::json{{"fadeSettingsDataList", entries}});

    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<UILayer>();
    layer->uiLayerList().push_back(
        {plat::GameObject::CreateUI("Fade", layerObject.get())->GetComponent<plat::RectTransform>()});
    StartServices(layer);
    fades = plat::GameObject::Create("UIFadeProvider")->AddComponent<UIFadeProvider>();
    fades->FadeSettingsList().emplace_back("Settings/Fade.json");
    fades->SetUILayerName("Fade");
    fades->SetUILayer(layer);
    StartServices(fades);
    // Can only happen after the provider has started, because the pointer has to be set on the
    // created fades and not on their templates.
    for (const char* name : {"Cloud", "Rain", "Sun"}) Logging(name)->log = &log;
    // No banner is set up for this provider, which is what the notification test needs in order to
    // see its errors.
    notifications = plat::GameObject::Create("UINotificationProvider")->AddComponent<UINotificationProvider>();
    facade = std::make_unique<KivUI>(KivUI::Services{.fadeProvider = fades, .notificationProvider = notifications});
  }
  void TearDown() override {
    // The facade goes first, so that it no longer refers to the services while the base fixture
    // takes them down.
    facade.reset();
    for (const char* name : {"UIColorFade", "LoggingFade", "PlayableDirector", "Image"}) {
      plat::ComponentRegistry::Unregister(name);
    }
    ProviderFixture::TearDown();
  }
  [[nodiscard]] std::shared_ptr<LoggingFade> Logging(const char* name) const {
    return std::dynamic_pointer_cast<LoggingFade>(fades->Get(Kiv::H(name)));
  }

  std::shared_ptr<UILayer> layer;
  std::shared_ptr<UIFadeProvider> fades;
  std::shared_ptr<UINotificationProvider> notifications;
  std::unique_ptr<KivUI> facade;
  std::vector<std::string> log;
};

TEST_F(KivUIProvidersFixture, TheColourFadeTakesTheColourButKeepsItsAlpha) {
  const auto color = std::dynamic_pointer_cast<UIColorFade>(fades->Get(KivUI::ColorFadeNameHash));
  ASSERT_NE(color, nullptr);
  ASSERT_NE(color->image(), nullptr);
  // Makes sure the alpha starts at 1. The calls below pass 0.2 and 0.0, so a changed alpha could
  // not go unnoticed.
  ASSERT_EQ(color->image()->color().a, 1.0f);
  auto out = KivUI::ColorFadeOutAsync({0.1f, 0.2f, 0.3f, 0.2f}, 0.0f, 1.0f, nullptr, {});
  Run(out);
  EXPECT_EQ(color->image()->color(), plat::Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_FALSE(color->IsFadeIn());  // covering the screen

  // The forced form also sets the colour first and then jumps to the end, where the fade is
  // uncovered and its object inactive.
  KivUI::ColorFadeInForce({0.5f, 0.5f, 0.5f, 0.0f});
  EXPECT_EQ(color->image()->color(), plat::Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_TRUE(color->IsFadeIn());
  EXPECT_FALSE(color->gameObject().activeSelf());
}

TEST_F(KivUIProvidersFixture, FadeInAllUncoversTheCoveringFadesOneAfterAnother) {
  // Only Cloud and Sun cover the screen. Rain stays uncovered, as the one that FadeInAll has to
  // leave alone.
  KivUI::FadeOutForce(Kiv::H("Cloud"));
  KivUI::FadeOutForce(Kiv::H("Sun"));
  ASSERT_FALSE(Logging("Cloud")->IsFadeIn());
  ASSERT_TRUE(Logging("Rain")->IsFadeIn());
  int callbacks = 0;
  auto all = KivUI::FadeInAllAsync({"tip"}, 0.0f, 1.0f, [&] { ++callbacks; }, {});
  Run(all);
  ASSERT_EQ(log.size(), 2u);  // the uncovered fade is not touched
  // Reads the number after the last space, so "Cloud in at 12" gives 12.
  const auto frameOf = [](const std::string& line) { return std::stoll(line.substr(line.rfind(' ') + 1)); };
  // Fades started together would log the same frame; a gap of at least 3 shows that the second
  // waited for the first.
  EXPECT_GE(frameOf(log[1]) - frameOf(log[0]), 3);  // the second starts once the first (0.3 s) has ended
  EXPECT_TRUE(Logging("Cloud")->IsFadeIn());
  EXPECT_TRUE(Logging("Sun")->IsFadeIn());
  EXPECT_EQ(Logging("Sun")->parameters, std::vector<std::string>{"tip"});
  EXPECT_TRUE(Logging("Rain")->parameters.empty());
  // The callback belongs to the single fades and not to the operation as a whole, so two covering
  // fades run it twice.
  EXPECT_EQ(callbacks, 2);  // each covering fade ran the callback at its end
}

TEST_F(KivUIProvidersFixture, ACancelledNamedFadeEndsQuietly) {
  plat::CancellationTokenSource source;
  auto out = KivUI::FadeOutAsync(Kiv::H("Rain"), {"a"}, 0.0f, 1.0f, nullptr, source.Token());
  // One frame lets the 0.3 s fade get under way, so the cancellation meets it in the middle.
  engine.StepFrame();
  source.Cancel();
  // The fade itself ends with an OperationCanceledException when its token is cancelled. The
  // facade keeps that from the caller, and Run would throw here if it did not.
  Run(out);  // completes without the cancellation
  EXPECT_TRUE(out.IsCompletedSuccessfully());
  // An unknown name is not an error for the facade: the task is complete on return.
  auto unknown = KivUI::FadeInAsync(Kiv::H("Nope"), {}, 0.0f, 1.0f, nullptr, {});
  EXPECT_TRUE(unknown.IsCompletedSuccessfully());
}

TEST_F(KivUIProvidersFixture, AMissingNotificationBannerFailsTheAwaitedFormsOnly) {
  auto open = KivUI::OpenNotificationAsync("Caught!", {});
  EXPECT_THROW(Run(open), KivException);
  auto close = KivUI::CloseNotificationAsync({});
  EXPECT_THROW(Run(close), KivException);
  // This form returns nothing to await, so its failure cannot reach the caller. It still reports
  // its error code, which is the third entry in the list below.
  EXPECT_NO_THROW(KivUI::DisplayNotification("Caught!"));
  engine.StepFrame();
  // The codes come in call order: F0020 for the awaited open, F0024 for the close, and F0020 again
  // for the display call.
  EXPECT_EQ(errorCodes, (std::vector<std::string>{"F0020", "F0024", "F0020"}));
}

TEST_F(KivUIProvidersFixture, PlayingACutSceneWaitsForItsEndAndEndsIt) {
  plat::ComponentRegistry::Register<UITimeLineCutScene>("UITimeLineCutScene", UITimeLineCutScene::ReadTemplateFields);
  Put("CutScene/Movie.prefab",
      nlohmann::json{{"name", "Movie"},
                     {"rect", true},
                     {"components",
                      {{{"$type", "UITimeLineCutScene"}, {"timeLineDirector", "Director"}, {"isBaseUpdateEnable", true}}}},
                     {"children", {{{"name", "Director"}, {"components", {{{"$type", "PlayableDirector"}}}}}}}});
  Put("Settings/CutScene.json",
      nlohmann::json{{"cutSceneSettingsDataList",
                      {{{"name", "Movie"}, {"cutSceneAssetRef", "CutScene/Movie.prefab"}, {"isResident", true}}}}});
  layer->uiLayerList().clear();
  auto cutSceneLayer = plat::GameObject::CreateUI("CutScene", &layer->gameObject());
  auto guardObject = plat::GameObject::CreateUI("ClickGuard", &layer->gameObject());
  auto guard = guardObject->AddComponent<UITouchGuard>();
  // Starts inactive, so finding it active during playback shows that playing the cutscene switched
  // it on.
  guardObject->SetActive(false);
  // The cutscene provider gets a layer service of its own, whose single layer bears the name given
  // to SetCutSceneUILayerName. It has to be started before the provider that uses it.
  auto cutSceneLayerService = plat::GameObject::CreateUI("CutSceneLayers")->AddComponent<UILayer>();
  cutSceneLayerService->uiLayerList().push_back({cutSceneLayer->GetComponent<plat::RectTransform>()});
  StartServices(cutSceneLayerService);
  auto cutScenes = plat::GameObject::Create("UICutSceneProvider")->AddComponent<UICutSceneProvider>();
  cutScenes->CutSceneSettingsList().emplace_back("Settings/CutScene.json");
  cutScenes->SetCutSceneUILayerName("CutScene");
  cutScenes->SetClickGuardBack(guard);
  cutScenes->SetUILayer(cutSceneLayerService);
  StartServices(cutScenes);
  // Replaces the facade from SetUp; from here on only the cutscene provider is bound.
  facade = std::make_unique<KivUI>(KivUI::Services{.cutSceneProvider = cutScenes});

  // Loads the cutscene ahead of playing so that the test holds the instance it closes later.
  // Loading alone does not count as playing.
  auto get = cutScenes->GetAsync<UITimeLineCutScene>(Kiv::H("Movie"), {});
  const auto movie = Run(get);
  ASSERT_NE(movie, nullptr);
  EXPECT_FALSE(KivUI::IsPlayingCutScene());  // loaded, inactive
  auto play = KivUI::PlayCutSceneAsync(Kiv::H("Movie"), {});
  // The director's timeline lasts 0.3 s, yet its end does not complete the play call. Only Close
  // on the cutscene does, and until then the click guard stays up.
  engine.StepFrames(20);  // the timeline has run out; the presentation is not over yet
  EXPECT_FALSE(play.IsCompleted());
  EXPECT_TRUE(KivUI::IsPlayingCutScene());
  EXPECT_TRUE(guardObject->activeSelf());
  movie->Close(&movie->gameObject());
  Run(play);
  EXPECT_FALSE(KivUI::IsPlayingCutScene());  // ended, not kept
  // The guard must go down with the cutscene, or it would go on covering the screen.
  EXPECT_FALSE(guardObject->activeSelf());
  plat::ComponentRegistry::Unregister("UITimeLineCutScene");
}

TEST_F(KivUIProvidersFixture, PageCommonAreasAreReachedTypedOpenedClosedAndDeleted) {
  plat::ComponentRegistry::Register<UIPageCommonBase>("UIPageCommonBase", [](UIPageCommonBase& ui, const nlohmann::json& j) {
    UIBase::ReadTemplateFields(ui, j);
  });
  Put("UI/Header.prefab", nlohmann::json{{"name", "Header"}, {"rect", true}, {"components", {{{"$type", "UIPageCommonBase"}}}}});
  Put("Settings/PageCommon.json",
      nlohmann::json{{"pageCommonSettingsDataList", {{{"name", "Header"}, {"pageCommonAssetRef", "UI/Header.prefab"}}}}});
  auto pageCommon = plat::GameObject::Create("UIPageCommonProvider")->AddComponent<UIPageCommonProvider>();
  pageCommon->PageCommonSettingsList().emplace_back("Settings/PageCommon.json");
  // Reuses the fixture's only layer, which is named "Fade"; a page common area needs a layer but
  // not one of a particular name.
  pageCommon->SetPageCommonUILayerName("Fade");
  pageCommon->SetUILayer(layer);
  StartServices(pageCommon);

  // With no provider bound the typed request answers null instead of failing.
  auto unbound = KivUI::GetPageCommonAsync<UIPageCommonBase>("Header", {});
  EXPECT_EQ(Run(unbound), nullptr);  // no provider bound yet
  facade = std::make_unique<KivUI>(KivUI::Services{.pageCommonProvider = pageCommon});

  auto open = KivUI::OpenPageCommonAsync<UIPageCommonBase>(Kiv::H("Header"), {});
  const auto header = Run(open);
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->gameObject().activeSelf());
  auto close = KivUI::ClosePageCommonAsync<UIPageCommonBase>(Kiv::H("Header"), {});
  // Closing hands back the same instance and only deactivates it, so the area stays loaded for the
  // requests that follow.
  EXPECT_EQ(Run(close), header);
  EXPECT_FALSE(header->gameObject().activeSelf());
  // A loaded area requested as another type throws, unlike a missing provider, which answers null.
  // The two cases have to be handled differently.
  auto wrongType = KivUI::GetPageCommonAsync<LoggingFade>("Header", {});
  EXPECT_THROW(Run(wrongType), std::bad_cast);

  // Deletes by plain name, while the map checked below is keyed by that name's hash. Both the
  // disposal of the area and the removal of its entry are checked.
  KivUI::DeletePageCommon("Header");
  EXPECT_TRUE(header->IsDisposed());
  EXPECT_FALSE(pageCommon->LoadedInfoMap().contains(Kiv::H("Header")));
  plat::ComponentRegistry::Unregister("UIPageCommonBase");
}

}  // namespace
}  // namespace kiv::test
