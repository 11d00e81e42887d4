// The tackle mint view model against the local game server: the first load (the left
// parent's full card, rows of two, the squids owned, the DSR), the candidates for a slot
// over a table of tackles against the Python reference, the preview's costs, refusal and
// probability text, one-box and great-success mints with their caches and analytics, a
// refused mint, a pair changed before its preview, and the offline twin.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/IAnalyticsAdapter.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "framework/page/parameter/IPageParameter.h"
#include "game/pages/tackle/mint/UITackleMintMainViewModel.h"
#include "game/pages/tackle/mint/UITackleMintTestMainViewModel.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/pages/tackle/params/UITackleMintPageParameter.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/game/pages/mint/MintOracle.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/ServerRunOptions.h"

namespace nerolu::test {
namespace {

namespace gs = kiv::test::gameserver;

// One counted event, with its parameters held by value so that a test can read them after the
// sending call has returned.
struct MintEvent {
  std::string name;
  kiv::AnalyticsEventParameters parameters;
};

// Keeps the counted events in the order they arrive and drops the two one-shot kinds, so a test's
// check for "no events" speaks of counted ones only.
class MintAnalyticsRecorder final : public kiv::IAnalyticsAdapter {
 public:
  void SendEventCount(const std::string& eventName, const kiv::AnalyticsEventParameters* parameters) override {
    // A null parameter pointer is stored as an empty set, which lets the tests ask for its size
    // without a null check.
    events.push_back({eventName, parameters ? *parameters : kiv::AnalyticsEventParameters{}});
  }
  void SendEventOneShot(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  void SendEventOneShotOneDay(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  std::vector<MintEvent> events;
};

// Joins the client's services to the game server of the base fixture. The container gets the same
// objects the members point to, so a test reads what the view model wrote to the footer, header,
// list frame or alert straight from those members.
class MintVmTest : public DomainPeerFixture {
 protected:
  void SetUp() override {
    DomainPeerFixture::SetUp();
    // The online flag is static and outlives the test, so its old value is kept here and given
    // back in TearDown, also after the test that goes offline.
    wasOnline = kiv::Kiv::IsOnline();
    kiv::Kiv::SetOnline(true);
    analyticsObject = plat::GameObject::Create("AnalyticsController");
    analytics = analyticsObject->AddComponent<kiv::AnalyticsController>();
    analytics->Adapters.push_back(recorder);
    analyticsFacade = std::make_unique<kiv::KivAnalytics>(analytics);
    SyncClock();
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<PageCommonInfoService>(pageCommon);
    builder.RegisterInstance<DeckInfoService>(deck);
    builder.RegisterInstance<TackleInfoService>(tackles);
    builder.RegisterInstance<TackleBoxInfoService>(boxes);
    builder.RegisterInstance<ItemInfoService>(items);
    builder.RegisterInstance<UIPageFooterViewModel>(footer);
    builder.RegisterInstance<UIPageHeaderViewModel>(header);
    builder.RegisterInstance<UICommonListFrameViewModel>(listFrame);
    builder.RegisterInstance<UIAlertZavoButtonDialogViewModel>(alert);
    root = builder.Build();
  }
  // Takes things down in the reverse order of SetUp: the container, then the facade built on the
  // controller, then the object that carries the controller. The base fixture goes last.
  void TearDown() override {
    root.reset();
    analyticsFacade.reset();
    if (analyticsObject) plat::Object::DestroyImmediate(analyticsObject.get());
    kiv::Kiv::SetOnline(wasOnline);
    DomainPeerFixture::TearDown();
  }

  // Copies the server's time into the client's clock. Call it again after each advance of
  // peerClock, or the two sides judge cool times by different moments.
  void SyncClock() { clock.Set(plat::DateTime::FromUnixTimeMilliseconds(peerClock->NowMs())); }
  // Waits for the task and drops its result. An exception from the task comes out of Await, so a
  // failed call ends the test here.
  void Run(plat::Task<> task) { (void)Await(task); }

  /// A tackle that may mint (level 5, whole, unlisted, never minted).
  std::uint64_t Parent(const std::string& rarity) {
    const auto id = server.AddTackle(player.userId, rarity);
    EditTackle(id, [](gs::TackleState& t) { t.level = 5; });
    return id;
  }
  // Changes a tackle in the server's state, behind the client's back. A tackle the client has
  // already cached does not show the edit until it is read again. The lookups use at(), so an
  // unknown player or id throws instead of adding an empty entry.
  template <class Edit>
  void EditTackle(std::uint64_t id, Edit edit) {
    server.EditState([&](gs::ModelState& s) { edit(s.players.at(player.userId).tackles.at(id)); });
  }

  /// A view model loaded as the tackle detail page opens the page on `left`.
  std::shared_ptr<UITackleMintMainViewModel> Opened(std::uint64_t left, std::vector<std::uint64_t> arrows = {}) {
    tackles->ClearMintableTackleCache();  // the tackles this test just added
    // Create chooses by the online flag at this moment: online as SetUp leaves it, the offline
    // twin after SetOnline(false).
    auto vm = UITackleMintMainViewModel::Create(*root);
    auto p = std::make_shared<UITackleMintPageParameter>();
    p->TackleId = TackleId(std::to_string(left));
    for (auto id : arrows) p->TackleIdList.emplace_back(std::to_string(id));
    // The pointer is cast to the interface before it goes into the std::any, because any_cast
    // matches the stored type exactly and would not find a base class of it.
    Run(vm->LoadAsync("TackleDetail", std::any(std::static_pointer_cast<kiv::IPageParameter>(p)), {}));
    return vm;
  }
  // Flattens the rows into ids in the order they are shown, left to right and top to bottom. A
  // card without an id gives an empty string, so it still counts in comparisons.
  static std::vector<std::string> IdsOfRows(const UITackleMintMainViewModel& vm) {
    std::vector<std::string> out;
    for (const auto& row : vm.TackleListViewModel)
      for (const auto& e : *row->TackleDetailDataList) out.push_back(e.DetailInfo->TackleId.Value.value_or(""));
    return out;
  }
  static std::vector<std::string> IdTexts(const std::vector<TackleId>& ids) {
    std::vector<std::string> out;
    for (const auto& id : ids) out.push_back(id.Value.value_or(""));
    return out;
  }
  /// Chooses `id` (one of the loaded cards) as the right parent, as the page's confirm does.
  static void ConfirmRight(UITackleMintMainViewModel& vm, std::uint64_t id) {
    // An id that is not among the loaded cards leaves the right card as it was, while the flag
    // below is set all the same. The right parent must therefore be added to the server before
    // Opened runs.
    for (const auto& e : vm.AllTackleDataList)
      if (e.DetailInfo->TackleId == TackleId(std::to_string(id))) vm.RightTackleDetailInfoViewModel = e.DetailInfo;
    vm.IsSetRightTackle = true;
  }

  bool wasOnline = false;
  // Members are built in the order they are declared: the settings come first, and pageCommon and
  // tackles must stand before boxes, which takes both.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<PageCommonInfoService> pageCommon = std::make_shared<PageCommonInfoService>(settings);
  std::shared_ptr<DeckInfoService> deck = std::make_shared<DeckInfoService>();
  std::shared_ptr<TackleInfoService> tackles = std::make_shared<TackleInfoService>(settings);
  std::shared_ptr<TackleBoxInfoService> boxes = std::make_shared<TackleBoxInfoService>(settings, pageCommon, tackles);
  std::shared_ptr<ItemInfoService> items = std::make_shared<ItemInfoService>(settings);
  std::shared_ptr<UIPageFooterViewModel> footer = std::make_shared<UIPageFooterViewModel>();
  std::shared_ptr<UIPageHeaderViewModel> header = std::make_shared<UIPageHeaderViewModel>();
  std::shared_ptr<UICommonListFrameViewModel> listFrame = std::make_shared<UICommonListFrameViewModel>();
  std::shared_ptr<UIAlertZavoButtonDialogViewModel> alert = std::make_shared<UIAlertZavoButtonDialogViewModel>();
  std::shared_ptr<plat::GameObject> analyticsObject;
  std::shared_ptr<kiv::AnalyticsController> analytics;
  std::shared_ptr<MintAnalyticsRecorder> recorder = std::make_shared<MintAnalyticsRecorder>();
  std::unique_ptr<kiv::KivAnalytics> analyticsFacade;
  std::shared_ptr<plat::di::Container> root;
};

TEST_F(MintVmTest, TheFirstLoadPresetsTheLeftParentAndReadsTheListSquidsAndDsr) {
  const auto left = Parent("EPIC");
  const auto other = Parent("RARE");
  const auto third = Parent("COMMON");
  (void)server.AddItem(player.userId, "3001", "XT1");
  (void)server.AddItem(player.userId, "3001", "XT1");
  (void)server.AddItem(player.userId, "1001");
  server.SetTackleBoxMintDsr(73);
  // Counted from the server after the three additions, as the player may start with tackles too.
  // The number can be odd or even, and the checks below allow for both.
  const std::size_t held = server.Tackles(player.userId).size();  // with the new player's own
  auto vm = Opened(left, {left, other});

  EXPECT_TRUE(vm->IsSetLeftTackle);
  EXPECT_FALSE(vm->IsSetRightTackle);
  EXPECT_EQ(vm->FirstTackleId, TackleId(std::to_string(left)));
  EXPECT_EQ(IdTexts(vm->TackleDetailTackleIdList), (std::vector<std::string>{std::to_string(left), std::to_string(other)}));
  // The left parent is the loaded card itself, with its rarity.
  ASSERT_NE(vm->LeftTackleDetailInfoViewModel->RaritySymbolViewModel, nullptr);
  EXPECT_EQ(vm->LeftTackleDetailInfoViewModel->RaritySymbolViewModel->RarityType, "EPIC");
  EXPECT_FALSE(vm->RightTackleDetailInfoViewModel->TackleId.Value);
  // Every loaded tackle (no filter yet), two cards a row, an odd last one alone.
  EXPECT_EQ(vm->AllTackleDataList.size(), held);
  // Rounds up: five tackles make three rows with one card in the last, four make two full rows.
  ASSERT_EQ(vm->TackleListViewModel.size(), (held + 1) / 2);
  EXPECT_EQ(vm->TackleListViewModel.back()->TackleDetailDataList->size(), held % 2 ? 1u : 2u);
  // With an even count the lone last card would go untested, so one more tackle is added and a
  // second view model is opened. That second load also explains the 2 expected for
  // tackleBoxMintInfo below.
  if (held % 2 == 0) {  // an odd count too: one more tackle
    (void)server.AddTackle(player.userId, "RARE");
    auto odd = Opened(left);
    EXPECT_EQ(odd->TackleListViewModel.back()->TackleDetailDataList->size(), 1u);
  }
  (void)third;
  // The two "3001" items of kind "XT1" are counted, the "1001" item is not.
  EXPECT_EQ(vm->PossessionValue, 2);
  EXPECT_EQ(vm->DsrNum, 73);
  EXPECT_EQ(Count("tackleBoxMintInfo"), held % 2 ? 1u : 2u);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowCenterButtonAndBackButton);
  EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::None);
  EXPECT_FALSE(footer->IsAutoClearCallback);
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Show);
  EXPECT_EQ(listFrame->DisplayType, CommonListType::TackleMint);
  EXPECT_EQ(listFrame->CreateTypeList, std::vector<CommonListType>{CommonListType::TackleMint});
  // The list frame is shared, so it shows the rows of the latest load. The server is asked for its
  // count again because held is out of date once the extra tackle was added: with four held, vm
  // has two rows but the frame has three.
  EXPECT_EQ(listFrame->DisplayDataList.size(), (server.Tackles(player.userId).size() + 1) / 2);
  // Before a preview the costs stand at zero and minting is off.
  EXPECT_EQ(vm->ZavoValue, "0");
  EXPECT_EQ(vm->SquidValue, 0);
  EXPECT_FALSE(vm->IsEnableMint);

