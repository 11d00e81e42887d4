// The result page through the page changer, from the game's own page assets: a game
// played against the local game server (catches with yield parts, a broken line, an
// untapped hit) whose finish record opens the page, and hand-made finish records for the
// outcomes, the turbo game and the empty game; the yield lines of the server's catch
// parts; the past game's summary with its own date; the way home.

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
#include "framework/page/KivPage.h"
#include "framework/presentation/KivLocalize.h"
#include "framework/presentation/LocalizeController.h"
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
#include "game/ingame/result/UICommonResultHistory.h"
#include "game/ingame/result/UIInGameResult.h"
#include "game/ingame/result/UIInGameResultLifeTimeScope.h"
#include "game/ingame/result/UIInGameResultMainViewModel.h"
#include "game/ingame/result/UIResultContent.h"
#include "game/ingame/result/UIYieldTokenValue.h"
#include "game/protocol/FishingOperations.h"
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
#include "platform/text/DateTimeFormatter.h"
#include "platform/time/UtcClock.h"
#include "platform/ui/Image.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

std::string ResultPageAssetText(const std::string& address) {
  std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The finish operation with the server's per-catch yields, which the game's own finish
/// leaves unselected.
class FinishGameWithItemYieldsApi final : public kiv::GraphQLRequestDataApi<FinishGameApiResult> {
 public:
  FinishGameWithItemYieldsApi() {
    Query = "mutation {\n  finishGame {\n    gameId hits { item { itemMaster { smallImageUrl } weight } firstCatch result "
            "tackle { imageUrl } } itemYields { count weight yields { amount parameters { amount rate type } } } "
            "playSeconds spentEnergyAmount totalWeight turbo yields { amount }\n  }\n}";
  }
  [[nodiscard]] bool IsMutation() const override { return true; }
};

std::shared_ptr<GameFinishResultHit> HandMadeHit(const char* result, const char* weight, bool firstCatch) {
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

std::shared_ptr<FinishGameApiResult> HandMadeFinish(std::vector<std::shared_ptr<GameFinishResultHit>> hits, bool turbo,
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
  InGameResultPageTest() { startChanger = false; }

  void SetUp() override {
    PageFixture::SetUp();
    GameUIComponentRegistry::RegisterAll();
    FrameComponentRegistry::RegisterAll();
    InGameResultComponentRegistry::RegisterAll();
    wasOnline_ = kiv::Kiv::IsOnline();
    for (const std::string& address : {std::string("Game/UI/UIInGameResult.prefab"), std::string("Game/Page/InGameResult.asset")})
      Put(address, ResultPageAssetText(address));
    Put("Page/Home.asset", nlohmann::json{{"$type", "PageSettings"},
                                          {"pageName", "Home"},
                                          {"uiRef", "UI/CMain.prefab"},
                                          {"eventList", {{{"eventName", "in_game_result"}, {"pageName", "InGameResult"}}}}});
    Put("Page/Root.asset", nlohmann::json{{"$type", "PageTransitionSettings"},
                                          {"category", "Main"},
                                          {"pageTransitionDataList",
                                           {{{"debugName", "Home"}, {"pageSettings", "Page/Home.asset"}},
                                            {{"debugName", "InGameResult"}, {"pageSettings", "Game/Page/InGameResult.asset"}}}}});
    changer->firstPageName = "Home";
    // The texts the page reads: the call to action and a commission line with its rate.
    Put("Localization/CommonString.json",
        nlohmann::json{{"name", "CommonString"},
                       {"entries", {{"FreeToPlayShareMessage", {{"en-US", "Play free now!"}}}}}});
    Put("Localization/InGameString.json",
        nlohmann::json{{"name", "InGameString"},
                       {"entries",
                        {{"SkillBuff", {{"en-US", "Skill buff"}}}, {"InGameCommissionsRate", {{"en-US", "Commission {0}%"}}}}}});
    auto localeObject = plat::GameObject::Create("KivFramework");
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
    previousHandle_ = ShareMessage::OfficialAccount();
    ShareMessage::SetOfficialAccount("@nerolu_official");
  }
  void TearDown() override {
    ShareMessage::SetOfficialAccount(previousHandle_);
    pages.reset();
    scope.reset();
    if (root) root->Dispose();
    peer.Stop(engine);
    kiv::Kiv::SetOnline(wasOnline_);
    localizeFacade.reset();
    if (!localize->IsDisposed()) localizeScope.Dispose();
    PageFixture::TearDown();
  }

  /// Builds the scopes and opens "Home".
  void OpenHome(bool online = true) {
    kiv::Kiv::SetOnline(online);
    plat::di::ContainerBuilder builder;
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
    scope = std::make_unique<GamePlayLifeTimeScope>(root);
    scope->Build();
    Start();
    pages = std::make_unique<kiv::KivPage>(changer);
    changer->ChangeFirstPage();
    ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Home"; }, 3000));
  }
  /// Opens "in_game_result" with the finish record.
  void OpenResult(std::shared_ptr<FinishGameApiResult> finish) {
    auto parameter = std::make_shared<UIInGameResultPageParameter>();
    parameter->FinishGameApiResult = std::move(finish);
    kiv::KivPage::ChangePage("in_game_result", parameter);
    ASSERT_TRUE(
        engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "InGameResult"; }, 3000));
    page = std::dynamic_pointer_cast<UIInGameResult>(kiv::KivPage::CurrentPageMainUI());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->ViewModelOfPage(), nullptr);
  }
  template <class Api>
  std::shared_ptr<Api> Run(std::shared_ptr<Api> api) {
    auto run = kiv::KivDataApi::ExecuteAsync(api, {});
    engine.RunUntilComplete(run, 3000);
    EXPECT_EQ(api->ResultType(), kiv::DataApiResultType::Success);
    return api;
  }
  std::string TextAt(const char* path) const {
    const auto* found = page->transform().Find(path);
    const auto text = found ? found->gameObject().GetComponent<UIText>() : nullptr;
    return text ? text->GetText() : std::string("<missing>");
  }
  bool Shown(const char* path) const {
    const auto* found = page->transform().Find(path);
    return found && found->gameObject().activeSelf();
  }
  [[nodiscard]] plat::Transform& Rows() const { return *page->transform().Find("List/Content/Rows"); }
  [[nodiscard]] std::shared_ptr<UIResultContent> Row(int i) const {
    return Rows().GetChild(i).gameObject().GetComponent<UIResultContent>();
  }

  plat::LocalizationSystem localization{store};
  std::shared_ptr<kiv::LocalizeController> localize;
  std::unique_ptr<kiv::KivLocalize> localizeFacade;
  test_support::FrameworkScope localizeScope;
  UiPeerStack peer;
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<PageCommonInfoService> pageCommon = std::make_shared<PageCommonInfoService>(settings);
  std::shared_ptr<DeckInfoService> deckInfo = std::make_shared<DeckInfoService>();
  std::shared_ptr<LandInfoService> landInfo = std::make_shared<LandInfoService>();
  std::shared_ptr<UICloudFadeViewModel> cloudFade = std::make_shared<UICloudFadeViewModel>();
  std::shared_ptr<plat::di::Container> root;
  std::unique_ptr<GamePlayLifeTimeScope> scope;
  std::unique_ptr<kiv::KivPage> pages;
  std::shared_ptr<UIInGameResult> page;

 private:
  bool wasOnline_ = true;
  std::string previousHandle_;
};

