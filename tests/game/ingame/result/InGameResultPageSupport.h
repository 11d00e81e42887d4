#pragma once
// The result page's fixture: pages "Home" (plain) and "InGameResult" (the game's own page
// settings and view) over the local game server, with the localisation the page reads, and
// hand-made finish records.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/localize/LocalizeController.h"
#include "platform/localization/LocalizationSystem.h"
#include "tests/support/FrameworkScope.h"
#include "game/app/effect/ShareMessage.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/pages/UIInGameResultPageParameter.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/domain/recipe/RecipeInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "game/ingame/result/InGameResultTexts.h"
#include "game/ingame/result/UIInGameResult.h"
#include "game/ingame/result/UIInGameResultLifeTimeScope.h"
#include "game/ingame/result/UIInGameResultMainViewModel.h"
#include "game/ingame/result/UIResultContent.h"
#include "game/protocol/FishingRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/frame/FrameComponentRegistry.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"

namespace nerolu::test {

// Reads in binary so that the bytes reach the store unchanged on every platform. A file that
// cannot be opened gives an empty text, not an exception.
inline std::string ResultPageAssetText(const std::string& address) {
  std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The weight text serves twice: "0.5" becomes both the item's weight and the tail of its image
// address, "Sprites/zavo_0.5", so hits with different weights also have different images. The
// result text goes in unchecked, which lets a test pass a name the page does not know.
inline std::shared_ptr<GameFinishResultHit> HandMadeHit(const char* result, const char* weight, bool firstCatch) {
  auto hit = std::make_shared<GameFinishResultHit>();
  hit->item = std::make_shared<SampleItem>();
  hit->item->itemMaster = std::make_shared<ItemMaster>();
  hit->item->itemMaster->smallImageUrl = std::string("Sprites/zavo_") + weight;
  hit->item->weight = std::string(weight);
  hit->firstCatch = firstCatch;
  hit->result = std::string(result);
  hit->tackle = std::make_shared<Tackle>();
  hit->tackle->imageUrl = std::string("Sprites/tackle");
  return hit;
}

// Amounts stay text all the way into the record, so a test can use digits that a float would lose.
// The points become the single entry of the yields, and the play time is fixed at 185 seconds,
// which the page shows as 00:03:05.
inline std::shared_ptr<FinishGameApiResult> HandMadeFinish(std::vector<std::shared_ptr<GameFinishResultHit>> hits, bool turbo,
                                                    const char* totalWeight, const char* points, const char* energy) {
  auto finish = std::make_shared<FinishGameApiResult>();
  finish->finishGame = std::make_shared<GameFinishResult>();
  auto& game = *finish->finishGame;
  game.gameId = std::string("g-77");
  game.hits = std::move(hits);
  game.playSeconds = 185;
  game.spentEnergyAmount = std::string(energy);
  game.totalWeight = std::string(totalWeight);
  game.turbo = turbo;
  auto yield = std::make_shared<Yield>();
  yield->amount = std::string(points);
  game.yields = std::vector<std::shared_ptr<Yield>>{yield};
  return finish;
}

/// Pages "Home" (a plain page, first) and "InGameResult" (the game's own page settings and
/// view), with a game-play scope under a root container of the domain services the page uses.
class InGameResultPageTest : public kiv::test::PageFixture {
 protected:
  // The page changer waits for OpenHome, which calls Start() after the page settings are stored
  // and the service scopes are built.
  InGameResultPageTest() { startChanger = false; }

  // The component types are registered before anything is instantiated, since the stored prefabs
  // name their components by "$type".
  void SetUp() override {
    PageFixture::SetUp();
    plat::UIComponentTypes::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    FrameComponentRegistry::RegisterAll();
    InGameResultComponentRegistry::RegisterAll();
    // Kept before OpenHome changes the flag, so that a test run offline does not leave later tests
    // offline.
    wasOnline_ = kiv::Kiv::IsOnline();
    for (const std::string& address : {std::string("Game/UI/UIInGameResult.prefab"), std::string("Game/Page/InGameResult.asset")})
      Put(address, ResultPageAssetText(address));
    // Ties the event to the page: OpenResult asks for "in_game_result", and this entry on the
    // current page turns that into "InGameResult".
    Put("Page/Home.asset", std::string(R"({"$type": "PageSettings", "pageName": "Home", "uiRef": "UI/CMain.prefab",
      "eventList": [{"eventName": "in_game_result", "pageName": "InGameResult"}]})"));
    // Both pages have to be listed here by their settings address; Home's lives under "Page/",
    // while the result page's is the game's own asset stored above.
    Put("Page/Root.asset", std::string(R"({"$type": "PageTransitionSettings", "category": "Main",
      "pageTransitionDataList": [{"debugName": "Home", "pageSettings": "Page/Home.asset"},
                                 {"debugName": "InGameResult", "pageSettings": "Game/Page/InGameResult.asset"}]})"));
    changer->firstPageName = "Home";
    // The texts the page reads: the call to action and a commission line with its rate.
    Put("Localization/CommonString.json", std::string(R"({"name": "CommonString",
      "entries": {"FreeToPlayShareMessage": {"en-US": "Play free now!"}}})"));
    Put("Localization/InGameString.json", std::string(R"({"name": "InGameString",
      "entries": {"SkillBuff": {"en-US": "Skill buff"}, "InGameCommissionsRate": {"en-US": "Commission {0}%"}}})"));
    auto localeObject = plat::GameObject::Create("KivFramework");
    // The locale object, like the peer's two objects below, must outlive scene loads, because page
    // changes happen while they are in use.
    plat::Object::DontDestroyOnLoad(localeObject.get());
    localize = localeObject->AddComponent<kiv::LocalizeController>();
    localize->commonTableName = "CommonString";
    localize->commonLocalizeStringTables = {plat::TableReference::ByName("CommonString")};
    localizeFacade = std::make_unique<kiv::KivLocalize>(localize);
    localizeScope.AddService(localize);
    localizeScope.Start(engine);
    peer.Start(engine);
    plat::Object::DontDestroyOnLoad(peer.object.get());
    plat::Object::DontDestroyOnLoad(peer.cacheObject.get());
    // The account is static, so the old value is read before the test's own is set.
    previousHandle_ = ShareMessage::OfficialAccount();
    ShareMessage::SetOfficialAccount("@nerolu_official");
  }
  // Takes things down from the outside in: the page facade, then the game-play scope, then the
  // root container that scope was built on. The pointers are null when a test never called
  // OpenHome, as with the past-game summary, so root is checked and the resets do nothing.
  void TearDown() override {
    ShareMessage::SetOfficialAccount(previousHandle_);
    pages.reset();
    scope.reset();
    if (root) root->Dispose();
    peer.Stop(engine);
    kiv::Kiv::SetOnline(wasOnline_);
    localizeFacade.reset();
    // The controller may already have been disposed with its object; the check keeps the scope
    // from disposing it a second time.
    if (!localize->IsDisposed()) localizeScope.Dispose();
    PageFixture::TearDown();
  }

  /// Builds the scopes and opens "Home".
  void OpenHome(bool online = true) {
    // Set before any page opens, because the result page picks its view model by the online state
    // while it is opening.
    kiv::Kiv::SetOnline(online);
    plat::di::ContainerBuilder builder;
    // The same settings object is registered here and handed to the services below, so a change
    // made through the fixture's member is seen by all that hold it. The services a test may want
    // to reach are fixture members; the others are made in place and live in the container.
    builder.RegisterInstance<ProjectSettings>(settings);
    builder.RegisterInstance<PageCommonInfoService>(pageCommon);
    builder.RegisterInstance<DeckInfoService>(deckInfo);
    builder.RegisterInstance<TackleInfoService>(std::make_shared<TackleInfoService>(settings));
    builder.RegisterInstance<ItemInfoService>(std::make_shared<ItemInfoService>(settings));
    builder.RegisterInstance<RecipeInfoService>(std::make_shared<RecipeInfoService>());
    builder.RegisterInstance<LandInfoService>(landInfo);
    builder.RegisterInstance<WhaleInfoService>(std::make_shared<WhaleInfoService>(settings));
    builder.RegisterInstance<RankingInfoService>(std::make_shared<RankingInfoService>(settings));
    builder.RegisterInstance<UICloudFadeViewModel>(cloudFade);
    root = builder.Build();
    // The game-play scope takes the finished root as its parent, so root has to be built first.
    scope = std::make_unique<GamePlayLifeTimeScope>(root);
    scope->Build();
    Start();
    pages = std::make_unique<kiv::KivPage>(changer);
    changer->ChangeFirstPage();
    // Opening a page spans several frames, so the engine is stepped until the changer is idle and
    // the name matches, with 3000 as the limit. Checking the name as well stops an idle changer
    // that has not yet begun from passing.
    ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Home"; }, 3000));
  }
  /// Opens "in_game_result" with the finish record.
  void OpenResult(std::shared_ptr<FinishGameApiResult> finish) {
    // The record travels as the page's parameter, and the change is asked for by event name, while
    // the wait below looks for the page name.
    auto parameter = std::make_shared<UIInGameResultPageParameter>();
    parameter->FinishGameApiResult = std::move(finish);
    kiv::KivPage::ChangePage("in_game_result", parameter);
    ASSERT_TRUE(
        engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "InGameResult"; }, 3000));
    // The cast gives null if another kind of view is current, so the two checks after it guard
    // every later use of page.
    page = std::dynamic_pointer_cast<UIInGameResult>(kiv::KivPage::CurrentPageMainUI());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->ViewModelOfPage(), nullptr);
  }
  // Drives one server call to its end on the test's engine. A result other than Success marks the
  // test failed but the api still comes back, so the caller can go on to read it.
  template <class Api>
  std::shared_ptr<Api> Run(std::shared_ptr<Api> api) {
    auto run = kiv::KivDataApi::ExecuteAsync(api, {});
    engine.RunUntilComplete(run, 3000);
    EXPECT_EQ(api->ResultType(), kiv::DataApiResultType::Success);
    return api;
  }
  // A path that is not found and an object without a UIText both give "<missing>", so a comparison
  // fails with a readable text and is not confused with a label that is really empty.
  std::string TextAt(const char* path) const {
    const auto* found = page->transform().Find(path);
    const auto text = found ? found->gameObject().GetComponent<UIText>() : nullptr;
    return text ? text->GetText() : std::string("<missing>");
  }
  // Looks at the object's own active flag and not at its parents', so a child of a hidden group
  // can still count as shown. A path that is not found counts as not shown.
  bool Shown(const char* path) const {
    const auto* found = page->transform().Find(path);
    return found && found->gameObject().activeSelf();
  }
  // The path is dereferenced unchecked, so OpenResult must have succeeded first.
  [[nodiscard]] plat::Transform& Rows() const { return *page->transform().Find("List/Content/Rows"); }
  // The index must be below Rows().childCount(); check the count before walking the rows.
  [[nodiscard]] std::shared_ptr<UIResultContent> Row(int i) const {
    return Rows().GetChild(i).gameObject().GetComponent<UIResultContent>();
  }

  plat::LocalizationSystem localization{store};
  std::shared_ptr<kiv::LocalizeController> localize;
  std::unique_ptr<kiv::KivLocalize> localizeFacade;
  test_support::FrameworkScope localizeScope;
  UiPeerStack peer;
  // Declared ahead of pageCommon, whose initialiser uses it: members are built in the order of
  // their declaration.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<PageCommonInfoService> pageCommon = std::make_shared<PageCommonInfoService>(settings);
  std::shared_ptr<DeckInfoService> deckInfo = std::make_shared<DeckInfoService>();
  std::shared_ptr<LandInfoService> landInfo = std::make_shared<LandInfoService>();
  std::shared_ptr<UICloudFadeViewModel> cloudFade = std::make_shared<UICloudFadeViewModel>();
  std::shared_ptr<plat::di::Container> root;
  // Declared after root, so that it is destroyed before root even when TearDown has not reset it.
  std::unique_ptr<GamePlayLifeTimeScope> scope;
  std::unique_ptr<kiv::KivPage> pages;
  std::shared_ptr<UIInGameResult> page;

 private:
  bool wasOnline_ = true;
  std::string previousHandle_;
};

}  // namespace nerolu::test