  // Another parameter type presets nothing.
  auto plain = UITackleMintMainViewModel::Create(*root);
  // This parameter carries a tackle id as well, so it is the type that decides whether a left
  // parent is preset, not the presence of an id.
  auto detail = std::make_shared<UITackleDetailPageParameter>();
  detail->TackleId = TackleId(std::to_string(left));
  Run(plain->LoadAsync("TackleDetail", std::any(std::static_pointer_cast<kiv::IPageParameter>(detail)), {}));
  EXPECT_FALSE(plain->IsSetLeftTackle);
  EXPECT_FALSE(plain->FirstTackleId.Value);
  EXPECT_FALSE(plain->LeftTackleDetailInfoViewModel->TackleId.Value);
}

TEST_F(MintVmTest, TheCandidatesForASlotFollowTheReferenceOverATableOfTackles) {
  struct Row {
    const char* rarity;
    int level;
    bool broken, cooling, listed;
    int minted;
  };
  // The server offers tackles minted fewer than twice; the rarity's own limit is the page's.
  const std::vector<Row> rows = {
      {"EPIC", 5, false, false, false, 0},   {"RARE", 4, false, false, false, 0},  {"RARE", 12, true, false, false, 0},
      {"UNCOMMON", 6, false, true, false, 0}, {"EPIC", 9, false, false, true, 0},  {"COMMON", 5, false, false, false, 1},
      {"COMMON", 5, false, false, false, 0}, {"LEGENDARY", 30, false, false, false, 1}, {"RARE", 5, false, false, false, 0},
  };
  const auto left = Parent("RARE");
  nlohmann::json tackleRows = nlohmann::json::array();
  // The left parent is on the page's list like the others, so the reference must be given it too,
  // along with its id, to leave it out by the same rule.
  tackleRows.push_back({{"id", std::to_string(left)}, {"rarity", "RARE"}, {"level", 5}, {"broken", false}, {"listed", false}, {"minted", 0}});
  const std::int64_t now = peerClock->NowMs();
  for (const auto& r : rows) {
    const auto id = server.AddTackle(player.userId, r.rarity);
    EditTackle(id, [&](gs::TackleState& t) {
      t.level = r.level;
      if (r.broken) t.durabilityHearts = 0;
      if (r.cooling) t.mintableAtMs = now + 3600 * 1000;
      if (r.listed) t.listPrice = "3";
      t.mintingCount = r.minted;
    });
    nlohmann::json row = {{"id", std::to_string(id)}, {"rarity", r.rarity}, {"level", r.level}, {"broken", r.broken},
                          {"listed", r.listed}, {"minted", r.minted}};
    // Only a cooling tackle gets this key, one hour ahead of now. The loop further down finds the
    // rows to reset by it.
    if (r.cooling) row["mintableAt"] = now + 3600 * 1000;
    tackleRows.push_back(row);
  }
  auto vm = Opened(left);
  // The server answers newest first or oldest first: the reference walks the page's own order.
  nlohmann::json ordered = nlohmann::json::array();
  // Done before the first UpdateTackleListData, while the rows still hold the unfiltered list.
  // Afterwards the filtered-out tackles would be missing and the order of the whole could not be
  // read.
  for (const auto& id : IdsOfRows(*vm))
    for (const auto& row : tackleRows)
      if (row["id"] == id) ordered.push_back(row);
  // The left parent and the nine rows make ten. A tackle the page failed to load would drop out of
  // the question unnoticed, and page and reference would then agree on too short a list.
  ASSERT_EQ(ordered.size(), tackleRows.size());
  vm->UpdateTackleListData(false, true);
  const auto expected = MintOracle({{"candidates", {{"now", now}, {"left", std::to_string(left)}, {"right", nullptr}, {"tackles", ordered}}}});
  const auto want = expected["candidates"].get<std::vector<std::string>>();
  EXPECT_EQ(IdTexts(vm->TackleIdList), want);
  // The id list and the rows are two results of one update, so both are held against the same
  // answer, order included.
  EXPECT_EQ(IdsOfRows(*vm), want);
  EXPECT_EQ(vm->TackleListViewModel.size(), (want.size() + 1) / 2);
  EXPECT_EQ(listFrame->DisplayDataList.size(), vm->TackleListViewModel.size());

  // A confirmed right parent is not offered for the left slot either; the cool time ends.
  ConfirmRight(*vm, std::stoull(want.front()));
  // Two hours take the clock past the one-hour cool time. The server's clock moves first and
  // SyncClock carries the new time to the client.
  peerClock->Advance(2 * 3600 * 1000);
  SyncClock();
  // Nothing is loaded again: the same cards are filtered anew, so a different outcome comes from
  // the clock, the confirmed parent and the arguments alone.
  vm->UpdateTackleListData(true, false);
  for (auto& row : ordered)
    if (row.contains("mintableAt")) row["mintableAt"] = 0;
  const auto after = MintOracle(
      {{"candidates", {{"now", peerClock->NowMs()}, {"left", std::to_string(left)}, {"right", want.front()}, {"tackles", ordered}}}});
  EXPECT_EQ(IdTexts(vm->TackleIdList), after["candidates"].get<std::vector<std::string>>());
}

TEST_F(MintVmTest, ThePreviewGivesTheCostsTheRefusalAndTheProbabilityText) {
  struct Case {
    const char* left;
    const char* right;
    const char* ut;  // the player's UT
    bool mintable;
  };
  // A mint now costs 20 UT and 2 squids. A balance of 30 covers that and 5 does not, which makes
  // the third case the refused one. Previews spend nothing, so the two items added here serve
  // every case.
  gs::SetTackleCosts(server, "20", 2, "0");
  (void)server.AddItem(player.userId, "3001", "XT1");
  (void)server.AddItem(player.userId, "3001", "XT1");
  // The refused pair stands last because the alert is one object for the whole loop: a mintable
  // pair after it would also need the text to be emptied again.
  const std::vector<Case> cases = {{"COMMON", "RARE", "30", true}, {"LEGENDARY", "LEGENDARY", "30", true}, {"EPIC", "UNCOMMON", "5", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " " + c.right);
    server.SetBalance(player.userId, {.ut = c.ut});
    const auto a = Parent(c.left);
    const auto b = Parent(c.right);
    auto vm = Opened(a);
    ConfirmRight(*vm, b);
    const auto before = server.Log().size();
    Run(vm->OnPrepareMintingTackleBoxApiAsync(TackleId(std::to_string(a)), TackleId(std::to_string(b)), {}));
    // The case's place in the vector plus one, as the count runs on over the loop: 1, 2, 3. This
    // needs c to be a reference into cases; the address of a copy would give a meaningless
    // difference.
    EXPECT_EQ(Count("prepareMintingTackleBox"), static_cast<std::size_t>(&c - cases.data() + 1));
    // The log grows by one entry, so the preview sends its own request and no other.
    EXPECT_EQ(server.Log().size(), before + 1);
    EXPECT_EQ(vm->IsEnableMint, c.mintable);
    EXPECT_EQ(vm->ZavoValue, "20");
    EXPECT_EQ(vm->SquidValue, 2);
    EXPECT_EQ(alert->IsShowBuyZavoButton, !c.mintable);
    if (c.mintable)
      EXPECT_EQ(alert->Content, "");
    else
      EXPECT_NE(alert->Content.find("UT balance is not enough"), std::string::npos) << alert->Content;
    // The text from the server's rates (parents' rarities), with the words of no table loaded.
    const auto vars = LastVariables("prepareMintingTackleBox");
    (void)vars;
    ASSERT_NE(vm->ProbabilityPopupViewModel, nullptr);
    EXPECT_TRUE(vm->ProbabilityPopupViewModel->IsSetLayout);
    const std::string text = vm->ProbabilityPopupViewModel->PopupStringContent.value_or("");
    nlohmann::json rates = nlohmann::json::array();
    // The rates as the text lists them: read back from the server's own rules is the peer's
    // business; here the lines are re-parsed and the whole text rebuilt by the reference.
    std::size_t at = text.find("\n", 3);
    // The text begins with "<>" and a newline at index 2, then comes the line with the parents'
    // stars. Searching from 3 passes the first newline and finds the end of that second line,
    // after which the rates start.
    ASSERT_NE(at, std::string::npos);
    std::string rest = text.substr(at + 1);
    const std::vector<std::string> names = {"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"};
    while (!rest.empty()) {
      const auto end = rest.find('\n');
      const std::string line = rest.substr(0, end);
      std::size_t starCount = 0;
      // A star takes three bytes in UTF-8, hence the step of 3. Three stars give a count of 3 and
      // names[2], RARE; a line without stars makes the index wrap round and at() throws.
      for (std::size_t i = 0; (i = line.find("\u2605", i)) != std::string::npos; i += 3) ++starCount;
      const auto colon = line.find("\uFF1A");
      ASSERT_NE(colon, std::string::npos) << line;
      // The full-width colon is three bytes long too, and the line's last byte is left off. With
      // two stars the colon is at 6; for a line of 12 bytes the rate is the 12 - 6 - 4 = 2 bytes
      // from 9 on.
      rates.push_back({names.at(starCount - 1), line.substr(colon + 3, line.size() - colon - 4)});
      // The last line may lack a newline: end is then npos, substr took all that was left, and the
      // empty rest stops the loop.
      rest = end == std::string::npos ? "" : rest.substr(end + 1);
    }
    EXPECT_FALSE(rates.empty());
    const auto ref = MintOracle({{"probability",
                                  {{"left", c.left}, {"right", c.right}, {"rates", rates}, {"tackle", ""}, {"box", ""}, {"restricted", ""}}}});
    // Compares the whole text, so the heading, the parents' line, the order of the rates and the
    // line breaks count. The rates themselves were taken from this text, so their values are not
    // tested here.
    EXPECT_EQ(text, ref["probability"].get<std::string>());
  }
  // A left parent the list did not carry (no rarity on its card): no stars, the preview still answers.
  {
    const auto a = Parent("RARE");
    const auto b = Parent("EPIC");
    auto vm = Opened(b);
    ConfirmRight(*vm, b);
    // Replaces the loaded card by a bare one that has an id but no rarity symbol, the state the
    // text builder has to cope with.
    vm->LeftTackleDetailInfoViewModel = std::make_shared<UITackleDetailInfoViewModel>();
    vm->LeftTackleDetailInfoViewModel->TackleId = TackleId(std::to_string(a));
    // The last case left the balance at 5, which would turn this preview into a refusal.
    server.SetBalance(player.userId, {.ut = "30"});
    Run(vm->OnPrepareMintingTackleBoxApiAsync(TackleId(std::to_string(a)), TackleId(std::to_string(b)), {}));
    // rfind from position 0 can match only at the very start, so this tests a prefix. Nothing
    // stands before the multiplication sign, and the right parent's EPIC gives four stars.
    EXPECT_EQ(vm->ProbabilityPopupViewModel->PopupStringContent.value_or("").rfind("<>\n \u00D7 \u2605\u2605\u2605\u2605\n", 0), 0u)
        << vm->ProbabilityPopupViewModel->PopupStringContent.value_or("");
  }
  // Five stars at most, one at least.
  EXPECT_EQ(UITackleMintMainViewModel::GetStarsForRarity("COMMON"), "\u2605");
  EXPECT_EQ(UITackleMintMainViewModel::GetStarsForRarity("LEGENDARY"), "\u2605\u2605\u2605\u2605\u2605");
  EXPECT_EQ(UITackleMintMainViewModel::GetStarsForRarity("DEFAULT"), "\u2605\u2605\u2605\u2605\u2605");
  // Rarity names are matched with their case: "RARE" is known, "rare" throws.
  EXPECT_ANY_THROW((void)UITackleMintMainViewModel::GetStarsForRarity("rare"));
}

TEST_F(MintVmTest, OneBoxAndGreatSuccessMintsSetTheModeIdsCachesAndAnalytics) {
  struct Case {
    kiv::test::PeerMintOutcome outcome;
    bool squids;
    UITackleBoxGetDisplayMode mode;
    std::size_t boxes;
  };
  const std::vector<Case> cases = {{kiv::test::PeerMintOutcome::OneBox, false, UITackleBoxGetDisplayMode::OneTackleBox, 1},
                                   {kiv::test::PeerMintOutcome::GreatSuccess, true, UITackleBoxGetDisplayMode::TwoTackleBox, 2}};
  // Set once for both rounds, as two mints at 1 UT each stay far below 100.
  server.SetBalance(player.userId, {.ut = "100"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boxes);
    gs::SetTackleCosts(server, "1", c.squids ? 1 : 0, "0");
    // Added before the view model is opened. The mint with a squid cost needs one, the first round
    // needs none.
    if (c.squids) (void)server.AddItem(player.userId, "3001", "XT1");
    const auto a = Parent("RARE");
    const auto b = Parent("EPIC");
    auto vm = Opened(a);
    ConfirmRight(*vm, b);
    Run(vm->OnPrepareMintingTackleBoxApiAsync(TackleId(std::to_string(a)), TackleId(std::to_string(b)), {}));
    ASSERT_TRUE(vm->IsEnableMint);
    EXPECT_EQ(vm->SquidValue, c.squids ? 1 : 0);
    // Fixes the result of the next mint, which would otherwise depend on the server's rates.
    server.ScriptMintOutcomes({c.outcome});
    const auto boxesBefore = server.TackleBoxIds(player.userId);
    const auto commits = Count("mintTackleBox");
    // Emptied after the load and the preview, so the single event expected below belongs to the
    // mint.
    recorder->events.clear();
    Run(vm->OnMintTackleBoxApiAsync(TackleId(std::to_string(a)), TackleId(std::to_string(b)), {}));
    EXPECT_EQ(Count("mintTackleBox"), commits + 1);
    const auto boxesAfter = server.TackleBoxIds(player.userId);
    // The server's own list is the measure here: one more box after a plain mint, two after a
    // great success. The view model's list is checked against the same number.
    ASSERT_EQ(boxesAfter.size(), boxesBefore.size() + c.boxes);
    EXPECT_EQ(vm->TackleBoxGetDisplayMode, c.mode);
    EXPECT_EQ(vm->TackleBoxList.size(), c.boxes);
    EXPECT_EQ(vm->IsGreatSuccess(), c.boxes > 1);
    ASSERT_TRUE(vm->MintedTackleBoxAId.Value);
    // The A id comes from the first box of the answer and the B id from the second; with a single
    // box B stays without a value.
    EXPECT_EQ(vm->MintedTackleBoxAId.Value, vm->TackleBoxList[0]->id);
    if (c.boxes > 1)
      EXPECT_EQ(vm->MintedTackleBoxBId.Value, vm->TackleBoxList[1]->id);
    else
      EXPECT_FALSE(vm->MintedTackleBoxBId.Value);
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].name, "TackleMint");
    ASSERT_EQ(recorder->events[0].parameters.size(), 1u);
    const std::any& great = recorder->events[0].parameters.at("cp_is_great_success");
    // The pointer form of any_cast gives null unless the value is exactly a bool, so a 1 sent as
    // an int would fail here rather than throw in the line below.
    ASSERT_NE(std::any_cast<bool>(&great), nullptr);
    EXPECT_EQ(std::any_cast<bool>(great), c.boxes > 1);
    // The mintable list is read again; the items only after a squid cost.
    const auto tacklesBefore = Count("tackles");
    // Both counts are taken after the mint, so they measure only the two reads that follow.
    const auto itemsBefore = Count("items");
    // A list still in the cache would be answered without a request. The extra one shows that the
    // mint dropped it.
    Run(vm->OnGetTacklesApiAsync({}, false));
    EXPECT_EQ(Count("tackles"), tacklesBefore + 1);
    Run(vm->GetXt1ItemCountAsync(false, {}));
    // Without a squid cost the item count is still right and comes from the cache; with one it has
    // changed, so one request is due.
    EXPECT_EQ(Count("items"), itemsBefore + (c.squids ? 1 : 0));
  }
}

