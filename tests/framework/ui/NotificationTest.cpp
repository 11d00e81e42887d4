// Notification banners: creation from settings, opening with a text (and what a second
// open during an opening does), closing, the opening mark after a cancelled open,
// lookups and their errors, a missing layer, deletion and disposal.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/KivException.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/notification/UINotificationBase.h"
#include "framework/ui/notification/UINotificationProvider.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/CancellationToken.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/text/Text.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace kiv::test {
namespace {

// Checks a notification provider against banners built from JSON templates and a JSON settings
// list. The fixture registers a reader for each component type the templates name, starts a layer
// service and configures the provider without starting it. A test then calls the provider, often
// looks at the banner at once, and runs the returned task before looking again. The state that
// links one open to the next is the opening mark: while it is set, another open closes the banner
// instead of showing its text. Coded errors are compared through errorCodes, in the order they
// occurred.
constexpr std::int64_t kNotification = Kiv::H("Notification");
constexpr std::int64_t kGame = Kiv::H("GameBanner");
// Length of both the open and the close clip. An opening outlasts the single frame step with which
// two tests catch it half-way.
constexpr float kClipSeconds = 0.3f;

/// A game banner that sets its label when it is initialised.
class GameBanner : public plat::Cloneable<GameBanner, UINotificationBase> {
 public:
  GameBanner() = default;
  // A copy takes over the count as it stands, so it starts at 0 only if its source was never
  // initialised.
  GameBanner(const GameBanner& other) = default;
  // Hands back a finished task, so this step adds no waiting of its own to the creation of a
  // banner.
  plat::Task<> InitializeNotificationAsync(plat::CancellationToken) override {
    ++initializeCount;
    return plat::Task<>::CompletedTask();
  }
  int initializeCount = 0;
};

// Builds the object tree: a root with the banner component and its clips, and one child that
// carries the text. The component's text field holds the name of that child, so the two have to be
// renamed together.
nlohmann::json BannerTemplate(const char* name, const char* type, bool withIdle) {
  nlohmann::json states = {{{"name", "OpenUI"}, {"length", kClipSeconds}}, {{"name", "CloseUI"}, {"length", kClipSeconds}}};
  // The three pairs form one JSON object, appended as a further state. This is the only clip
  // marked as looping.
  if (withIdle) states.push_back({{"name", "IdleUI"}, {"length", 1.0}, {"loop", true}});
  return {{"name", name},
          {"rect", true},
          {"components",
           {{{"$type", type}, {"text", "Label"}, {"simpleAnimation", ""}}, {{"$type", "ClipAnimation"}, {"states", states}}}},
          {"children", {{{"name", "Label"}, {"rect", true}, {"components", {{{"$type", "Text"}, {"text", "template"}}}}}}}};
}

class NotificationFixture : public ProviderFixture {
 protected:
  // Leaves the provider configured but not started, so no banner exists until a test calls
  // Start().
  void SetUp() override {
    ProviderFixture::SetUp();
    // The string has to equal the $type value used in the templates, since that is how a template
    // asks for this component.
    plat::ComponentRegistry::Register<UINotification>("UINotification", [](UINotification& ui, const nlohmann::json& j) {
      UINotificationBase::ReadTemplateFields(ui, j);
    });
    plat::ComponentRegistry::Register<GameBanner>("GameBanner", [](GameBanner& ui, const nlohmann::json& j) {
      UINotificationBase::ReadTemplateFields(ui, j);
    });
    // A template without a text field gives an empty label. Here the label begins as "template",
    // so a test that reads its own message knows the open wrote it.
    plat::ComponentRegistry::Register<plat::Text>("Text", [](plat::Text& text, const nlohmann::json& j) {
      text.set_text(j.value("text", ""));
    });
    plat::ComponentRegistry::Register<plat::ClipAnimation>("ClipAnimation", [](plat::ClipAnimation& a, const nlohmann::json& j) {
      // A missing state list, name or length throws through at(), while a missing loop means the
      // clip plays once. OpenUI and CloseUI therefore run out by themselves and IdleUI repeats.
      for (const auto& s : j.at("states"))
        a.AddState(s.at("name").get<std::string>(), s.at("length").get<float>(),
                   s.value("loop", false) ? plat::ClipWrapMode::Loop : plat::ClipWrapMode::Once);
    });
    Put("UI/Notification.prefab", BannerTemplate("NotificationBanner", "UINotification", true));
    Put("UI/GameBanner.prefab", BannerTemplate("GameBanner", "GameBanner", false));
    // Only the first entry carries isFrameworkUI. Starting the provider creates that one; the game
    // entry waits for LoadSettingsUIAsync(false).
    Put("Settings/Notification.json",
        nlohmann::json{{"notificationSettingsDataList",
                        {{{"name", "Notification"}, {"notificationAssetRef", "UI/Notification.prefab"}, {"isFrameworkUI", true}},
                         {{"name", "GameBanner"}, {"notificationAssetRef", "UI/GameBanner.prefab"}}}}});

    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<UILayer>();
    // The name Notice has to match the one given to SetUILayerName below and the hash the first
    // test looks up.
    layer->uiLayerList().push_back(
        {plat::GameObject::CreateUI("Notice", layerObject.get())->GetComponent<plat::RectTransform>()});
    StartServices(layer);

    provider = plat::GameObject::Create("UINotificationProvider")->AddComponent<UINotificationProvider>();
    provider->NotificationSettingsList().emplace_back("Settings/Notification.json");
    provider->SetUILayerName("Notice");
    provider->SetUILayer(layer);
  }