TEST_F(InGameResultPageTest, AGameOfTheServerShowsItsRowsWeightsAndYieldsAndClearsTheCaches) {
  const auto user = peer.player.userId;
  std::string playerName;
  peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
    auto& player = state.players.at(user);
    kiv::test::gameserver::DeckCell cell;
    cell.landId = player.lands.begin()->first;
    cell.tackleId = player.tackles.begin()->first;
    player.deck[1] = cell;
    player.lands.begin()->second.commissionRate = 5;
    playerName = player.name;
  });
  // A catch with every yield part, a second catch, a hit whose line breaks, and one never tapped.
  kiv::test::ScriptedHit parts;
  parts.afterMs = 1000;
  parts.weight = "1.5";
  parts.yield = "1";
  parts.rarityBonus = "0.25";
  parts.skillBonus = "0.5";
  parts.landCommission = true;
  parts.itemMasterId = "1001";
  kiv::test::ScriptedHit heavy;
  heavy.afterMs = 5000;
  heavy.weight = "1234.75";
  heavy.yield = "2";
  heavy.itemMasterId = "1002";
  kiv::test::ScriptedHit lost;
  lost.afterMs = 9000;
  lost.lineBreakRate = "100";
  lost.itemMasterId = "1003";
  kiv::test::ScriptedHit untapped;
  untapped.afterMs = 13000;
  untapped.itemMasterId = "1004";
  peer.server.ScriptHits(user, {parts, heavy, lost, untapped});
  peer.server.SetHitAnnounceAheadMs(60000);
  const std::string utBefore = peer.server.Balance(user).ut;

  OpenHome();
  // The page-common data the home page holds when the game ends.
  auto common = pageCommon->GetPageCommonInfoAsync(true, {}).AsTask();
  engine.RunUntilComplete(common, 3000);
  auto decks = deckInfo->GetDeckInfoAsync(true, {}).AsTask();
  engine.RunUntilComplete(decks, 3000);
  auto lands = landInfo->GetLandInfoAsync(true, {}).AsTask();
  engine.RunUntilComplete(lands, 3000);
  ASSERT_TRUE(deckInfo->IsCached());
  ASSERT_TRUE(landInfo->IsCached());

  auto start = std::make_shared<StartGameGraphQLApi>();
  start->SetClientTime(plat::DateTime::UtcNow());
  Run(start);
  const auto& announced = start->GetResult()->startGame->hits;
  ASSERT_TRUE(announced.has_value());
  ASSERT_EQ(announced->size(), 4u);
  std::vector<std::shared_ptr<CatchResult>> catches;
  for (int i = 0; i < 3; ++i) {
    peer.peerClock->Advance(i == 0 ? 1500 : 4000);  // inside the hit's three seconds
    auto catchApi = std::make_shared<CatchZavoGraphQLApi>();
    catchApi->SetHitId(*(*announced)[i]->id);
    catches.push_back(Run(catchApi)->GetResult()->catchZavo);
  }
  peer.peerClock->Advance(8000);  // the untapped hit comes and goes
  const auto finish = Run(std::make_shared<FinishGameWithItemYieldsApi>())->GetResult();
  ASSERT_NE(finish, nullptr);
  const auto& game = *finish->finishGame;

  // The peer's totals: the catches' yields, the per-catch yields and the balance agree.
  const auto amount = [](const std::shared_ptr<Yield>& y) { return std::stod(y->amount.value_or("nan")); };
  ASSERT_TRUE(catches[0]->caught && catches[1]->caught);
  EXPECT_FALSE(catches[2]->caught) << "the line broke";
  const double paid = amount(catches[0]->yields->front()) + amount(catches[1]->yields->front());
  EXPECT_DOUBLE_EQ(paid, 1.6625 + 2) << "1 + 0.25 + 0.5, less 5 % of 1.75, then 2";
  EXPECT_DOUBLE_EQ(amount(game.yields->front()), paid);
  ASSERT_TRUE(game.itemYields.has_value());
  ASSERT_EQ(game.itemYields->size(), 2u);
  EXPECT_DOUBLE_EQ(amount((*game.itemYields)[0]->yields->front()) + amount((*game.itemYields)[1]->yields->front()), paid);
  EXPECT_DOUBLE_EQ(std::stod(peer.server.Balance(user).ut) - std::stod(utBefore), paid);

  const auto meBefore = peer.Count("me");
  const auto balanceBefore = peer.Count("balance");
  OpenResult(finish);
  const auto viewModel = page->ViewModelOfPage();
  EXPECT_EQ(typeid(*viewModel), typeid(UIInGameResultMainViewModel));

  // One row per hit of the server, in its order, with the outcomes and weights it sent.
  ASSERT_EQ(viewModel->ResultContentViewModelList.size(), game.hits->size());
  ASSERT_EQ(Rows().childCount(), 4);
  struct Expected {
    EGameFinishResultHitResult state;
    const char* weight;
    const char* shown;
    bool isNew;
  };
  const Expected expected[] = {{EGameFinishResultHitResult::SUCCESS, "1.5", "1<size=20>.5", true},
                               {EGameFinishResultHitResult::SUCCESS, "1234.75", "1,234<size=20>.75", true},
                               {EGameFinishResultHitResult::MISS, "1.5", "1<size=20>.5", false},
                               {EGameFinishResultHitResult::MISS, "1.5", "1<size=20>.5", false}};
  for (int i = 0; i < 4; ++i) {
    const auto& rowModel = *viewModel->ResultContentViewModelList[static_cast<std::size_t>(i)];
    EXPECT_EQ(rowModel.State, expected[i].state) << i;
    EXPECT_EQ(rowModel.Weight, expected[i].weight) << i;
    EXPECT_EQ(rowModel.IsNew, expected[i].isNew) << i;
    const auto row = Row(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CurrentViewModel().get(), &rowModel);
    EXPECT_EQ(row->transform().Find("WeightRow/Weight")->gameObject().GetComponent<UIText>()->GetText(), expected[i].shown);
  }
  EXPECT_FLOAT_EQ(page->transform().Find("List/Content")->gameObject().GetComponent<plat::RectTransform>()->sizeDelta.y,
                  4 * 122.0f + 36.0f);
  EXPECT_FALSE(Shown("List/CoolerBox"));
  EXPECT_TRUE(Shown("List/ZavoAreaBg"));

  // The totals of the server's finish.
  EXPECT_EQ(viewModel->TotalWeight, "1236.25");
  EXPECT_EQ(TextAt("Summary/WeightGroup/WeightTotal"), "1,236<size=40>.25");
  EXPECT_FLOAT_EQ(viewModel->ZavoPoints(), static_cast<float>(paid));
  EXPECT_FLOAT_EQ(viewModel->EnergyPointIconAndValueViewModel->Value, -std::stof(*game.spentEnergyAmount));
  EXPECT_EQ(TextAt("Summary/GameId"), "GameID: " + *game.gameId);
  EXPECT_EQ(TextAt("Summary/PlayTimeContent/PlayTime"), InGameResultTexts::PlayTimeText(game.playSeconds));
  EXPECT_TRUE(Shown("Summary/PlayTimeContent"));
  EXPECT_FALSE(Shown("Summary/TurboZavoLogo"));
  EXPECT_EQ(TextAt("Header/UserName"), playerName);
  EXPECT_EQ(TextAt("Header/Date"), InGameResultTexts::DateText(kiv::KivLocalize::GetSelectLocaleCode(), plat::DateTime::Now()));

  // The held page-common data was used as it is; one me query asked for the invitation link.
  EXPECT_EQ(peer.Count("balance"), balanceBefore);
  EXPECT_EQ(peer.Count("me"), meBefore + 1);
  EXPECT_EQ(peer.Count("usdAutoRates"), 1u);
  EXPECT_FALSE(deckInfo->IsCached()) << "the game changed the deck's tackles";
  EXPECT_FALSE(landInfo->IsCached());

  // The share texts carry the server's points.
  const auto* settingsOfPage = page->Settings().get();
  ASSERT_NE(settingsOfPage, nullptr);
  EXPECT_EQ(InGameResultTexts::NativeShareText(viewModel->ZavoPoints(), settingsOfPage),
            "3.6625 $FYNQ\n#Nerolu\n#FishingGame\n");

  // The yield lines of the first catch, from the parts the server listed.
  const auto& partsOfCatch = *catches[0]->yields->front()->parameters;
  ASSERT_EQ(partsOfCatch.size(), 4u);
  Put("UI/YieldLine.prefab",
      nlohmann::json{{"name", "YieldLine"},
                     {"rect", true},
                     {"components",
                      {{{"$type", "UIYieldTokenValue"}, {"yieldNameTxt", "Name"}, {"yieldNameCommissionTxt", "Commission"},
                        {"yieldValueTxt", "Value"},
                        {"commissionLocalizeStringEvent", {{"table", "InGameString"}, {"key", "InGameCommissionsRate"}}}}}},
                     {"children",
                      {{{"name", "Name"}, {"rect", true}, {"components", {{{"$type", "RichText"}}, {{"$type", "UIText"}, {"text", ""}}}}},
                       {{"name", "Commission"},
                        {"rect", true},
                        {"components", {{{"$type", "RichText"}}, {{"$type", "UIText"}, {"text", ""}}}}},
                       {{"name", "Value"}, {"rect", true}, {"components", {{{"$type", "RichText"}}, {{"$type", "UIText"}, {"text", ""}}}}}}}});
  auto lineTemplate = store.LoadAsset<plat::GameObject>("UI/YieldLine.prefab");
  ASSERT_EQ(lineTemplate.Status(), plat::AsyncOperationStatus::Succeeded);
  struct Line {
    const char* value;
    bool commissionShown;
  };
  const Line lines[] = {{"1", false}, {"+0.25", false}, {"+0.5", false}, {"-0.0875", true}};
  for (std::size_t i = 0; i < partsOfCatch.size(); ++i) {
    const auto& part = *partsOfCatch[i];
    auto model = std::make_shared<UIYieldTokenValueViewModel>();
    model->YieldParameterType = part.typeValue();
    model->YieldValue = part.amount.value_or("");
    model->CommissionRate = part.rate.value_or("");
    const auto object = plat::GameObject::Instantiate(*lineTemplate.Result());
    const auto line = object->GetComponent<UIYieldTokenValue>();
    auto bind = line->InitializeAsync(model, {});
    engine.RunUntilComplete(bind, 100);
    const auto value = object->transform().Find("Value")->gameObject().GetComponent<UIText>();
    EXPECT_EQ(value->GetText(), lines[i].value) << i;
    EXPECT_EQ(object->transform().Find("Commission")->gameObject().activeSelf(), lines[i].commissionShown) << i;
    EXPECT_EQ(object->transform().Find("Name")->gameObject().activeSelf(), !lines[i].commissionShown) << i;
    if (i > 0) {
      EXPECT_EQ(value->GetColor(), i == 3 ? line->MinusColor() : line->PlusColor()) << i;
    }
    if (lines[i].commissionShown) {
      EXPECT_EQ(line->commissionLocalizeStringEvent->arguments, std::vector<std::string>{"5"});
    }
    plat::Object::Destroy(object.get());
  }

  // Home: the cloud fade's count-down is switched off on the way.
  page->OnOpenHome();
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Home"; }, 3000));
  EXPECT_FALSE(cloudFade->IsDisplayCountDownEnable);
}