TEST_F(MintVmTest, ARefusedMintThrowsAndKeepsWhatTheLastMintSet) {
  server.SetBalance(player.userId, {.ut = "100"});
  const auto a = Parent("RARE");
  const auto b = Parent("RARE");
  auto vm = Opened(a);
  ConfirmRight(*vm, b);
  server.ScriptMintOutcomes({kiv::test::PeerMintOutcome::OneBox});
  // Goes straight to the mint without a preview: the call does not depend on
  // OnPrepareMintingTackleBoxApiAsync having run first.
  Run(vm->OnMintTackleBoxApiAsync(TackleId(std::to_string(a)), TackleId(std::to_string(b)), {}));
  const auto first = vm->MintedTackleBoxAId;
  ASSERT_TRUE(first.Value);
  // Now short of the cost: the server refuses, the call fails, nothing is counted.
  gs::SetTackleCosts(server, "500", 0, "0");
  const auto c = Parent("EPIC");
  recorder->events.clear();
  // The call stands outside the macro, so the refusal has to arrive through the awaited task; an
  // exception thrown by the call itself would fail the test.
  auto mint = vm->OnMintTackleBoxApiAsync(TackleId(std::to_string(a)), TackleId(std::to_string(c)), {});
  EXPECT_ANY_THROW((void)Await(mint));
  // The id and the mode are replaced only by a mint that went through, and the event is sent only
  // then, so a refusal leaves the earlier result readable.
  EXPECT_EQ(vm->MintedTackleBoxAId, first);
  EXPECT_EQ(vm->TackleBoxGetDisplayMode, UITackleBoxGetDisplayMode::OneTackleBox);
  EXPECT_TRUE(recorder->events.empty());
}