  void Start() { StartServices(provider); }
  // Null before Start() and after Dispose(), because a lookup by name creates nothing.
  [[nodiscard]] std::shared_ptr<UINotificationBase> Banner() const { return provider->Get(kNotification); }
  // Dereferences the player without a check, so the banner must come from a template that has a
  // ClipAnimation.
  [[nodiscard]] static plat::ClipAnimation& Animation(const UINotificationBase& banner) {
    return *banner.AnimationPlayer();
  }
  [[nodiscard]] static std::string Label(const UINotificationBase& banner) { return banner.Text()->text(); }
  [[nodiscard]] static bool Active(const UINotificationBase& banner) { return banner.gameObject().activeSelf(); }

  std::shared_ptr<UILayer> layer;
  std::shared_ptr<UINotificationProvider> provider;
};

TEST_F(NotificationFixture, StartCreatesTheFrameworkBannersInactiveOnTheLayerAndTheGameAddsItsOwn) {
  Start();
  const auto banner = Banner();
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(Active(*banner));
  EXPECT_EQ(banner->gameObject().transform().parent(), layer->GetLayer(Kiv::H("Notice")).get());
  EXPECT_EQ(Animation(*banner).currentState(), nullptr);  // no close animation at creation
  // The game entry is already known from the settings but has no instance: the banner lookup gives
  // null while the settings lookup succeeds.
  EXPECT_EQ(provider->Get(kGame), nullptr);
  ASSERT_NE(provider->GetNotificationSettingsData(kGame), nullptr);
  EXPECT_EQ(provider->GetNotificationSettingsData(kGame)->notificationAssetRef.AssetGUID(), "UI/GameBanner.prefab");
  EXPECT_EQ(provider->GetNotificationSettingsData(Kiv::H("Nope")), nullptr);

  // Passing false selects the entries without the framework mark, so the framework banner that is
  // already registered does not collide.
  auto game = provider->LoadSettingsUIAsync(false, {});
  Run(game);
  const auto gameBanner = std::dynamic_pointer_cast<GameBanner>(provider->Get(kGame));
  ASSERT_NE(gameBanner, nullptr);
  EXPECT_EQ(gameBanner->initializeCount, 1);
  EXPECT_FALSE(Active(*gameBanner));

  // The names are not checked before loading: a second registration fails, the first stays.
  auto again = provider->LoadSettingsUIAsync(false, {});
  // The duplicate surfaces as a standard exception without an error code, which is why errorCodes
  // is still empty at the end.
  EXPECT_THROW(Run(again), std::invalid_argument);
  EXPECT_EQ(provider->Get(kGame), gameBanner);
  EXPECT_TRUE(errorCodes.empty());
}

TEST_F(NotificationFixture, AnOpenShowsTheTextPlaysTheOpenAndStaysShown) {
  Start();
  const auto banner = Banner();
  // The task has not been run yet when the next checks are made. They show that activation, the
  // text and the start of OpenUI all happen inside the call, before a frame is stepped.
  auto open = provider->OpenAsync(kNotification, "Name saved", {});
  EXPECT_TRUE(Active(*banner));
  EXPECT_EQ(Label(*banner), "Name saved");
  EXPECT_TRUE(banner->IsPlayOpenAnimation());
  EXPECT_TRUE(Animation(*banner).IsPlaying("OpenUI"));
  Run(open);
  // The mark covers the open clip only. Once that clip is over, the banner goes on to its idle
  // loop with the mark cleared.
  EXPECT_FALSE(banner->IsPlayOpenAnimation());
  EXPECT_TRUE(Animation(*banner).IsPlaying("IdleUI"));
  engine.FastForward(5.0);
  EXPECT_TRUE(Active(*banner));  // never hidden on a timer

  // A later open replaces the text and plays the open again from its start.
  auto second = provider->OpenAsync(kNotification, "ID copied", {});
  EXPECT_EQ(Label(*banner), "ID copied");
  EXPECT_TRUE(Animation(*banner).IsPlaying("OpenUI"));
  // The first opening has already played this clip to its end, so a time of 0 proves a rewind and
  // not just a clip that is current again.
  EXPECT_FLOAT_EQ(Animation(*banner).GetState("OpenUI")->time(), 0.0f);
  Run(second);
  EXPECT_TRUE(Active(*banner));
}

TEST_F(NotificationFixture, ASecondOpenDuringTheOpeningClosesTheBannerAndDropsItsText) {
  Start();
  const auto banner = Banner();
  auto first = provider->OpenAsync(kNotification, "first", {});
  // One frame puts the second call in the middle of the first opening, with the mark still set.
  engine.StepFrame();
  auto second = provider->OpenAsync(kNotification, "second", {});
  EXPECT_TRUE(Animation(*banner).IsPlaying("CloseUI"));
  // This task is a closing one: finishing it clears the mark, and the label still reads "first"
  // because the new text was never written.
  Run(second);
  EXPECT_EQ(Label(*banner), "first");
  EXPECT_FALSE(banner->IsPlayOpenAnimation());
  // The interrupted open also ends without an exception and does not touch the label.
  Run(first);
  EXPECT_EQ(Label(*banner), "first");

  // The mark is clear: the next open shows its text.
  auto third = provider->OpenAsync(kNotification, "third", {});
  Run(third);
  EXPECT_EQ(Label(*banner), "third");
  EXPECT_TRUE(Active(*banner));
}

TEST_F(NotificationFixture, ACancelledOpenDoesNotSwallowTheNextMessage) {
  Start();
  const auto banner = Banner();
  plat::CancellationTokenSource cts;
  auto open = provider->OpenAsync(kNotification, "selling", cts.Token());
  engine.StepFrame();
  cts.Cancel();
  // The waiting open needs a frame after the cancel to see the token and end.
  engine.StepFrame();
  ASSERT_TRUE(open.IsCompleted());
  EXPECT_THROW(open.Result(), plat::OperationCanceledException);
  // A mark left set would send the next open down the closing path, and "sold" would be lost like
  // the second text in the test above.
  EXPECT_FALSE(banner->IsPlayOpenAnimation());

  auto next = provider->OpenAsync(kNotification, "sold", {});
  EXPECT_EQ(Label(*banner), "sold");
  EXPECT_TRUE(Animation(*banner).IsPlaying("OpenUI"));
  Run(next);
  EXPECT_TRUE(Active(*banner));
}

TEST_F(NotificationFixture, CloseHidesAShownBannerAndDoesNothingForAHiddenOne) {
  Start();
  const auto banner = Banner();
  // The task is finished on return and no clip has become current, so closing a hidden banner does
  // not even start CloseUI.
  auto idle = provider->CloseAsync(kNotification, {});
  EXPECT_TRUE(idle.IsCompleted());
  EXPECT_EQ(Animation(*banner).currentState(), nullptr);

  auto open = provider->OpenAsync(kNotification, "hello", {});
  Run(open);
  auto close = provider->CloseAsync(kNotification, {});
  EXPECT_TRUE(Animation(*banner).IsPlaying("CloseUI"));
  Run(close);
  EXPECT_FALSE(Active(*banner));
  EXPECT_TRUE(Animation(*banner).animatorEnabled());  // hidden, animator left on
}

TEST_F(NotificationFixture, UnknownNamesAreNullForLookupsAndErrorsForOpenAndClose) {
  Start();
  EXPECT_EQ(provider->Get(Kiv::H("Nope")), nullptr);
  auto open = provider->OpenAsync(Kiv::H("Nope"), "x", {});
  EXPECT_THROW(Run(open), KivException);
  auto close = provider->CloseAsync(Kiv::H("Nope"), {});
  EXPECT_THROW(Run(close), KivException);
  // The null lookup adds no code. The list follows the order of the failures, F0020 from the open
  // and F0024 from the close.
  EXPECT_EQ(errorCodes, (std::vector<std::string>{"F0020", "F0024"}));
}

TEST_F(NotificationFixture, WithoutALayerNothingIsCreatedOrReportedUntilAnOpen) {
  // Has the same settings as the fixture's provider, but is given neither a layer nor a layer
  // name.
  auto bare = plat::GameObject::Create("Bare")->AddComponent<UINotificationProvider>();
  bare->NotificationSettingsList().emplace_back("Settings/Notification.json");
  // The phases by hand: the test checks that the second one ends at once.
  auto initialize = bare->InitializeServiceAsync({});
  Run(initialize);
  auto framework = bare->OnAllServiceInitializedAsync({});
  EXPECT_TRUE(framework.IsCompleted());
  EXPECT_NO_THROW(Run(framework));
  EXPECT_TRUE(bare->LoadedInfoMap().empty());
  EXPECT_TRUE(errorCodes.empty());
  // The name is listed in the settings, yet an open needs a banner that was created, so it fails
  // with the same code as an unknown name.
  auto open = bare->OpenAsync(kNotification, "x", {});
  EXPECT_THROW(Run(open), KivException);
  EXPECT_EQ(errorCodes, (std::vector<std::string>{"F0020"}));
}

TEST_F(NotificationFixture, DeleteAndDisposeReleaseNamedBannersAndKeepHandleOnes) {
  Start();
  auto handleCreate = provider->CreateAsync<UINotification>(kNotification, {});
  // Instantiates the settings entry a second time and files it under a number, counted from 0,
  // apart from the banner held by name.
  EXPECT_EQ(Run(handleCreate).Value, 0);
  const auto byHandle = provider->Get<UINotification>(Handle(0));
  ASSERT_NE(byHandle, nullptr);
  EXPECT_NE(byHandle, Banner());

  // Deleting a name that has no banner is accepted silently.
  provider->Delete(Kiv::H("Nope"));
  // Fetched before Dispose(), because afterwards the lookup by name returns null and the disposed
  // banner could not be examined.
  const auto banner = Banner();
  provider->Dispose();
  EXPECT_TRUE(banner->IsDisposed());
  EXPECT_EQ(provider->Get(kNotification), nullptr);
  EXPECT_TRUE(provider->LoadedInfoMap().empty());
  EXPECT_EQ(provider->Get<UINotification>(Handle(0)), byHandle);

  provider->Delete(Handle(0));
  EXPECT_EQ(provider->Get<UINotification>(Handle(0)), nullptr);
  // The liveness check comes a frame after the delete. The shared pointer held here keeps the
  // object readable even though it no longer counts as alive.
  engine.StepFrame();
  EXPECT_FALSE(byHandle->IsAlive());
}

}  // namespace
}  // namespace kiv::test