TEST_F(InGameResultPageTest, EachOutcomeHasItsIconBackgroundVeilAndNewMark) {
  OpenHome();
  OpenResult(HandMadeFinish({HandMadeHit("SUCCESS", "0.5", true), HandMadeHit("LINE_BROKEN", "2", true),
                             HandMadeHit("TACKLE_BROKEN", "3", false), HandMadeHit("MISS", "4", true),
                             HandMadeHit("Success", "5", true)},
                            true, "12", "0", "10"));
  struct Expected {
    const char* icon;
    const char* bg;
    bool veil;
    bool isNew;
  };
  // The template's look stays for a result the row does not know (named in another case).
  const auto& templateRow = *page->transform().Find("Templates/ResultContent")->gameObject().GetComponent<UIResultContent>();
  const Expected expected[] = {{"result_icon_get", "result_bg_get", false, true},
                               {"result_icon_line_broken", "result_bg_miss", true, false},
                               {"result_icon_tackle_broken", "result_bg_miss", true, false},
                               {"result_icon_miss", "result_bg_miss", true, false},
                               {"", "", true, true}};
  (void)templateRow;
  ASSERT_EQ(Rows().childCount(), 5);
  for (int i = 0; i < 5; ++i) {
    const auto row = Row(i);
    const auto& t = row->transform();
    EXPECT_EQ(t.Find("Icon")->gameObject().GetComponent<plat::Image>()->spriteName(), expected[i].icon) << i;
    EXPECT_EQ(t.Find("Bg")->gameObject().GetComponent<plat::Image>()->spriteName(), expected[i].bg) << i;
    EXPECT_EQ(t.Find("Filter")->gameObject().activeSelf(), expected[i].veil) << i;
    EXPECT_EQ(t.Find("NewIcon")->gameObject().activeSelf(), expected[i].isNew) << i;
  }
  EXPECT_EQ(page->ViewModelOfPage()->ResultContentViewModelList[4]->State, EGameFinishResultHitResult::Unknown)
      << "the names are read as the server writes them";
  // A turbo game: the logo in place of the play time; a whole weight has no size tag;
  // the energy shows as spent.
  EXPECT_TRUE(Shown("Summary/TurboZavoLogo"));
  EXPECT_FALSE(Shown("Summary/PlayTimeContent"));
  EXPECT_EQ(TextAt("Summary/WeightGroup/WeightTotal"), "12");
  EXPECT_EQ(TextAt("Summary/EnergyPoint/Value"), "-10");
  EXPECT_EQ(TextAt("Summary/ZavoPoint/Value"), "+0.000");
  EXPECT_FLOAT_EQ(page->transform().Find("List/Content")->gameObject().GetComponent<plat::RectTransform>()->sizeDelta.y,
                  5 * 122.0f + 36.0f);
}

