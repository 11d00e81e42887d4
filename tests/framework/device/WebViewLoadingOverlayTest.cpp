// The web view's levels of the loading overlay, on a real loading provider and against
// loopback servers: a load its owner ends early (closed, deleted, recreated, the
// controller destroyed; while loading, while a retry waits, while the retry's new load
// runs) gives back exactly the levels it raised, so the overlay closes or stays with the
// other owner alone, and no retry comes after; an open while a retry waits ends the wait;
// a load that finishes closes the overlay;
// levels the provider never counted, or that a forced close already took, go back no more.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/data/hook/DataUiHook.h"
#include "framework/device/webview/WebViewController.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/loading/UILoadingBase.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/WebView.h"
#include "platform/ui/graphic/Image.h"
#include "tests/framework/ui/UIProviderTestSupport.h"
#include "tests/peers/web/NetTestPeers.h"

namespace kiv {
namespace {

using plat::native::WebView;

// Checks that a WebViewController raises and returns levels of a shared loading counter in
// balance. SetUp builds a real provider from a settings file, a prefab and a UI layer, and the
// static KivUI calls in the tests act on that provider's counter. Tests put a fresh controller in
// place with MakeController, steer it with opens, forwarded time and stepped frames, then compare
// Levels() with the expected sum. The provider lives for a whole test while controllers come and
// go, so a level left over from one case would show up in the next.
class WebViewLoadingOverlayTest : public test::ProviderFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    plat::native::NativeBridge::Reset();
    // The prefab below names its component by this string, so the type has to be known before the
    // provider builds the overlay from it.
    plat::ComponentRegistry::Register<UILoading>(
        "UILoading", [](UILoading& ui, const nlohmann::json& j) { UILoadingBase::ReadTemplateFields(ui, j); });
    Put("UI/Loading.prefab",
        nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
    Put("Settings/Loading.json",
        nlohmann::json{{"loadingSettingsDataList",
                        {{{"name", "Loading"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}}}}});
    auto layerObject = plat::GameObject::CreateUI("UILayer");
    auto layer = layerObject->AddComponent<UILayer>();
    // The child's name is the one handed to SetUILayerName below; the two strings must stay equal
    // for the provider to find its layer.
    layer->uiLayerList().push_back(
        {plat::GameObject::CreateUI("Overlay", layerObject.get())->GetComponent<plat::RectTransform>()});
    StartServices(layer);
    loading = plat::GameObject::Create("UILoadingProvider")->AddComponent<UILoadingProvider>();
    // Settings, layer name and layer are all set before StartServices(loading), so the provider
    // starts with its configuration complete.
    loading->SettingsList().emplace_back("Settings/Loading.json");
    loading->SetUILayerName("Overlay");
    loading->SetUILayer(layer);
    StartServices(loading);
    facade = std::make_unique<KivUI>(KivUI::Services{.loadingProvider = loading});
    root = plat::GameObject::Create("ProjectRoot");
    // Lets a relative address such as "late.html" resolve to a file the test writes into its own
    // folder.
    plat::Application::set_streamingAssetsPath(folder.path().string());
  }
  // Goes from user to used: the controller gives levels back when it is destroyed, so its host
  // goes while the provider and facade still exist. The host may already be null after a case that
  // destroyed it.
  void TearDown() override {
    if (host) plat::Object::DestroyImmediate(host.get());
    plat::Object::DestroyImmediate(root.get());
    facade.reset();
    DataUiHook::Reset();
    plat::ComponentRegistry::Unregister("UILoading");
    plat::native::NativeBridge::Reset();
    ProviderFixture::TearDown();
  }

  /// A controller of its own on a new area, set up as the pages set theirs up.
  void MakeController() {
    // Ends the previous case's controller first, so that it cannot keep a level or a pending retry
    // into the next case.
    if (host) plat::Object::DestroyImmediate(host.get());
    host = plat::GameObject::CreateUI("WebViewArea");
    host->AddComponent<plat::Image>();
    controller = host->AddComponent<WebViewController>();
    controller->Initialize({}, "webview", std::static_pointer_cast<plat::Transform>(root->transform().SharedSelf()),
                           {});
  }
  // Asks the controller anew each time, because a retry or a recreate puts another view object in
  // its place.
  [[nodiscard]] std::shared_ptr<WebView> View() const { return controller->webView(); }
  // The exact count, where IsOpenLoading() tells only open from closed and would miss one level
  // too many.
  [[nodiscard]] int Levels() const { return loading->OpenCounter(); }
  /// Past the retry interval, with frames to spare for anything that would follow it.
  void PastTheRetryWait() {
    engine.FastForward(WebViewController::DefaultRetryIntervalSec + 1.0);
    engine.StepFrames(10);
  }

