#pragma once
// Adds a running page changer to a dialog fixture: the framework objects it stands on (the
// UI layers "Page", "PageBack", "Header"; the task container; the main-UI provider; the
// click guard, down), kept over scene loads, the changer on a page graph the test has put
// under the asset root, KivPage over it, and its first page shown.
//
//   class MyTest : public WithPageChanger<DialogFixture> {
//     void SetUp() override {
//       DialogFixture::SetUp();
//       Put("Page/MyRoot.asset", ...);  // the graph, its pages and their templates
//       StartPageChangerOn("Start", "Page/MyRoot.asset");
//     }
//   };

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/task/TaskContainer.h"
#include "framework/ui/base/UITouchGuard.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/main/UIMainProvider.h"
#include "platform/assets/AssetReference.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace nerolu::test {

template <class Fixture>
class WithPageChanger : public Fixture {
 protected:
  /// Starts the page changer on the graph at `settingsAddress` and runs frames until its
  /// first page, `firstPage`, is shown.
  void StartPageChangerOn(const std::string& firstPage, const std::string& settingsAddress) {
    auto frameworkRoot = plat::GameObject::CreateUI("Framework");
    plat::Object::DontDestroyOnLoad(frameworkRoot.get());
    auto pageLayer = frameworkRoot->AddComponent<kiv::UILayer>();
    for (const char* name : {"Page", "PageBack", "Header"})
      pageLayer->uiLayerList().push_back({plat::GameObject::CreateUI(name, frameworkRoot.get())->GetComponent<plat::RectTransform>()});
    auto tasks = plat::GameObject::Create("TaskContainer", frameworkRoot.get())->AddComponent<kiv::TaskContainer>();
    auto mainUI = std::make_shared<kiv::UIMainProvider>();
    this->StartServices(pageLayer, tasks, mainUI);
    auto guard = plat::GameObject::CreateUI("ClickGuard", frameworkRoot.get())->AddComponent<kiv::UITouchGuard>();
    guard->gameObject().SetActive(false);
    changer = plat::GameObject::Create("PageChanger", frameworkRoot.get())->AddComponent<kiv::PageChanger>();
    changer->firstPageName = firstPage;
    changer->pageSettings = plat::AssetReference(settingsAddress);
    changer->pageLayerName = "Page";
    changer->pageBackLayerName = "PageBack";
    changer->debugUILayerName = "Debug";
    changer->clickGuardBack = guard;
    changer->Construct(tasks, mainUI, pageLayer);
    this->StartServices(changer);
    pages = std::make_unique<kiv::KivPage>(changer);
    auto first = changer->Push(changer->CurrentPageNameHash(), kiv::Kiv::H(firstPage), false, nullptr, false, "Color",
                               kiv::PageChanger::PageHistoryChangeKind::Change, false, nullptr);
    this->RunToEnd(first);
    ASSERT_EQ(changer->CurrentPageName(), firstPage);
  }

  std::shared_ptr<kiv::PageChanger> changer;
  std::unique_ptr<kiv::KivPage> pages;
};

}  // namespace nerolu::test