TEST_F(InGameResultPageTest, AGameWithoutHitsShowsTheCoolerBox) {
  OpenHome();
  OpenResult(HandMadeFinish({}, false, "0", "0", "10"));
  EXPECT_EQ(Rows().childCount(), 0);
  EXPECT_TRUE(Shown("List/CoolerBox"));
  EXPECT_FALSE(Shown("List/ZavoAreaBg"));
  EXPECT_FLOAT_EQ(page->transform().Find("List/Content")->gameObject().GetComponent<plat::RectTransform>()->sizeDelta.y,
                  36.0f);
  EXPECT_EQ(TextAt("Summary/PlayTimeContent/PlayTime"), "00:03:05");
}

TEST_F(InGameResultPageTest, OfflineThePageOpensOnItsEmptyViewModel) {
  OpenHome(false);
  const auto usdBefore = peer.Count("usdAutoRates");
  OpenResult(HandMadeFinish({HandMadeHit("SUCCESS", "1", true)}, false, "1", "1", "10"));
  EXPECT_EQ(typeid(*page->ViewModelOfPage()), typeid(UIInGameResultTestMainViewModel));
  EXPECT_EQ(Rows().childCount(), 0);
  EXPECT_EQ(peer.Count("usdAutoRates"), usdBefore) << "offline asks the server nothing";
  EXPECT_TRUE(Shown("List/CoolerBox"));
  EXPECT_EQ(TextAt("Summary/GameId"), "GameID: ");
  EXPECT_EQ(page->ViewModel(), page->ViewModelOfPage()) << "the opening ran to its end and bound the empty view model";
}