  std::shared_ptr<UILoadingProvider> loading;
  std::unique_ptr<KivUI> facade;
  std::shared_ptr<plat::GameObject> root;
  std::shared_ptr<plat::GameObject> host;
  std::shared_ptr<WebViewController> controller;
};

// With no other owner the counter stands at 1, 2 and 3 in these stages, in this order.
enum class Stage { Loading, RetryWait, RetriedLoad };
enum class End { Close, Delete, Recreate, DestroyController };

// Runs 3 stages by 4 endings by 2 counts of foreign levels, 24 combinations, each with its own
// controller and server.
TEST_F(WebViewLoadingOverlayTest, ALoadEndedEarlyGivesBackItsLevelsAndNoRetryFollows) {
  plat::test::ClosedPort closed;
  const auto stageName = [](Stage s) {
    return s == Stage::Loading ? "loading" : s == Stage::RetryWait ? "retry wait" : "retried load";
  };
  const auto endName = [](End e) {
    return e == End::Close ? "Close" : e == End::Delete ? "DeleteWebView" : e == End::Recreate ? "RecreateWebView"
                                                                                               : "destroyed";
  };
  for (const Stage stage : {Stage::Loading, Stage::RetryWait, Stage::RetriedLoad}) {
    for (const End end : {End::Close, End::Delete, End::Recreate, End::DestroyController}) {
      for (const int others : {0, 1}) {
        SCOPED_TRACE(std::string(stageName(stage)) + ", " + endName(end) + ", other owner's levels " +
                     std::to_string(others));
        plat::test::LocalHttpServer server;  // "/silent" never answers while the server lives
        MakeController();
        for (int i = 0; i < others; ++i) KivUI::OpenLoading();
        int raised = 1;
        if (stage == Stage::RetryWait) {
          // Nothing listens on the closed port, so the load fails by itself and the controller
          // goes into its retry wait.
          controller->Open(closed.Url("/page"));
          ASSERT_TRUE(engine.RunUntil([&] { return controller->isRetrying(); }, 2000));
          raised = 2;  // the load's level and the wait's
        } else {
          controller->Open(server.Url("/silent"));
          engine.StepFrames(5);
        }
        if (stage == Stage::RetriedLoad) {
          // Keeping the failed view alive also keeps its address taken, so the pointer comparison
          // below cannot mistake a new view for the old one.
          const auto failed = View();
          // The silent server never produces an error, so one is reported by hand. The retry then
          // asks the same silent address and hangs in its turn, which holds the stage still.
          controller->OnPageErrorReceived(-1, "connection lost");
          engine.FastForward(WebViewController::DefaultRetryIntervalSec + 0.5);
          ASSERT_TRUE(engine.RunUntil([&] { return View() && View() != failed && !controller->isRetrying(); }, 30));
          engine.StepFrames(5);
          raised = 3;  // the retry's new load keeps the levels of the one it replaced
        }
        // Proves the stage was reached before it is ended. For a retry wait beside one other owner
        // this is 2 + 1 = 3.
        ASSERT_EQ(Levels(), raised + others);
        ASSERT_TRUE(KivUI::IsOpenLoading());
        ASSERT_FALSE(View()->shown());

        switch (end) {
          case End::Close: controller->Close(); break;
          case End::Delete: controller->DeleteWebView(); break;
          case End::Recreate: controller->RecreateWebView(); break;
          case End::DestroyController:
            plat::Object::DestroyImmediate(host.get());
            // A null host tells the checks below, the next MakeController and TearDown that there
            // is nothing left to ask or destroy.
            host.reset();
            break;
        }
        // Read without stepping a frame in between: the levels must go back inside the ending call
        // itself.
        EXPECT_EQ(Levels(), others);
        EXPECT_EQ(KivUI::IsOpenLoading(), others > 0);

        // The view left behind differs by ending and may be null, so it is recorded here and
        // compared after the wait.
        const auto after = host ? View() : nullptr;
        PastTheRetryWait();
        EXPECT_EQ(Levels(), others) << "no retry raises the overlay again";
        if (host) {
          EXPECT_FALSE(controller->isRetrying());
          EXPECT_EQ(View(), after) << "no retry replaces what the owner left";
          if (after) EXPECT_TRUE(after->loads().empty());
        }
        // The other owner's close must still find its own level; had the controller returned one
        // too many, the overlay would have closed before this.
        for (int i = 0; i < others; ++i) KivUI::CloseLoading();
        EXPECT_EQ(Levels(), 0);
        EXPECT_FALSE(KivUI::IsOpenLoading());
      }
    }
  }
}

TEST_F(WebViewLoadingOverlayTest, ALoadThatFinishesClosesTheOverlayAndHoldsNothingAfterwards) {
  plat::test::LocalHttpServer server;
  const auto page = folder.path() / "late.html";
  struct Case {
    const char* name;
    std::function<void(WebViewController&)> load;
    bool failsFirst;
  };
  const Case cases[] = {
      {"an address", [&](WebViewController& c) { c.Open(server.Url("/hello")); }, false},
      {"a text", [](WebViewController& c) { c.OpenFromText("<html><body>news</body></html>"); }, false},
      // The file is missing at first: the load fails, and the retry finds it.
      {"a retried file", [](WebViewController& c) { c.Open("late.html"); }, true},
  };
  for (const Case& c : cases) {
    for (const int others : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + ", other owner's levels " + std::to_string(others));
      // The pass before has written the file; if it stayed, the next load would succeed at once
      // and the wait for a retry would fail. Removing a missing file is harmless.
      std::filesystem::remove(page);
      MakeController();
      for (int i = 0; i < others; ++i) KivUI::OpenLoading();
      c.load(*controller);
      if (c.failsFirst) {
        ASSERT_TRUE(engine.RunUntil([&] { return controller->isRetrying(); }));
        EXPECT_EQ(Levels(), 2 + others);
        {
          // The inner scope closes the stream, so the page is complete on disk before the retry
          // reads it.
          std::ofstream out(page);
          out << "<html></html>";
        }
        engine.FastForward(WebViewController::DefaultRetryIntervalSec);
      }
      ASSERT_TRUE(engine.RunUntil([&] { return View() && View()->shown() && View()->gameObject().activeSelf(); },
                                  2000));
      // With another owner's level present the count still drops to 0, since a forced close takes
      // every level and not just the controller's.
      EXPECT_EQ(Levels(), 0) << "the finished load closes the overlay forced";
      EXPECT_FALSE(KivUI::IsOpenLoading());

      // Nothing is held any more: ending the view leaves a level raised since alone.
      KivUI::OpenLoading();
      // If the controller still believed it held a level, this close would take the new one and
      // leave 0 instead of 1.
      controller->Close();
      EXPECT_EQ(Levels(), 1);
      KivUI::CloseLoading();
    }
  }
}

