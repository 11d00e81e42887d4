/*
 * Exercises the layer service, the splash fade, the splash provider and the component registry on
 * a plat::Engine that is stepped by hand. The UILayerTest fixture starts a UILayer with three
 * layers, and SplashTest puts a canvas group on top of that. Tests reach a layer through Kiv::H of
 * its object name and then move UIs in and out of it. Those that depend on time start an operation
 * and step frames, thirty to the second. The last two tests use no fixture and create their own
 * engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/base/UIPartsBase.h"
#include "framework/ui/splash/UISimpleSplash.h"
#include "framework/ui/splash/UISplashProvider.h"
#include "framework/ui/base/UITouchGuard.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/async/Task.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "tests/support/FrameworkScope.h"

namespace kiv {
namespace {

class UILayerTest : public ::testing::Test {
 protected:
  // The layer lists are filled before the framework starts, because the start is what enters the
  // names in the layer map.
  void SetUp() override {
    auto object = plat::GameObject::CreateUI("UILayer");
    layer = object->AddComponent<UILayer>();
    for (const char* name : {"Page", "Dialog", "Debug"}) {
      auto rect = plat::GameObject::CreateUI(name, object.get())->GetComponent<plat::RectTransform>();
      layer->uiLayerList().push_back({rect});
    }
    // DebugTouch goes into the debug list only, so it can be switched off with the debug layers
    // but has no entry in the layer map.
    auto debugOnly = plat::GameObject::CreateUI("DebugTouch", object.get())->GetComponent<plat::RectTransform>();
    layer->useDebugLayerList().push_back({debugOnly});
    framework.AddService(layer);
    const auto frame = plat::Time::frameCount();
    framework.Start(engine);
    ASSERT_EQ(plat::Time::frameCount(), frame) << "the start waits for nothing";
  }

  // The UI is created without a parent, so a parent found later can only come from AddLayer.
  // UITouchGuard merely serves as a concrete UIBase.
  std::shared_ptr<UIBase> MakeUI(const std::string& name) {
    return plat::GameObject::CreateUI(name)->AddComponent<UITouchGuard>();
  }

  // Members are destroyed in reverse order, so the engine outlives both the layer reference and
  // the framework scope that was started on it.
  plat::Engine engine;
  test_support::FrameworkScope framework;
  std::shared_ptr<UILayer> layer;
};

TEST_F(UILayerTest, LayersAreRegisteredByTheHashOfTheirObjectNames) {
  EXPECT_EQ(layer->LayerDataMap().size(), 3u);
  EXPECT_EQ(layer->GetLayer(Kiv::H("Dialog"))->gameObject().name(), "Dialog");
  EXPECT_EQ(layer->LayerDataMap().at(Kiv::H("Debug")).LayerName, "Debug");
  // A hash that names no layer throws, for a lookup as well as for adding a UI or clearing a
  // layer; no layer is created on demand.
  EXPECT_THROW((void)layer->GetLayer(Kiv::H("DebugTouch")), std::out_of_range);
  auto ui = MakeUI("Popup");
  EXPECT_THROW(layer->AddLayer(Kiv::H("Missing"), *ui), std::out_of_range);
  EXPECT_THROW(layer->RemoveLayerAllUI(Kiv::H("Missing")), std::out_of_range);
}

TEST_F(UILayerTest, DuplicateLayerNamesFailTheStart) {
  auto object = plat::GameObject::CreateUI("Other");
  auto other = object->AddComponent<UILayer>();
  // Two objects named "Same" give the same hash. The second is refused with an exception at the
  // start and does not replace the first.
  for (int i = 0; i < 2; ++i)
    other->uiLayerList().push_back({plat::GameObject::CreateUI("Same", object.get())->GetComponent<plat::RectTransform>()});
  test_support::FrameworkScope otherFramework("OtherFramework");
  otherFramework.AddService(other);
  EXPECT_THROW(otherFramework.Start(engine), std::invalid_argument);
}

// Moved is put on Page before it goes to Dialog, so the second AddLayer is a transfer between
// layers. The offset and scale are set in between and must come out unchanged, which a move that
// kept the world placement would not promise.
TEST_F(UILayerTest, AddLayerMovesTheUIKeepingItsLocalPlacementAsTheLastChild) {
  auto first = MakeUI("First");
  auto moved = MakeUI("Moved");
  layer->AddLayer(Kiv::H("Page"), *moved);
  layer->AddLayer(Kiv::H("Dialog"), *first);
  moved->transform().set_localPosition({10.0f, -4.0f, 0.0f});
  moved->transform().set_localScale({2.0f, 2.0f, 1.0f});
  layer->AddLayer(Kiv::H("Dialog"), *moved);
  const auto dialog = layer->GetLayer(Kiv::H("Dialog"));
  ASSERT_EQ(dialog->childCount(), 2);
  EXPECT_EQ(&dialog->GetChild(1), &moved->transform());
  EXPECT_EQ(layer->GetLayer(Kiv::H("Page"))->childCount(), 0);
  EXPECT_EQ(moved->transform().localPosition(), glm::vec3(10.0f, -4.0f, 0.0f));
  EXPECT_EQ(moved->transform().localScale(), glm::vec3(2.0f, 2.0f, 1.0f));
  // Adding a UI to the layer it is already on brings it to the end: First goes from index 0 to
  // index 1, behind Moved.
  layer->AddLayer(Kiv::H("Dialog"), *first);
  EXPECT_EQ(&dialog->GetChild(1), &first->transform());
}

TEST_F(UILayerTest, RemoveLayerDetachesLiveUIsAndIgnoresDestroyedOnes) {
  auto ui = MakeUI("Popup");
  layer->AddLayer(Kiv::H("Dialog"), *ui);
  ui->transform().set_localPosition({3.0f, 4.0f, 0.0f});
  layer->RemoveLayer(*ui);
  EXPECT_EQ(ui->transform().parent(), nullptr);
  EXPECT_EQ(ui->transform().localPosition(), glm::vec3(3.0f, 4.0f, 0.0f));

  // The test's own shared_ptr keeps the component's memory valid after its game object is
  // destroyed, so RemoveLayer receives a usable reference to a UI that the engine no longer counts
  // as alive.
  auto gone = MakeUI("Gone");
  layer->AddLayer(Kiv::H("Dialog"), *gone);
  plat::Object::DestroyImmediate(&gone->gameObject());
  layer->RemoveLayer(*gone);
  EXPECT_EQ(layer->GetLayer(Kiv::H("Dialog"))->childCount(), 0);
}

TEST_F(UILayerTest, RemoveLayerAllUIDestroysTheLayersChildren) {
  layer->RemoveLayerAllUI(Kiv::H("Page"));  // empty: nothing happens
  auto a = MakeUI("A");
  auto b = MakeUI("B");
  layer->AddLayer(Kiv::H("Page"), *a);
  layer->AddLayer(Kiv::H("Page"), *b);
  // The strong references are dropped so that the test itself does not keep A and B alive; the
  // weak ones are checked a frame after the removal.
  std::weak_ptr<UIBase> weakA = a, weakB = b;
  a.reset();
  b.reset();
  layer->RemoveLayerAllUI(Kiv::H("Page"));
  engine.StepFrame();
  EXPECT_FALSE(plat::IsAlive(weakA));
  EXPECT_FALSE(plat::IsAlive(weakB));
  EXPECT_EQ(layer->GetLayer(Kiv::H("Page"))->childCount(), 0);
}

TEST_F(UILayerTest, UICameraIsStackedOnceOnTheBaseCamera) {
  auto base = plat::GameObject::Create("Main")->AddComponent<plat::Camera>();
  layer->PushUICamera(*base);  // no UI camera yet
  EXPECT_EQ(base->cameraStack().Count(), 0);
  auto cameraObject = plat::GameObject::Create("UICamera");
  auto engineCamera = cameraObject->AddComponent<plat::Camera>();
  auto uiCamera = cameraObject->AddComponent<UICamera>();
  uiCamera->SetEngineCamera(engineCamera);
  layer->SetUICamera(uiCamera);
  layer->PushUICamera(*base);
  // Pushing the same base camera again must not stack the UI camera twice, so the count stays at
  // 1.
  layer->PushUICamera(*base);
  ASSERT_EQ(base->cameraStack().Count(), 1);
  EXPECT_EQ(base->cameraStack().Cameras()[0], engineCamera);
}

TEST_F(UILayerTest, BootOverlayAndDebugLayersAreSwitchedOff) {
  layer->DisableBootOverlay();  // none set
  auto overlay = plat::GameObject::CreateUI("Boot")->GetComponent<plat::RectTransform>();
  layer->SetBootOverlay(overlay);
  layer->DisableBootOverlay();
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  // Only the entries of the debug list are switched off. The layer that happens to be named Debug
  // belongs to the ordinary list and stays active.
  layer->DeActiveDebugLayer();
  EXPECT_FALSE(layer->useDebugLayerList()[0].rectTransform.lock()->gameObject().activeSelf());
  EXPECT_TRUE(layer->GetLayer(Kiv::H("Debug"))->gameObject().activeSelf());
}

class SplashTest : public UILayerTest {
 protected:
  void SetUp() override {
    UILayerTest::SetUp();
    splash = plat::GameObject::CreateUI("Splash")->AddComponent<plat::CanvasGroup>();
    layer->SetSplashCanvasGroup(splash);
  }
  std::shared_ptr<plat::CanvasGroup> splash;
};

// The alpha starts at 0.3 so that the jump to 1 can be seen before any frame runs. The steps then
// add up to 1 + 5 + 9 = 15 frames, or 0.5 s: partly faded after 1, still active after 6,
// transparent and inactive after 15.
TEST_F(SplashTest, DisableSplashJumpsToOpaqueThenFadesOutOverHalfASecond) {
  splash->set_alpha(0.3f);
  layer->DisableSplash();
  EXPECT_FLOAT_EQ(splash->alpha(), 1.0f);
  engine.StepFrame();
  const float afterOne = splash->alpha();
  EXPECT_LT(afterOne, 1.0f);
  EXPECT_GT(afterOne, 0.0f);
  engine.StepFrames(5);  // 0.2 s
  EXPECT_LT(splash->alpha(), afterOne);
  EXPECT_TRUE(splash->gameObject().activeSelf());
  engine.StepFrames(9);  // 0.5 s in all
  EXPECT_FLOAT_EQ(splash->alpha(), 0.0f);
  EXPECT_FALSE(splash->gameObject().activeSelf());
}

// Three frames put the fade at 0.1 s of 0.5 s when it is interrupted. The 30 frames that follow
// last a full second, so a fade that had survived would have run to its end and left the splash
// transparent and inactive.
TEST_F(SplashTest, EnableAndForceStopAFadeUnderWay) {
  layer->DisableSplash();
  engine.StepFrames(3);
  layer->EnableSplash();
  EXPECT_FLOAT_EQ(splash->alpha(), 1.0f);
  engine.StepFrames(30);
  EXPECT_FLOAT_EQ(splash->alpha(), 1.0f);
  EXPECT_TRUE(splash->gameObject().activeSelf());

  layer->DisableSplash();
  engine.StepFrames(2);
  // The forced form hides the splash in the same call, with no frame in between. The later
  // EnableSplash must then hold for a second too, which shows that the stopped fade does not come
  // back.
  layer->DisableSplashForce();
  EXPECT_FLOAT_EQ(splash->alpha(), 0.0f);
  EXPECT_FALSE(splash->gameObject().activeSelf());
  layer->EnableSplash();
  engine.StepFrames(30);
  EXPECT_FLOAT_EQ(splash->alpha(), 1.0f);
  EXPECT_TRUE(splash->gameObject().activeSelf());
}

TEST_F(UILayerTest, SplashOperationsWithoutASplashDoNothing) {
  std::vector<std::exception_ptr> failures;
  // Exceptions in tasks that nobody awaits would not reach the test by themselves, so they are
  // gathered here. The handler refers to a local vector, hence the previous one has to be put back
  // before the test returns.
  const auto previous = plat::SetUnobservedExceptionHandler([&](std::exception_ptr e) { failures.push_back(e); });
  // None set, then one whose object is gone, then one destroyed while it fades.
  auto gone = plat::GameObject::CreateUI("GoneSplash")->AddComponent<plat::CanvasGroup>();
  auto fading = plat::GameObject::CreateUI("FadingSplash")->AddComponent<plat::CanvasGroup>();
  const std::weak_ptr<plat::CanvasGroup> goneRef = gone;
  plat::Object::DestroyImmediate(&gone->gameObject());
  gone.reset();
  for (const std::weak_ptr<plat::CanvasGroup>& splash : {std::weak_ptr<plat::CanvasGroup>(), goneRef}) {
    if (auto group = splash.lock()) layer->SetSplashCanvasGroup(group);
    layer->EnableSplash();
    layer->DisableSplash();
    layer->DisableSplashForce();
    engine.StepFrames(20);
  }
  layer->SetSplashCanvasGroup(fading);
  layer->DisableSplash();
  engine.StepFrames(3);
  // The fade is three frames in when the object is destroyed. The test still holds the canvas
  // group, so its alpha can be read later, and an equal value proves that neither the running fade
  // nor the later calls wrote to it.
  const float alphaWhenDestroyed = fading->alpha();
  plat::Object::DestroyImmediate(&fading->gameObject());
  engine.StepFrames(20);
  layer->EnableSplash();
  layer->DisableSplashForce();
  EXPECT_FLOAT_EQ(fading->alpha(), alphaWhenDestroyed) << "a destroyed splash is left alone";
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(layer->LayerDataMap().size(), 3u);
  plat::SetUnobservedExceptionHandler(previous);
}

TEST(UISplashProviderTest, OpenRunsTheSplashOpenProtocol) {
  plat::Engine engine;
  auto provider = plat::GameObject::Create("Splash")->AddComponent<UISplashProvider>();
  // With no splash set there is nothing to open, and the task is already complete without a frame
  // being stepped.
  auto none = provider->OpenAsync({});
  EXPECT_TRUE(none.IsCompletedSuccessfully());

  auto object = plat::GameObject::CreateUI("SimpleSplash");
  auto splash = object->AddComponent<UISimpleSplash>();
  auto animation = object->AddComponent<plat::ClipAnimation>();
  animation->AddState("OpenUI", 0.1f);
  splash->SetAnimationPlayer(animation);
  // The splash starts inactive and has a 0.1 s opening clip, so OpenAsync cannot finish at once:
  // the task is pending first and completes only while the engine runs.
  object->SetActive(false);
  provider->SetSplashUI(splash);
  auto open = provider->OpenAsync({});
  EXPECT_FALSE(open.IsCompleted());
  engine.RunUntilComplete(open);
  EXPECT_TRUE(splash->IsOpen());
  EXPECT_FALSE(animation->animatorEnabled());
}

TEST(UIComponentRegistryTest, TemplatesHoldRegisteredUIsLinkedToTheirOwnAnimation) {
  plat::Engine engine;
  UIComponentRegistry::RegisterAll();
  plat::ComponentRegistry::Register<plat::ClipAnimation>("ClipAnimation", [](plat::ClipAnimation& a, const nlohmann::json& j) {
    for (const auto& s : j.at("states")) a.AddState(s.at("name").get<std::string>(), s.at("length").get<float>());
  });
  // References in the template are object paths relative to the component's own object: "Anim" is
  // a child of Guard, and ".." leads from Part back to Guard.
  const auto tree = nlohmann::json::parse(R"({
    "name": "Guard", "rect": true,
    "components": [{"$type": "UITouchGuard", "simpleAnimation": "Anim"}],
    "children": [{"name": "Anim", "rect": true,
                  "components": [{"$type": "ClipAnimation", "states": [{"name": "OpenUI", "length": 0.1}]}]},
                 {"name": "Part", "rect": true,
                  "components": [{"$type": "UIPartsBase", "parentView": ".."}]}]
  })");
  auto tpl = plat::ObjectTreeReader::ReadDetached(tree);
  plat::ObjectTreeReader::CheckCloneable(*tpl);
  auto copy = plat::GameObject::Instantiate(*tpl);
  auto guard = copy->GetComponent<UITouchGuard>();
  ASSERT_NE(guard, nullptr);
  // The expected objects are taken from the copy's own children. A link that still pointed into
  // the template would be a different pointer and fail here.
  const auto ownAnimation = copy->children().at(0)->GetComponent<plat::ClipAnimation>();
  EXPECT_EQ(guard->AnimationPlayer(), ownAnimation);
  const auto part = copy->children().at(1)->GetComponent<UIPartsBase>();
  EXPECT_EQ(part->ParentView(), guard);
  // Exactly one child view shows that the copy lists its own Part and has not also kept the one
  // from the template.
  ASSERT_EQ(guard->ChildViewList().size(), 1u);
  EXPECT_EQ(guard->ChildViewList()[0], part);
  for (const char* name : {"UISimpleSplash", "UICamera", "UILoading", "UIAlertDialog", "UIConfirmDialog",
                           "UIFatalErrorDialog", "UIColorFade", "UINotification", "UIActiveCutScene",
                           "UITimeLineCutScene"}) {
    EXPECT_TRUE(plat::ComponentRegistry::Contains(name)) << name;
  }
  // The registry is shared by the whole process, so the test's own reader for ClipAnimation is
  // taken out again.
  plat::ComponentRegistry::Unregister("ClipAnimation");
}

}  // namespace
}  // namespace kiv