TEST(InGameResultOverlapTest, RectanglesOverlapOnlyWhenTheyShareAnInnerPoint) {
  struct Case {
    glm::vec4 a;
    glm::vec4 b;
    bool overlap;
  };
  for (const auto& c : {Case{{0, 0, 10, 10}, {5, 5, 10, 10}, true}, Case{{0, 0, 10, 10}, {10, 0, 10, 10}, false},
                        Case{{0, 0, 10, 10}, {0, 10, 10, 10}, false}, Case{{0, 0, 10, 10}, {2, 2, 1, 1}, true},
                        Case{{0, 0, 10, 10}, {-20, 0, 10, 10}, false}})
    EXPECT_EQ(UIInGameResult::IsOverlapping(c.a, c.b), c.overlap) << c.b.x << "," << c.b.y;
}

/// The summary of one past game from a template of the test.
class PastGameSummaryTest : public InGameResultPageTest {
 protected:
  std::shared_ptr<UICommonResultHistory> MakeSummary() {
    const auto text = [](const char* name) {
      return nlohmann::json{{"name", name}, {"rect", true}, {"components", {{{"$type", "RichText"}}, {{"$type", "UIText"}, {"text", ""}}}}};
    };
    Put("UI/ResultHistory.prefab",
        nlohmann::json{{"name", "ResultHistory"},
                       {"rect", true},
                       {"components",
                        {{{"$type", "UICommonResultHistory"}, {"txtNowDatetime", "Date"}, {"weightTotalText", "Weight"},
                          {"playTimeText", "PlayTime"}}}},
                       {"children", {text("Date"), text("Weight"), text("PlayTime")}}});
    auto handle = store.LoadAsset<plat::GameObject>("UI/ResultHistory.prefab");
    EXPECT_EQ(handle.Status(), plat::AsyncOperationStatus::Succeeded);
    object_ = plat::GameObject::Instantiate(*handle.Result());
    return object_->GetComponent<UICommonResultHistory>();
  }
  std::string TextOf(const char* path) const {
    return object_->transform().Find(path)->gameObject().GetComponent<UIText>()->GetText();
  }
  std::shared_ptr<plat::GameObject> object_;
};

