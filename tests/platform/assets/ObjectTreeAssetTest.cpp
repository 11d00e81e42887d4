/*
 * Loads object trees and scenes from JSON through the asset store and checks what comes to life.
 * Each test puts a document under an address, loads it, and steps asynchronous operations to their
 * end with Finish or FailureOf. A prefab load yields a template outside the scenes, which is then
 * copied with Instantiate; a scene load is judged by its effect on the engine's scene list.
 * ProbeLog gathers entries of the form "object:label", which shows which objects were awoken and
 * in what order. Failures are read from the operation, and their messages are searched for the
 * address or the place in the JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/AssetExceptions.h"
#include "platform/engine/Transform.h"
#include "tests/platform/assets/AssetTestSupport.h"

namespace plat::testing {
namespace {

using Log = std::vector<std::string>;

// "Hidden" is an inactive object, while "Button" is an active object with a disabled component.
// The tests tell the two apart: the first leaves no entry in the probe log, the second does.
const nlohmann::json kDialog = nlohmann::json::parse(R"({
  "name": "Dialog", "layer": 5, "tag": "Popup", "rect": true,
  "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -80], "localScale": [2, 2, 1]},
  "components": [{"$type": "Probe", "label": "root", "count": 3}],
  "children": [
    {"name": "Title", "components": [{"$type": "Probe", "label": "title"}]},
    {"name": "Hidden", "active": false, "components": [{"$type": "Probe", "label": "hidden"}]},
    {"name": "Button", "components": [{"$type": "Probe", "label": "button", "enabled": false}],
     "children": [{"name": "Label"}]}
  ]
})");

class ObjectTreeAssetTest : public AssetFixture {};

TEST_F(ObjectTreeAssetTest, TemplateIsBuiltInertAndInstantiatesAsAFilledCopy) {
  Put("UI/Dialog.prefab", kDialog);
  auto handle = store.LoadAssetAsync<GameObject>("UI/Dialog.prefab");
  Finish(handle);
  const std::shared_ptr<GameObject>& tree = handle.Result();
  // The log is read before Instantiate, because copying the template awakens the copy and adds
  // entries.
  EXPECT_TRUE(ProbeLog().empty()) << "a template gets no life-cycle calls";
  EXPECT_FALSE(tree->activeInHierarchy());
  EXPECT_EQ(tree->scene(), nullptr);
  EXPECT_EQ(engine.scenes().GetActiveScene().GetRootGameObjects().size(), 0u);

  auto copy = GameObject::Instantiate(*tree);
  EXPECT_EQ(copy->name(), "Dialog(Clone)");
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->tag(), "Popup");
  // Casting the pointer gives null for a plain transform instead of throwing, so the ASSERT below
  // can stop the test before the fields are read.
  auto* rect = dynamic_cast<RectTransform*>(&copy->transform());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->anchorMax, glm::vec2(1, 1));
  EXPECT_EQ(rect->sizeDelta, glm::vec2(-40, -80));
  EXPECT_EQ(rect->localScale(), glm::vec3(2, 2, 1));
  EXPECT_EQ(copy->GetComponent<Probe>()->count, 3);
  // ASSERT rather than EXPECT: the lines below index the list up to 2, which must not happen on a
  // shorter one.
  ASSERT_EQ(copy->children().size(), 3u);
  EXPECT_EQ(copy->children()[0]->name(), "Title");
  EXPECT_FALSE(copy->children()[1]->activeSelf());
  EXPECT_FALSE(copy->children()[2]->GetComponent<Probe>()->enabled());
  ASSERT_EQ(copy->children()[2]->children().size(), 1u);
  EXPECT_EQ(copy->children()[2]->children()[0]->name(), "Label");
  EXPECT_EQ(dynamic_cast<RectTransform*>(&copy->children()[0]->transform()), nullptr)
      << "children have a plain transform unless they ask for a rectangle";
  // Parents come before their children and siblings follow the order of the JSON list. "Label" has
  // no probe and so adds nothing.
  EXPECT_EQ(ProbeLog(), (Log{"Dialog(Clone):root", "Title:title", "Button:button"}))
      << "copies are awoken with their fields already read; inactive ones are not";
}

TEST_F(ObjectTreeAssetTest, ReleasingTheLastReferenceDestroysTheTemplateButNotItsCopies) {
  Put("UI/Dialog.prefab", kDialog);
  auto handle = store.LoadAsset<GameObject>("UI/Dialog.prefab");
  // A weak pointer watches the template without owning it; a shared copy held here would keep the
  // object's memory beyond the release being tested.
  std::weak_ptr<GameObject> tree = handle.Result();
  auto copy = GameObject::Instantiate(*handle.Result());
  handle.Release();
  EXPECT_FALSE(IsAlive(tree));
  EXPECT_TRUE(copy->IsAlive());
  EXPECT_EQ(copy->children().size(), 3u);

  auto second = store.LoadAsset<GameObject>("UI/Dialog.prefab");
  EXPECT_TRUE(second.Result()->IsAlive()) << "a load after the unload builds the tree again";
  // The tree is destroyed behind the handle's back while the handle still holds its reference,
  // which sets up the release below.
  Object::DestroyImmediate(second.Result().get());
  second.Release();  // the tree is already gone: releasing must not destroy it twice
  EXPECT_FALSE(second.IsValid());
}

TEST_F(ObjectTreeAssetTest, BadTreesFailNamingTheAddressAndTheJsonLocation) {
  // `expected` is a part of the message, not the whole. Paths count from zero:
  // /children/0/components/0 is the first component of the first child.
  const struct {
    const char* name;
    const char* json;
    const char* expected;
  } cases[] = {
      {"unknown component", R"({"children": [{"components": [{"$type": "Nope"}]}]})",
       "at /children/0/components/0: unknown component type \"Nope\""},
      {"component without a type", R"({"components": [{"label": "x"}]})", "at /components/0"},
      {"field of the wrong type", R"({"components": [{"$type": "Probe", "count": "many"}]})", "at /components/0"},
      {"children not a list", R"({"children": {"name": "x"}})", "at /children: expected an array"},
      {"rectangle without rect", R"({"transform": {"pivot": [0, 0]}})", "needs \"rect\": true"},
      {"short vector", R"({"rect": true, "transform": {"pivot": [0]}})", "at /transform/pivot"},
      {"name not text", R"({"name": 7})", "at /name"},
      {"not JSON", "{", "not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Passed as plain text, because the last row, a lone brace, could not be held in a parsed JSON
    // value.
    Put("UI/Bad.prefab", std::string(c.json));
    auto handle = store.LoadAsset<GameObject>("UI/Bad.prefab");
    // The synchronous load has ended when it returns, so no frames are stepped. It reports failure
    // through the status and does not throw here.
    ASSERT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    // Result throws the stored failure. It is caught by hand because the address and the text are
    // both examined.
    try {
      (void)handle.Result();
      ADD_FAILURE() << "no failure";
    } catch (const AssetLoadException& e) {
      EXPECT_EQ(e.address(), "UI/Bad.prefab");
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
    // The cases share one address, so the handle is given back before the next text is put there.
    handle.Release();
  }
}

// "Canvas" has no probe, so three objects produce two log entries.
const nlohmann::json kTitleScene = nlohmann::json::parse(R"({
  "name": "Title",
  "roots": [
    {"name": "Camera", "components": [{"$type": "Probe", "label": "camera"}]},
    {"name": "Canvas", "rect": true, "children": [{"name": "Logo", "components": [{"$type": "Probe", "label": "logo"}]}]}
  ]
})");

TEST_F(ObjectTreeAssetTest, SingleSceneReplacesTheLoadedScenesAndItsHandleLastsWhileItIsLoaded) {
  Put("Scenes/Title.scene", kTitleScene);
  // Lives in the scene that is active before the load; its end shows that this scene was unloaded.
  auto old = GameObject::Create("old");
  auto handle = store.LoadSceneAsync("Scenes/Title.scene");
  EXPECT_FALSE(handle.IsDone());
  Finish(handle);
  ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_FALSE(old->IsAlive()) << "a single load unloads the other scenes";
  // Valid until Home.scene replaces this scene further down, so all uses of the reference come
  // before that load.
  Scene& scene = engine.scenes().GetActiveScene();
  EXPECT_EQ(scene.name(), "Title");
  EXPECT_EQ(handle.Result().scene(), &scene);
  ASSERT_EQ(scene.GetRootGameObjects().size(), 2u);
  EXPECT_EQ(scene.GetRootGameObjects()[0]->name(), "Camera");
  EXPECT_EQ(scene.GetRootGameObjects()[1]->children()[0]->name(), "Logo");
  EXPECT_EQ(ProbeLog(), (Log{"Camera:camera", "Logo:logo"}));

  // The inner braces form an array holding one object. There is no top-level name, so "Home" has
  // to come from the address Scenes/Home.scene.
  Put("Scenes/Home.scene", nlohmann::json{{"roots", {{{"name", "HomeRoot"}}}}});
  auto home = store.LoadSceneAsync("Scenes/Home.scene");
  Finish(home);
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Home") << "a scene without a name is named after its file";
  // The test did not release this handle; it lost its validity because the single load unloaded
  // its scene.
  EXPECT_FALSE(handle.IsValid()) << "the handle of an unloaded scene is no longer valid";
  EXPECT_TRUE(home.IsValid());
}

TEST_F(ObjectTreeAssetTest, AdditiveSceneKeepsTheActiveSceneAndUnloadsByItsHandle) {
  Put("Scenes/Title.scene", kTitleScene);
  auto kept = GameObject::Create("kept");
  auto handle = store.LoadSceneAsync("Scenes/Title.scene", LoadSceneMode::Additive);
  Finish(handle);
  EXPECT_TRUE(kept->IsAlive());
  // The starting scene "Main" plus the added "Title".
  EXPECT_EQ(engine.scenes().sceneCount(), 2);
  EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Main");

  auto unload = store.UnloadSceneAsync(handle);
  EXPECT_FALSE(unload.IsDone());
  Finish(unload);
  EXPECT_EQ(unload.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(engine.scenes().sceneCount(), 1);
  EXPECT_FALSE(handle.IsValid());
  EXPECT_TRUE(kept->IsAlive());

  // The handle is already invalid here on purpose. The refusal arrives as a failed operation, not
  // as an exception from the call.
  auto again = store.UnloadSceneAsync(handle);
  Finish(again);
  EXPECT_EQ(again.Status(), AsyncOperationStatus::Failed) << "an unloaded scene cannot be unloaded again";
}

TEST_F(ObjectTreeAssetTest, UnusableSceneFailsWithoutTouchingTheLoadedScenes) {
  // In the first row root 0 is good and root 1 is not, so the failure is met after a usable root
  // has been read.
  const struct {
    const char* name;
    nlohmann::json scene;
    const char* expected;
  } cases[] = {
      {"unknown component", {{"roots", {{{"name", "A"}}, {{"components", {{{"$type", "Nope"}}}}}}}}, "/roots/1/components/0"},
      {"component that cannot be copied", {{"roots", {{{"name", "A"}, {"components", {{{"$type", "Fixed"}}}}}}}},
       "cannot be copied"},
      {"roots not a list", {{"roots", 3}}, "/roots"},
  };
  auto current = GameObject::Create("current");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put("Scenes/Bad.scene", c.scene);
    // The handle is a temporary; the task made from it carries the failure on.
    auto task = store.LoadSceneAsync("Scenes/Bad.scene").ToTask();
    const std::string message = FailureOf(task);
    EXPECT_NE(message.find("Scenes/Bad.scene"), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    // The default mode replaces the loaded scenes, so this object survives only if the failure is
    // found before anything is unloaded.
    EXPECT_TRUE(current->IsAlive());
    EXPECT_EQ(engine.scenes().sceneCount(), 1);
  }
  auto unknown = store.LoadSceneAsync("Scenes/None.scene").ToTask();
  EXPECT_NE(FailureOf(unknown).find("Scenes/None.scene"), std::string::npos);
}

TEST_F(ObjectTreeAssetTest, UntypedLoadOfASceneAssetPointsAtTheSceneLoad) {
  Put("Scenes/Title.scene", kTitleScene);
  // Without a type argument nothing in the call rules out a scene, so the refusal has to come at
  // run time, through the handle's status.
  auto handle = store.LoadAsset("Scenes/Title.scene");
  ASSERT_EQ(handle.Status(), AsyncOperationStatus::Failed);
  EXPECT_THROW((void)handle.Result(), AssetLoadException);
}

}  // namespace
}  // namespace plat::testing
