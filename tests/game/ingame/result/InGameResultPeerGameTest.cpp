// The result page on a game played against the local game server: catches with every
// yield part, a second catch, a broken line, an untapped hit and a broken tackle; the
// finish record opens the page, whose rows, outcomes, weights, points and energy equal
// the server's totals and balance change, whose caches are cleared, and whose yield lines
// follow the server's parts.

#include "tests/game/ingame/result/InGameResultPageSupport.h"

#include "tests/peers/gameserver/GameModel.h"
#include "game/protocol/FishingOperations.h"
#include "game/ingame/result/UIYieldTokenValue.h"
#include "platform/ui/control/Button.h"

namespace nerolu::test {
namespace {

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
  kiv::test::ScriptedHit snapped;
  snapped.afterMs = 18000;
  snapped.tackleBroken = true;
  snapped.itemMasterId = "1005";
  peer.server.ScriptHits(user, {parts, heavy, lost, untapped, snapped});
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
  ASSERT_EQ(announced->size(), 5u);
  std::vector<std::shared_ptr<CatchResult>> catches;
  for (int i = 0; i < 3; ++i) {
    peer.peerClock->Advance(i == 0 ? 1500 : 4000);  // inside the hit's three seconds
    auto catchApi = std::make_shared<CatchZavoGraphQLApi>();
    catchApi->SetHitId(*(*announced)[i]->id);
    catches.push_back(Run(catchApi)->GetResult()->catchZavo);
  }
  peer.peerClock->Advance(8000);  // the untapped hit comes and goes
  peer.peerClock->Advance(1500);  // inside the last hit's three seconds: its tackle breaks
  auto snapApi = std::make_shared<CatchZavoGraphQLApi>();
  snapApi->SetHitId(*(*announced)[4]->id);
  catches.push_back(Run(snapApi)->GetResult()->catchZavo);
  const auto finish = Run(std::make_shared<FinishGameWithItemYieldsApi>())->GetResult();
  ASSERT_NE(finish, nullptr);
  const auto& game = *finish->finishGame;

  // The peer's totals: the catches' yields, the per-catch yields and the balance agree.
  const auto amount = [](const std::shared_ptr<Yield>& y) { return std::stod(y->amount.value_or("nan")); };
  ASSERT_TRUE(catches[0]->caught && catches[1]->caught);
  EXPECT_FALSE(catches[2]->caught) << "the line broke";
  EXPECT_FALSE(catches[3]->caught) << "the tackle broke";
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
  const auto& viewModelObject = *viewModel;
  EXPECT_EQ(typeid(viewModelObject), typeid(UIInGameResultMainViewModel));

  // One row per hit of the server, in its order, with the outcomes and weights it sent.
  ASSERT_EQ(viewModel->ResultContentViewModelList.size(), game.hits->size());
  ASSERT_EQ(Rows().childCount(), 5);
  struct Expected {
    EGameFinishResultHitResult state;
    const char* weight;
    const char* shown;
    bool isNew;
    const char* icon;
  };
  const Expected expected[] = {
      {EGameFinishResultHitResult::SUCCESS, "1.5", "1<size=20>.5", true, "result_icon_get"},
      {EGameFinishResultHitResult::SUCCESS, "1234.75", "1,234<size=20>.75", true, "result_icon_get"},
      {EGameFinishResultHitResult::LINE_BROKEN, "1.5", "1<size=20>.5", false, "result_icon_line_broken"},
      {EGameFinishResultHitResult::MISS, "1.5", "1<size=20>.5", false, "result_icon_miss"},
      {EGameFinishResultHitResult::TACKLE_BROKEN, "1.5", "1<size=20>.5", false, "result_icon_tackle_broken"}};
  for (int i = 0; i < 5; ++i) {
    const auto& rowModel = *viewModel->ResultContentViewModelList[static_cast<std::size_t>(i)];
    EXPECT_EQ(rowModel.State, expected[i].state) << i;
    EXPECT_EQ(rowModel.Weight, expected[i].weight) << i;
    EXPECT_EQ(rowModel.IsNew, expected[i].isNew) << i;
    const auto row = Row(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CurrentViewModel().get(), &rowModel);
    EXPECT_EQ(row->transform().Find("WeightRow/Weight")->gameObject().GetComponent<UIText>()->GetText(), expected[i].shown);
    EXPECT_EQ(row->transform().Find("Icon")->gameObject().GetComponent<plat::Image>()->spriteName(), expected[i].icon) << i;
  }
  EXPECT_FLOAT_EQ(page->transform().Find("List/Content")->gameObject().GetComponent<plat::RectTransform>()->sizeDelta.y,
                  5 * 122.0f + 36.0f);
  EXPECT_FALSE(Shown("List/CoolerBox"));
  EXPECT_TRUE(Shown("List/ZavoAreaBg"));

  // The totals of the server's finish.
  EXPECT_EQ(viewModel->TotalWeight, "1236.25");
  EXPECT_EQ(TextAt("Summary/WeightGroup/WeightTotal"), "1,236<size=40>.25");
  EXPECT_FLOAT_EQ(viewModel->ZavoPoints().ToSingle(), static_cast<float>(paid));
  EXPECT_FLOAT_EQ(viewModel->EnergyPointIconAndValueViewModel->Value.ToSingle(), -std::stof(*game.spentEnergyAmount));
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
  Put("UI/YieldLine.prefab", std::string(R"({"name": "YieldLine", "rect": true,
    "components": [{"$type": "UIYieldTokenValue", "yieldNameTxt": "Name", "yieldNameCommissionTxt": "Commission",
                    "yieldValueTxt": "Value",
                    "commissionLocalizeStringEvent": {"table": "InGameString", "key": "InGameCommissionsRate"}}],
    "children": [
      {"name": "Name", "rect": true, "components": [{"$type": "RichText"}, {"$type": "UIText", "text": ""}]},
      {"name": "Commission", "rect": true, "components": [{"$type": "RichText"}, {"$type": "UIText", "text": ""}]},
      {"name": "Value", "rect": true, "components": [{"$type": "RichText"}, {"$type": "UIText", "text": ""}]}]})"));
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

  // Home, by the page's home button: the cloud fade's count-down is switched off on the way.
  const auto* homeButton = page->transform().Find("Footer/HomeBtn");
  ASSERT_NE(homeButton, nullptr);
  ASSERT_TRUE(homeButton->gameObject().GetComponent<plat::Button>()->Press());
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Home"; }, 3000));
  EXPECT_FALSE(cloudFade->IsDisplayCountDownEnable);
}

}  // namespace
}  // namespace nerolu::test