TEST_F(MintVmTest, TheOfflineTwinPresetsTheLeftParentAndAnswersWithoutTheServer) {
  // Has to come before Create, which picks the twin at that point. SetUp had switched the flag on.
  kiv::Kiv::SetOnline(false);
  auto vm = UITackleMintMainViewModel::Create(*root);
  ASSERT_NE(std::dynamic_pointer_cast<UITackleMintTestMainViewModel>(vm), nullptr);
  // A mark, not a needed setting: the online load changes this mode to
  // ShowCenterButtonAndBackButton, so finding ShowLauncher afterwards shows that the twin left the
  // footer alone.
  footer->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
  auto p = std::make_shared<UITackleMintPageParameter>();
  // Neither 42 nor 43 was added to the server; the twin takes the ids as they are given.
  p->TackleId = TackleId("42");
  const auto before = server.Log().size();
  Run(vm->LoadAsync("TackleDetail", std::any(std::static_pointer_cast<kiv::IPageParameter>(p)), {}));
  EXPECT_TRUE(vm->IsSetLeftTackle);
  EXPECT_EQ(vm->LeftTackleDetailInfoViewModel->TackleId, TackleId("42"));
  EXPECT_TRUE(vm->TackleListViewModel.empty());
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowLauncher);
  // There are no cards to filter here, and the update has to cope with the empty list.
  vm->UpdateTackleListData(false, true);
  Run(vm->OnPrepareMintingTackleBoxApiAsync(TackleId("42"), TackleId("43"), {}));
  EXPECT_TRUE(vm->IsEnableMint);
  EXPECT_EQ(vm->ZavoValue, "0");
  EXPECT_EQ(vm->SquidValue, 0);
  Run(vm->OnMintTackleBoxApiAsync(TackleId("42"), TackleId("43"), {}));
  EXPECT_EQ(vm->TackleBoxGetDisplayMode, UITackleBoxGetDisplayMode::OneTackleBox);
  // Differs from the online model, where a great success goes with two boxes: the twin reports one
  // box and a great success together. Code run against it must not work out one from the other.
  EXPECT_TRUE(vm->IsGreatSuccess());
  // Covers the load, the list update, the preview and the mint together: none of them reached the
  // server.
  EXPECT_EQ(server.Log().size(), before);
  EXPECT_TRUE(recorder->events.empty());
}

}  // namespace
}  // namespace nerolu::test