TEST_F(PastGameSummaryTest, APastGameShowsItsOwnDateAndAPlainSummaryTheTimeOfTheRefresh) {
  plat::ManualUtcClock clock(plat::DateTime(2026, 12, 28, 21, 0, 0, 0, plat::DateTimeKind::Utc));
  const auto summary = MakeSummary();
  auto past = std::make_shared<UIResultHistoryDatedViewModel>();
  past->PlayedAt = plat::DateTime(2025, 12, 24, 18, 30, 0, 0, plat::DateTimeKind::Utc);
  past->TotalWeight = "1234.5";
  past->PlayTime = "00:03:05";
  auto bind = summary->InitializeAsync(past, {});
  engine.RunUntilComplete(bind, 100);
  const std::string locale = kiv::KivLocalize::GetSelectLocaleCode();
  EXPECT_EQ(TextOf("Date"), InGameResultTexts::DateText(locale, past->PlayedAt->ToLocalTime()));
  EXPECT_NE(TextOf("Date"), InGameResultTexts::DateText(locale, plat::DateTime::Now())) << "not the refresh's time";
  EXPECT_EQ(TextOf("Weight"), "1,234<size=40>.5");
  EXPECT_EQ(TextOf("PlayTime"), "00:03:05");

  // A summary that carries no time shows the time of its refresh; the button does nothing.
  auto plain = std::make_shared<UIResultHistoryViewModel>();
  plain->TotalWeight = "3";
  auto rebind = summary->InitializeAsync(plain, {});
  engine.RunUntilComplete(rebind, 100);
  EXPECT_EQ(TextOf("Date"), InGameResultTexts::DateText(locale, plat::DateTime::Now()));
  summary->OnClickButton();

  // With an action the button runs it.
  int clicks = 0;
  plain->OnButtonClicked = [&clicks](plat::CancellationToken) -> plat::Task<> {
    ++clicks;
    co_return;
  };
  summary->OnClickButton();
  EXPECT_EQ(clicks, 1);
  plat::Object::Destroy(object_.get());
  engine.StepFrames(1);
}

}  // namespace
}  // namespace nerolu::test