// The failed page and the new one use different servers, so a stale retry would head for the
// closed port.
TEST_F(WebViewLoadingOverlayTest, AnOpenDuringARetryWaitEndsTheWait) {
  plat::test::ClosedPort closed;
  plat::test::LocalHttpServer server;
  MakeController();
  controller->Open(closed.Url("/page"));
  ASSERT_TRUE(engine.RunUntil([&] { return controller->isRetrying(); }, 2000));
  controller->Open(server.Url("/hello"));
  ASSERT_TRUE(engine.RunUntil([&] { return View()->shown() && View()->gameObject().activeSelf(); }, 2000));
  EXPECT_FALSE(controller->isRetrying());
  const auto view = View();
  // A stale retry could swap the view or load again into the same one; the pointer catches the
  // first, the load count the second.
  const auto loads = view->loads().size();
  PastTheRetryWait();
  EXPECT_EQ(View(), view) << "no retry of the failed page replaces the page opened since";
  EXPECT_EQ(View()->loads().size(), loads);
  EXPECT_EQ(Levels(), 0);
}

TEST_F(WebViewLoadingOverlayTest, LevelsNeverCountedOrAlreadyTakenAreNotGivenBackAgain) {
  plat::test::LocalHttpServer server;
  struct Case {
    const char* name;
    std::function<void(WebViewController&)> load;
  };
  const Case cases[] = {
      {"opened while the overlay was disabled",
       [&](WebViewController& c) {
         // Disabled just around the open, so the load's level is never counted, yet the later
         // close runs with the overlay enabled again.
         KivUI::DisableLoading();
         c.Open(server.Url("/silent"));
         KivUI::EnableLoading();
       }},
      {"its level taken by another owner's forced close",
       [&](WebViewController& c) {
         c.Open(server.Url("/silent"));
         KivUI::CloseLoading(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeController();
    c.load(*controller);
    EXPECT_EQ(Levels(), 0);
    controller->Close();
    EXPECT_EQ(Levels(), 0) << "the counter does not drift below zero";
    // Two owners now: the overlay stays until both have closed.
    KivUI::OpenLoading();
    // A counter that had slipped to -1 would read 1 after these two opens and 0 after the first
    // close, hiding the overlay while one owner still waits.
    KivUI::OpenLoading();
    KivUI::CloseLoading();
    EXPECT_TRUE(KivUI::IsOpenLoading());
    KivUI::CloseLoading();
    EXPECT_FALSE(KivUI::IsOpenLoading());
  }
}

}  // namespace
}  // namespace kiv
