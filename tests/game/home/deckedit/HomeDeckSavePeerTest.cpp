// The deck save against the local game server: what one setDeckItems carries (read back from
// the server's log as JSON text, u64 ids exact) against decks written by hand, which tackles
// are refreshed, the deck reloads, the refusals and failures (the caches stay as they were),
// the bad-id check before the send, the preview deck of a staged swap, the cell details, and
// the offline twin.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/util/Kiv.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/banner/HomeBanner.h"
#include "game/domain/chat/ChatMessage.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/game/GameInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/home/parts/UIHomePartViewModels.h"
#include "game/home/preview/HomeSkillEffectPreview.h"
#include "game/home/swap/HomeSwapPairs.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/home/viewmodel/UIHomeTestMainViewModel.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/numeric/Exceptions.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

using json = nlohmann::json;
namespace gs = kiv::test::gameserver;

// Both ids lie above the signed 64-bit range, and a double would round either of them to
// 18446744073709551616, since doubles just below 2^64 are 2048 apart. A signed or floating-point
// step anywhere on the way to the server or back would therefore change them and break the deck
// comparisons.
constexpr std::uint64_t kFarLandId = 18446744073709551557ull;   // near the top of u64
constexpr std::uint64_t kFarTackleId = 18446744073709551000ull;

// Drives the home view model and its services directly, with no page, against the local game
// server. The tests follow one pattern: prepare the server and the edit cache, note the log's
// size, act, then compare the requests logged since that mark, the server's state and the cached
// deck.
class HomeDeckSavePeerTest : public ::testing::Test {
 public:  // the case tables' lambdas reach the fixture through a reference
  // The order matters: the dispatcher is bound and the online flag raised before anything talks to
  // the server, and the server's deck is built before the view model loads it. Otherwise the first
  // load would see a player without these cells.
  void SetUp() override {
    kiv::KivEvent::Bind(dispatcher.get());
    // The online flag is static and outlives the fixture, so its old value is kept here and put
    // back in TearDown for the tests that follow.
    wasOnline_ = kiv::Kiv::IsOnline();
    kiv::Kiv::SetOnline(true);
    peer.Start(engine);
    BuildDeck();
    vm = MakeViewModel();
    LoadDeckAndTackles();
  }
  void TearDown() override {
    // The container is still null if SetUp stopped before MakeViewModel, hence the check. It is
    // disposed while the server and the dispatcher are still up.
    if (container) container->Dispose();
    peer.Stop(engine);
    kiv::Kiv::SetOnline(wasOnline_);
    kiv::KivEvent::Unbind(dispatcher.get());
    dispatcher->Dispose();
  }

  /// 1: land 1 + item I; 2: land 2; 3: the far land + tackle A; 4: land 4 + the far tackle;
  /// 5: land 5 + tackle B. Tackle C is the player's but on no cell.
  void BuildDeck() {
    // Each call adds new tackles, lands and an item, so the ids in `a`, `b`, `c`, `item` and
    // `lands` change whenever a case rebuilds the deck. Code that needs them must read the fields
    // when it runs and not keep copies from before the call.
    const auto user = peer.player.userId;
    a = peer.server.AddTackle(user);
    b = peer.server.AddTackle(user);
    c = peer.server.AddTackle(user);
    item = peer.server.AddItem(user, "1");
    // Five lands are added but lands[2] goes on no cell, because cell 3 takes the far land
    // instead.
    for (auto& l : lands) l = peer.server.AddLand(user);
    peer.server.EditState([&](gs::ModelState& state) {
      auto& p = state.players.at(user);
      // The far land is a copy of the first land under another id, and the far tackle below is a
      // copy of A. The id inside the record and the map key have to be changed together, or the
      // server's model would hold an entry that disagrees with its own key.
      gs::LandState far = p.lands.at(lands[0]);
      far.id = kFarLandId;
      p.lands[kFarLandId] = far;
      gs::TackleState farTackle = p.tackles.at(a);
      farTackle.id = kFarTackleId;
      p.tackles[kFarTackleId] = farTackle;
      // Cells left by an earlier case would otherwise survive, such as a tackle that a save had
      // moved.
      p.deck.clear();
      p.deck[1] = gs::DeckCell{lands[0], std::nullopt, item};
      p.deck[2] = gs::DeckCell{lands[1], std::nullopt, std::nullopt};
      p.deck[3] = gs::DeckCell{kFarLandId, a, std::nullopt};
      p.deck[4] = gs::DeckCell{lands[3], kFarTackleId, std::nullopt};
      p.deck[5] = gs::DeckCell{lands[4], b, std::nullopt};
      // Six cells are open but five are filled, which gives the tests a cell 6 that is allowed on
      // the server and has no land.
      p.maximumDeckItemsCount = 6;
    });
  }

  // Registers the fixture's own instances, so that a test can look at the same deck service, deck
  // view model and panel that the view model works on. The services made in place are needed to
  // build it but are not looked at afterwards.
  std::shared_ptr<UIHomeMainViewModel> MakeViewModel() {
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<ProjectSettings>(settings);
    builder.RegisterInstance<DeckInfoService>(deckService);
    builder.RegisterInstance<TackleInfoService>(tackleService);
    builder.RegisterInstance<ItemInfoService>(itemService);
    builder.RegisterInstance<GameInfoService>(gameService);
    builder.RegisterInstance<FishingDeckViewModel>(deck);
    builder.RegisterInstance<PageCommonInfoService>(std::make_shared<PageCommonInfoService>(settings));
    builder.RegisterInstance<ChatMessageService>(std::make_shared<ChatMessageService>());
    builder.RegisterInstance<HomeBannerService>(std::make_shared<HomeBannerService>());
    builder.RegisterInstance<UIFishingDeckCellSetInfoViewModel>(panel);
    container = builder.Build();
    return UIHomeMainViewModel::Create(*container);
  }
  // Puts the server's current deck into the view model and loads the tackles. It must follow each
  // BuildDeck, or the view model would keep showing the ids of the deck before. It does not lower
  // the stale flag of the deck: a later RefreshDeckFromServerIfStaleAsync still asks once.
  void LoadDeckAndTackles() {
    auto deckLoad = deckService->GetDeckInfoAsync(true).AsTask();
    vm->SetDeck(engine.RunUntilComplete(deckLoad, 4000));
    auto tackles = tackleService->GetTackleInfoAsync(true).AsTask();
    engine.RunUntilComplete(tackles, 4000);
  }
  // An exception that ends the task comes out of this call, which is what lets the failure tests
  // wrap Save in EXPECT_ANY_THROW.
  void Await(plat::Task<> task) { engine.RunUntilComplete(task, 4000); }
  void Save(int position) { Await(vm->SaveModifyDeckCacheAsync(DeckPosition(position), {})); }
  /// The modify state's start on a cell: the edit cache refilled from the deck.
  void BeginEdit(int position) {
    // The apply and remove calls take no position and work on the current cell, so the selection
    // has to be in place before an edit. Clearing before the refill drops picks that an earlier
    // case staged on the same view model.
    vm->CurrentSelectDeckPosition = DeckPosition(position);
    vm->ClearModifyDeckCache();
    vm->InitializeModifyDeckCacheFromDeckApi();
  }

  // Serves as a mark: taken just before an action, it is the index of the first request that
  // action logs.
  [[nodiscard]] std::size_t LogSize() const { return peer.server.Log().size(); }
  /// The root fields of the requests since `from`.
  [[nodiscard]] std::vector<std::string> FieldsSince(std::size_t from) const {
    // One entry per root field, not per request, in the order of the log. The tests rely on that
    // order when they look at the first and last field.
    std::vector<std::string> out;
    const auto log = peer.server.Log();
    for (std::size_t i = from; i < log.size(); ++i)
      for (const auto& f : log[i].rootFields) out.push_back(f);
    return out;
  }
  /// The `deckItemInputs` of every setDeckItems since `from`, absent members left out.
  [[nodiscard]] std::vector<json> SentDecksSince(std::size_t from) const {
    std::vector<json> out;
    const auto log = peer.server.Log();
    for (std::size_t i = from; i < log.size(); ++i) {
      if (std::find(log[i].rootFields.begin(), log[i].rootFields.end(), "setDeckItems") == log[i].rootFields.end())
        continue;
      // The JSON parser keeps whole numbers up to the u64 maximum as unsigned integers, so the far
      // ids arrive here without rounding. A request without `deckItemInputs` makes at() throw,
      // which fails the test.
      json inputs = json::parse(log[i].variablesJson).at("deckItemInputs");
      // Null members are erased so that a cell sent as position 2, a land and a null tackleId
      // equals the handwritten cell that has no tackleId. Erasing invalidates the iterator, so the
      // loop goes on from the one erase returns.
      for (auto& in : inputs)
        for (auto it = in.begin(); it != in.end();) it = it->is_null() ? in.erase(it) : std::next(it);
      out.push_back(inputs);
    }
    return out;
  }
  /// The tackle ids asked for by the "tackles" requests since `from`.
  [[nodiscard]] std::multiset<std::string> ReloadedTacklesSince(std::size_t from) const {
    // A multiset keeps repeats: a tackle asked for twice gives two entries and fails the
    // comparison with a single expected one, where a set would hide it.
    std::multiset<std::string> out;
    const auto log = peer.server.Log();
    for (std::size_t i = from; i < log.size(); ++i) {
      if (std::find(log[i].rootFields.begin(), log[i].rootFields.end(), "tackles") == log[i].rootFields.end())
        continue;
      // An id can stand in the variables as a string or as a number; both are turned into the same
      // plain digits, so the result can be compared with Text().
      const json vars = json::parse(log[i].variablesJson);
      for (const auto& [name, value] : vars.items())  // the query input, whatever its variable's name
        if (value.is_object() && value.contains("ids"))
          for (const auto& id : value.at("ids")) out.insert(id.is_string() ? id.get<std::string>() : id.dump());
    }
    return out;
  }
  // Gives nullopt both for a cell that is not in the server's deck and for a cell without a
  // tackle. The value is copied out inside the callback, so no reference into the server's state
  // outlives it.
  [[nodiscard]] std::optional<std::uint64_t> ServerTackleOn(int position) const {
    std::optional<std::uint64_t> out;
    peer.server.ReadState([&](const gs::ModelState& s) {
      const auto& d = s.players.at(peer.player.userId).deck;
      if (d.count(position)) out = d.at(position).tackleId;
    });
    return out;
  }
  // An absent cell, a cell without a tackle and a tackle without an id all give "-", the same text
  // the tests use when the server has no tackle on a cell.
  [[nodiscard]] std::string CachedTackleOn(int position) const {
    const DeckItem* it = vm->TryGetDeckItemAt(DeckPosition(position));
    return it && it->tackle && it->tackle->id ? *it->tackle->id : "-";
  }
  /// The whole deck as the server has it before any edit, with cell `changes` applied.
  [[nodiscard]] json Deck(const std::function<void(json&)>& changes = {}) const {
    // The cells stand in ascending position, so index n is cell n + 1: a change to d[2] edits cell
    // 3. The order is part of the check, since JSON arrays are equal only when their elements
    // match one by one.
    json d = json::array({
        {{"position", 1}, {"landId", lands[0]}, {"itemId", item}},
        {{"position", 2}, {"landId", lands[1]}},
        {{"position", 3}, {"landId", kFarLandId}, {"tackleId", a}},
        {{"position", 4}, {"landId", lands[3]}, {"tackleId", kFarTackleId}},
        {{"position", 5}, {"landId", lands[4]}, {"tackleId", b}},
    });
    // An empty function means an unchanged deck. Calling it without this check would throw
    // std::bad_function_call.
    if (changes) changes(d);
    return d;
  }
  static std::string Text(std::uint64_t id) { return std::to_string(id); }

  plat::Engine engine;
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  UiPeerStack peer;
  // Has to be declared above the tackle and item services, whose initialisers pass it on; members
  // are initialised in the order of declaration.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<DeckInfoService> deckService = std::make_shared<DeckInfoService>();
  std::shared_ptr<TackleInfoService> tackleService = std::make_shared<TackleInfoService>(settings);
  std::shared_ptr<ItemInfoService> itemService = std::make_shared<ItemInfoService>(settings);
  std::shared_ptr<GameInfoService> gameService = std::make_shared<GameInfoService>();
  std::shared_ptr<FishingDeckViewModel> deck = std::make_shared<FishingDeckViewModel>();
  std::shared_ptr<UIFishingDeckCellSetInfoViewModel> panel = std::make_shared<UIFishingDeckCellSetInfoViewModel>();
  std::shared_ptr<plat::di::Container> container;
  std::shared_ptr<UIHomeMainViewModel> vm;
  std::uint64_t a = 0, b = 0, c = 0, item = 0;
  std::array<std::uint64_t, 5> lands{};

 private:
  bool wasOnline_ = true;
};

// For each case the handwritten deck, the set of refreshed tackles and the order of requests are
// checked, and then the cached deck is compared with the server's cell by cell.
TEST_F(HomeDeckSavePeerTest, ASaveSendsTheWholeEditedDeckOnceAndRefreshesTheTacklesThatMoved) {
  // `edit` changes the edit cache or the staged picks, `expectedChanges` turns the starting deck
  // into the one that must be sent, and `reloaded` names the tackles to refresh. They are
  // functions because the table is built once while BuildDeck renews the ids for each case.
  struct Case {
    const char* name;
    int position;
    std::function<void(HomeDeckSavePeerTest&)> edit;
    std::function<void(json&)> expectedChanges;
    std::function<std::multiset<std::string>(const HomeDeckSavePeerTest&)> reloaded;
  };
  const std::vector<Case> cases = {
      {"tackle A picked on cell 5 swaps with B on cell 3", 5,
       [](HomeDeckSavePeerTest& t) { t.vm->ApplyTackleToCurrentCellWithSwap(TackleId(t.a)); },
       [this](json& d) {
         // Cell 5 held B and takes A, so cell 3, where A was, gets B. Both tackles moved and both
         // are refreshed.
         d[2]["tackleId"] = b;
         d[4]["tackleId"] = a;
       },
       [](const HomeDeckSavePeerTest& t) { return std::multiset<std::string>{Text(t.a), Text(t.b)}; }},
      {"the tackle taken off cell 3", 3,
       [](HomeDeckSavePeerTest& t) { t.vm->RemoveTackleFromCurrentCellWithRestoreIfNeeded(); },
       [](json& d) { d[2].erase("tackleId"); },
       [](const HomeDeckSavePeerTest& t) { return std::multiset<std::string>{Text(t.a)}; }},
      {"a commit that changes nothing", 2, [](HomeDeckSavePeerTest&) {}, {},
       [](const HomeDeckSavePeerTest&) { return std::multiset<std::string>{}; }},
      {"a free tackle and the item moved onto cell 2", 2,
       [](HomeDeckSavePeerTest& t) {
         t.vm->ApplyTackleToCurrentCellWithSwap(TackleId(t.c));
         t.vm->ApplyItemToCurrentCellWithSwap(ItemId(t.item));
       },
       [this](json& d) {
         // The item leaves cell 1 for cell 2, which had none to give back, so cell 1 ends without
         // an item. Moving an item refreshes no tackle: C alone is expected.
         d[0].erase("itemId");
         d[1]["tackleId"] = c;
         d[1]["itemId"] = item;
       },
       [](const HomeDeckSavePeerTest& t) { return std::multiset<std::string>{Text(t.c)}; }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The save of the case before has changed the server's deck, so each case starts again from a
    // rebuilt and reloaded one.
    BuildDeck();
    LoadDeckAndTackles();
    BeginEdit(k.position);
    k.edit(*this);
    const auto from = LogSize();
    Save(k.position);

    const auto sent = SentDecksSince(from);
    // Stops here unless there is exactly one deck, because the next lines read sent[0] and the
    // first and last logged field.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Deck(k.expectedChanges)) << sent[0].dump();
    EXPECT_EQ(ReloadedTacklesSince(from), k.reloaded(*this)) << "each moved tackle once";
    const auto fields = FieldsSince(from);
    EXPECT_EQ(std::count(fields.begin(), fields.end(), "deck"), 1) << "the deck is read once, after the send";
    EXPECT_EQ(fields.front(), "setDeckItems");
    EXPECT_EQ(fields.back(), "prepareIncreasingMaximumDeckItemsCount") << "the add-cell check asks again after a save";
    // A finished save leaves the deck fresh but the land list stale, so the two flags must not be
    // lowered together.
    EXPECT_FALSE(vm->DeckDetailCacheNeedsServerRefresh());
    EXPECT_TRUE(vm->LandListCacheNeedsServerRefresh());
    EXPECT_EQ(vm->StagedTackleId(), InvalidIdOf<TackleId>()) << "the commit emptied the staged picks";
    // The cache must hold what the server now has and not merely what was sent, so both sides are
    // read again for the five cells.
    for (int position = 1; position <= 5; ++position) {
      const auto onServer = ServerTackleOn(position);
      EXPECT_EQ(CachedTackleOn(position), onServer ? Text(*onServer) : "-") << "cell " << position;
    }
  }
}

TEST_F(HomeDeckSavePeerTest, NothingIsSentForACellWithoutLandOrWithoutADeck) {
  BeginEdit(6);  // open on the server, but no land on it
  const auto from = LogSize();
  Save(6);
  EXPECT_TRUE(FieldsSince(from).empty());

  // Cell 3 has a land on the server, yet with no deck cached the merged inputs are empty. Save
  // then returns without a request, so an empty deck is never sent in place of the real one.
  vm->DeckCache = nullptr;
  Save(3);
  EXPECT_TRUE(FieldsSince(from).empty());
  EXPECT_TRUE(vm->BuildMergedDeckItemInputsForSave().empty());
}

TEST_F(HomeDeckSavePeerTest, ARefusedOrFailedSendLeavesTheDeckCacheAndTheCommittedEditAsTheyWere) {
  struct Case {
    const char* name;
    std::function<void(HomeDeckSavePeerTest&)> edit;
    std::string code;
    bool committedA;  // the edit entry of cell 5 holds A after the commit (else B)
  };
  // The first two cases write straight into the edit cache. Applying A with a swap would hand B to
  // cell 3 and give a valid deck, while the direct write leaves A on cells 3 and 5 for the server
  // to refuse. The foreign land leaves the tackle alone, so that case still expects B on cell 5.
  const std::vector<Case> cases = {
      {"the same tackle on two cells",
       [](HomeDeckSavePeerTest& t) { t.vm->SetModifyDeckCache(DeckPosition(5), TackleId(t.a)); },
       "APP_INVALID_DECK_ITEM", true},
      {"a land that is not the player's",
       [](HomeDeckSavePeerTest& t) { t.vm->SetModifyDeckCache(DeckPosition(5), LandId(std::uint64_t{777})); },
       "APP_INVALID_DECK_ITEM", false},
      {"during a game",
       [](HomeDeckSavePeerTest& t) {
         // The game starts on the server after the edit, so the deck itself is valid and the
         // running game is the reason for the refusal.
         t.vm->ApplyTackleToCurrentCellWithSwap(TackleId(t.a));
         t.peer.server.EditState(
             [&](gs::ModelState& s) { s.players.at(t.peer.player.userId).game = gs::GameState{}; });
       },
       "APP_IN_GAME", true},
      {"a failure the server reports",
       [](HomeDeckSavePeerTest& t) {
         t.vm->ApplyTackleToCurrentCellWithSwap(TackleId(t.a));
         t.peer.server.FailNextWithError("setDeckItems", "APP_MAINTENANCE", "Down for a while.");
       },
       "APP_MAINTENANCE", true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    BuildDeck();
    // BuildDeck does not end a game. Without the reset, the game from the third case would make
    // the fourth fail with APP_IN_GAME and not with its own code.
    peer.server.EditState([&](gs::ModelState& s) { s.players.at(peer.player.userId).game.reset(); });
    LoadDeckAndTackles();
    BeginEdit(5);
    k.edit(*this);
    const auto cacheBefore = vm->DeckCache;
    const auto from = LogSize();
    EXPECT_ANY_THROW(Save(5));

    const auto log = peer.server.Log();
    // One new entry means that the send was the last request: no tackles, deck or add-cell check
    // followed it.
    ASSERT_EQ(log.size(), from + 1) << "no refresh after a failed send";
    ASSERT_EQ(log.back().rootFields, std::vector<std::string>{"setDeckItems"});
    EXPECT_EQ(log.back().errorCodes, std::vector<std::string>{k.code});
    // The same deck object must still be cached; the next two checks read its cells, as the object
    // could also have been changed in place.
    EXPECT_EQ(vm->DeckCache, cacheBefore);
    EXPECT_EQ(CachedTackleOn(3), Text(a));
    EXPECT_EQ(CachedTackleOn(5), Text(b));
    EXPECT_EQ(ServerTackleOn(5), b) << "the server's deck is unchanged";
    // The load in LoadDeckAndTackles leaves this flag raised, so the rule here is that a failed
    // save must not lower it.
    EXPECT_TRUE(vm->DeckDetailCacheNeedsServerRefresh());
    // The staged pick is committed to the edit cache before the send and not rolled back when the
    // send fails, so a retry starts from the player's choice.
    EXPECT_EQ(vm->GetModifyCacheEntry(DeckPosition(5)).TackleId, TackleId(k.committedA ? a : b))
        << "the edit cache keeps the committed values";
  }
}

// A save is not atomic: once the server has accepted the deck, a failing refresh does not undo it.
// Here the server ends with A on cell 5 while the cache still shows B, and the raised stale flag
// is what lets the two meet again.
TEST_F(HomeDeckSavePeerTest, AFailedRefreshAfterTheSendLeavesTheOldDeckCachedAndFlaggedStale) {
  for (const char* failing : {"tackles", "deck"}) {
    SCOPED_TRACE(failing);
    BuildDeck();
    LoadDeckAndTackles();
    BeginEdit(5);
    vm->ApplyTackleToCurrentCellWithSwap(TackleId(a));
    const auto cacheBefore = vm->DeckCache;
    // Set after the load, which asks for the deck and the tackles itself and would use up the
    // failure before the save.
    peer.server.FailNextWithError(failing, "APP_MAINTENANCE", "Down for a while.");
    const auto from = LogSize();
    EXPECT_ANY_THROW(Save(5));
    EXPECT_EQ(SentDecksSince(from).size(), 1u);
    EXPECT_EQ(ServerTackleOn(5), a) << "the send went through";
    EXPECT_EQ(vm->DeckCache, cacheBefore);
    EXPECT_EQ(CachedTackleOn(5), Text(b)) << "the cached deck is not replaced";
    EXPECT_TRUE(vm->DeckDetailCacheNeedsServerRefresh()) << "the next modify state reads the deck again";
  }
}

TEST_F(HomeDeckSavePeerTest, AnIdThatIsNotANumberFailsTheSaveBeforeTheSendNamingTheCell) {
  struct Case {
    const char* name;
    int position;
    std::function<void(HomeDeckSavePeerTest&)> edit;
    std::string cellText;
  };
  // The whole deck is sent, so a bad id on any cell stops the save: in the second case cell 2 is
  // saved and the message names cell 1.
  const std::vector<Case> cases = {
      {"a staged tackle", 5,
       [](HomeDeckSavePeerTest& t) { t.vm->ApplyTackleToCurrentCellWithSwap(TackleId(std::string("12x"))); },
       "Deck cell 5"},
      {"an item in the edit cache", 2,
       [](HomeDeckSavePeerTest& t) { t.vm->SetModifyDeckCache(DeckPosition(1), ItemId(std::string("abc"))); },
       "Deck cell 1"},
      {"a tackle beyond u64", 2,
       [](HomeDeckSavePeerTest& t) {
         // This is 2^64, one more than the largest u64, so it consists of digits alone and still
         // has to be rejected.
         t.vm->SetModifyDeckCache(DeckPosition(4), TackleId(std::string("18446744073709551616")));
       },
       "Deck cell 4"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // No rebuild is needed here: nothing reaches the server, and BeginEdit refills the entries
    // that the previous case spoiled.
    BeginEdit(k.position);
    k.edit(*this);
    const auto entriesBefore = vm->ModifyDeckCache;
    const auto stagedBefore = vm->StagedTackleId();
    const auto from = LogSize();
    // Only FormatException is caught. A save that succeeds reaches ADD_FAILURE, and another
    // exception type leaves the test body, which GoogleTest reports as a failure.
    try {
      Save(k.position);
      ADD_FAILURE() << "the save went through";
    } catch (const plat::FormatException& e) {
      EXPECT_NE(std::string(e.what()).find(k.cellText), std::string::npos) << e.what();
    }
    EXPECT_TRUE(FieldsSince(from).empty()) << "nothing is sent";
    for (std::size_t i = 0; i < entriesBefore.size(); ++i) {
      EXPECT_EQ(vm->ModifyDeckCache[i].TackleId, entriesBefore[i].TackleId) << i;
      EXPECT_EQ(vm->ModifyDeckCache[i].ItemId, entriesBefore[i].ItemId) << i;
      EXPECT_EQ(vm->ModifyDeckCache[i].LandId, entriesBefore[i].LandId) << i;
    }
    // The id check comes before the commit. Afterwards the staged "12x" is still staged and not
    // yet in the edit entries, unlike with a refused send, where the commit has already happened.
    EXPECT_EQ(vm->StagedTackleId(), stagedBefore) << "the staged pick stays for another try";
  }
}

TEST_F(HomeDeckSavePeerTest, TheStaleDeckIsReadOnceUntilTheNextPageLoad) {
  // The deck loaded in SetUp still counts as stale, so the first call asks for it and lowers the
  // flag, and the second finds it lowered and sends nothing.
  const auto from = LogSize();
  Await(vm->RefreshDeckFromServerIfStaleAsync({}));
  Await(vm->RefreshDeckFromServerIfStaleAsync({}));
  const auto fields = FieldsSince(from);
  EXPECT_EQ(fields, std::vector<std::string>{"deck"});
  EXPECT_FALSE(vm->DeckDetailCacheNeedsServerRefresh());
  EXPECT_TRUE(vm->LandListCacheNeedsServerRefresh());
  EXPECT_EQ(vm->DeckCache, deckService->Domain());
}

TEST_F(HomeDeckSavePeerTest, ThePreviewDeckShowsTheStagedPicksAndTheCellsTheyWouldSwapWith) {
  BeginEdit(5);
  vm->ApplyTackleToCurrentCellWithSwap(TackleId(a));
  vm->ApplyItemToCurrentCellWithSwap(ItemId(item));
  const auto cells = vm->BuildPreviewDeckCellList();
  ASSERT_EQ(cells.size(), 5u);
  // Maps a position to its index, cell 5 to index 4. The size check above keeps these reads in
  // range.
  const auto at = [&](int position) { return cells[static_cast<std::size_t>(position - 1)]; };
  EXPECT_EQ(at(5).TackleId, TackleId(a));
  EXPECT_EQ(at(3).TackleId, TackleId(b)) << "the holder gets the selected cell's swappable tackle";
  EXPECT_EQ(at(5).ItemId, ItemId(item));
  EXPECT_FALSE(at(1).HasItem()) << "cell 5 had no item to hand on";
  EXPECT_EQ(at(3).LandId, LandId(kFarLandId));
  // B on cell 3, the far tackle on cell 4 and A on cell 5; cells 1 and 2 have no tackle and are
  // left out.
  EXPECT_EQ(HomeSkillEffectPreview::GetActiveTacklePositionsFromPreview(cells), (std::vector<std::int32_t>{3, 4, 5}));

  // Lowered first, so that a raised flag below can only come from the preview calculation.
  panel->SetWasChangedFlag(false);
  vm->CalculateSkillEffectPreview();
  EXPECT_TRUE(panel->WasChangedFlag());
}

TEST_F(HomeDeckSavePeerTest, TheCellDetailsAndTheSummaryComeFromTheCachedDeck) {
  // The lookups return null both for a cell that lacks the part, such as the tackle on cell 2, and
  // for a position outside the deck, such as 9. Callers have to check before using the result.
  const auto tackle = vm->GetTackleDetailInfoFromDeckApiCache(DeckPosition(3));
  ASSERT_NE(tackle, nullptr);
  EXPECT_TRUE(tackle->IsOriginalOnCurrentEditDeckCell);
  EXPECT_EQ(vm->GetTackleDetailInfoFromDeckApiCache(DeckPosition(2)), nullptr);
  EXPECT_EQ(vm->GetTackleDetailInfoFromDeckApiCache(DeckPosition(9)), nullptr);
  const auto land = vm->GetLandDetailInfoFromDeckApiCache(DeckPosition(2));
  ASSERT_NE(land, nullptr);
  EXPECT_TRUE(land->IsOriginalOnCurrentEditDeckCell);
  const auto onCell = vm->GetItemDetailInfoFromDeckApiCache(DeckPosition(1));
  ASSERT_NE(onCell, nullptr);
  // The item's details leave this flag down, while those of the tackle and the land raise it.
  EXPECT_FALSE(onCell->IsOriginalOnCurrentEditDeckCell);
  EXPECT_EQ(vm->GetItemDetailInfoFromDeckApiCache(DeckPosition(2)), nullptr);

  const auto summary = vm->GetDeckSkillEffectSummaryFromDeckApiCache(DeckPosition(1));
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->bonus, "1") << "the server counts the item's skill on cell 1";
  EXPECT_EQ(vm->GetDeckSkillEffectSummaryFromDeckApiCache(DeckPosition(9)), nullptr);
}

TEST_F(HomeDeckSavePeerTest, OfflineTheEditorAsksNothingAndShowsTheCannedLand) {
  auto offline = std::make_shared<UIHomeTestMainViewModel>();
  // The offline view model gets the loaded deck, in which cell 3 holds A, and still returns no
  // tackle for that cell and its fixed land for cell 1. Its answers therefore do not come from the
  // deck.
  offline->DeckCache = vm->DeckCache;
  offline->CurrentSelectDeckPosition = DeckPosition(5);
  const auto from = LogSize();
  Await(offline->SaveModifyDeckCacheAsync(DeckPosition(5), {}));
  Await(offline->RefreshDeckFromServerIfStaleAsync({}));
  EXPECT_TRUE(FieldsSince(from).empty());
  const auto land = offline->GetLandDetailInfoFromDeckApiCache(DeckPosition(1));
  ASSERT_NE(land, nullptr);
  EXPECT_EQ(land->Title, "Pacific Ocean");
  ASSERT_NE(land->PlayerRatioViewModel, nullptr);
  EXPECT_EQ(land->PlayerRatioViewModel->UsageRate, 101);
  EXPECT_EQ(land->PlayerRatioViewModel->Capacity, 1000);
  const auto summary = offline->GetDeckSkillEffectSummaryFromDeckApiCache(DeckPosition(1));
  ASSERT_NE(summary, nullptr);
  EXPECT_FALSE(summary->bonus.has_value());
  EXPECT_EQ(offline->GetTackleDetailInfoFromDeckApiCache(DeckPosition(3)), nullptr);
}

TEST_F(HomeDeckSavePeerTest, TheInstantSwapMovesTheDeckCacheTooSoOkSendsTheDeckShown) {
  BeginEdit(5);
  std::vector<HomeSwapPairs::Pair> pending;
  // Cells 4 and 6 are tried as well because cell 6 is open but empty. The swap returns false and
  // the pair must not be recorded, or the pending list would hold a trade that never took place.
  for (const auto& [x, y] : std::vector<HomeSwapPairs::Pair>{{3, 5}, {1, 2}, {4, 6}}) {
    const bool swapped = vm->SwapDeckCellDisplayContents(DeckPosition(x), DeckPosition(y));
    EXPECT_EQ(swapped, y != 6) << "cell 6 has no view model: nothing is swapped";
    if (swapped) HomeSwapPairs::AddOrCancelPendingSwapPair(pending, x, y);
  }
  // The pairs 3 with 5 and 1 with 2 share no cell, so neither cancels the other and both remain.
  HomeSwapPairs::MinimizePendingSwapPairs(pending);
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(vm->GetModifyCacheEntry(DeckPosition(3)).TackleId, TackleId(b)) << "the edit entries are traded too";

  const auto from = LogSize();
  // The pending pairs are not passed on: the inputs are built from the view model's swapped cells.
  // The send does not refresh the cached deck by itself, so the reload follows it.
  Await(vm->SetDeckItemsAsync(vm->BuildSwapZoneDeckItemInputs(), {}));
  Await(vm->ReloadDeckFromServerAndRefreshAsync({}));
  const auto sent = SentDecksSince(from);
  ASSERT_EQ(sent.size(), 1u);
  // Whole cells are traded here, land included, whereas a pick with a swap moves just the tackle
  // or the item. Cell 2 gets the land and the item of cell 1, and cell 5 gets the far land
  // together with A.
  const json expected = json::array({
      {{"position", 1}, {"landId", lands[1]}},
      {{"position", 2}, {"landId", lands[0]}, {"itemId", item}},
      {{"position", 3}, {"landId", lands[4]}, {"tackleId", b}},
      {{"position", 4}, {"landId", lands[3]}, {"tackleId", kFarTackleId}},
      {{"position", 5}, {"landId", kFarLandId}, {"tackleId", a}},
  });
  EXPECT_EQ(sent[0], expected) << sent[0].dump();
  EXPECT_EQ(CachedTackleOn(5), Text(a)) << "the reloaded deck is the server's";
  EXPECT_EQ(ServerTackleOn(3), b);
}

TEST_F(HomeDeckSavePeerTest, CancellingTheSwapZonePutsTheDeckCacheItemsBackInTheirOrder) {
  // Records position, land and tackle in list order, so a restore that brings back the right cells
  // in another order still fails.
  const auto snapshot = [&] {
    std::vector<std::string> out;
    for (const auto& e : *vm->DeckCache->DeckItemEntityList().List())
      out.push_back(std::to_string(e.DeckItem->position) + ":" + (e.DeckItem->land ? *e.DeckItem->land->id : "") + ":" +
                    (e.DeckItem->tackle ? *e.DeckItem->tackle->id : ""));
    return out;
  };
  const auto before = snapshot();
  // The backup has to be taken before the first temporary swap, because restoring returns to the
  // state at this call.
  vm->BackupDeckCacheForSwapZone();
  vm->ApplyTemporarySwapToDeckCache(DeckPosition(3), DeckPosition(5));
  vm->ApplyTemporarySwapToDeckCache(DeckPosition(1), DeckPosition(4));
  vm->ApplyTemporarySwapToDeckCache(DeckPosition(2), DeckPosition(9));  // no cell 9: nothing
  // Proves that the swaps changed the list; without it the comparison after the restore could pass
  // with nothing having happened.
  ASSERT_NE(snapshot(), before);
  EXPECT_EQ(CachedTackleOn(3), Text(b));
  EXPECT_EQ(vm->TryGetDeckItemAt(DeckPosition(2))->land->id, Text(lands[1]));
  // Restoring also drops the backup, so another swap zone has to take its own.
  vm->RestoreDeckCacheFromBackup();
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(vm->HasSwapZoneDeckItemsBackup());
}

TEST_F(HomeDeckSavePeerTest, TheAddCellCheckAnswersFromItsLastAnswerUntilAFlagChangesOrItIsCleared) {
  // The answer depends on this flag and is cached with it, so the test sets it explicitly before
  // the first check.
  vm->IsHaveTackle = true;
  ASSERT_TRUE(vm->IsSetDeckTackle);
  const auto from = LogSize();
  const auto check = [&] {
    auto t = vm->CheckAddDeckCellEnableAsync({});
    return engine.RunUntilComplete(t, 4000);
  };
  EXPECT_TRUE(check());
  // The new count is one more than the six cells open now.
  EXPECT_EQ(vm->DeckCellNewCount, 7);
  EXPECT_EQ(vm->CurrentMaxDeckCellNum, 6);
  ASSERT_TRUE(vm->AddDeckCellCostList.has_value());
  EXPECT_TRUE(check());
  EXPECT_EQ(peer.Count("prepareIncreasingMaximumDeckItemsCount"), 1u) << "the second check is answered from the cache";
  vm->IsHaveTackle = false;
  EXPECT_FALSE(check()) << "a changed flag asks again";
  vm->ClearAddDeckCellEnableCache();
  EXPECT_FALSE(check());
  // Four checks so far but three requests: the second was answered from the cache, while the
  // changed flag and the cleared cache each led to a new one.
  EXPECT_EQ(FieldsSince(from).size(), 3u);

  // A failing check leaves the answer and the cache flag as they were.
  vm->IsHaveTackle = true;
  peer.server.FailNextWithError("prepareIncreasingMaximumDeckItemsCount", "APP_MAINTENANCE", "Down for a while.");
  EXPECT_ANY_THROW(check());
  // This is still the false from the check before. The failed request counts towards the five
  // below, together with the retry that succeeds.
  EXPECT_FALSE(vm->IsAddDeckCellEnable);
  EXPECT_TRUE(check()) << "still uncached: asked again";
  EXPECT_EQ(FieldsSince(from).size(), 5u);
}

TEST_F(HomeDeckSavePeerTest, AnAddedCellShowsTheServersDeckWithTheLandImageSizeOfItsCount) {
  struct Case {
    int cells;
    ELandImageSize size;
  };
  // `cells` is the count before the addition: going from 4 to 5 cells keeps W1024, while 5 to 6
  // and 6 to 7 use W512.
  for (const auto& k : std::vector<Case>{{4, ELandImageSize::W1024}, {5, ELandImageSize::W512}, {6, ELandImageSize::W512}}) {
    SCOPED_TRACE(k.cells);
    peer.server.SetMaximumDeckItemsCount(peer.player.userId, k.cells, 16);
    // Without clearing, the check could answer from the previous case and leave its new cell count
    // in place.
    vm->ClearAddDeckCellEnableCache();
    // The add call relies on the new count this check stores, so the check has to run first. Its
    // yes or no is not used here.
    auto t = vm->CheckAddDeckCellEnableAsync({});
    engine.RunUntilComplete(t, 4000);
    // The counter runs across the cases, so the increase is measured against its value just before
    // the addition.
    const auto before = peer.Count("increaseMaximumDeckItemsCount");
    Await(vm->AddDeckCellAndSetLandAsync({}));
    EXPECT_EQ(peer.Count("increaseMaximumDeckItemsCount"), before + 1);
    EXPECT_EQ(peer.server.MaximumDeckItemsCount(peer.player.userId), k.cells + 1);
    EXPECT_EQ(vm->CurrentMaxDeckCellNum, k.cells + 1);
    EXPECT_EQ(deck->LandImageSize, k.size);
    EXPECT_EQ(vm->DeckCache, deckService->Domain());
  }
  // At the limit there is no new count: nothing is asked.
  peer.server.SetMaximumDeckItemsCount(peer.player.userId, 16, 16);
  vm->ClearAddDeckCellEnableCache();
  auto t = vm->CheckAddDeckCellEnableAsync({});
  EXPECT_FALSE(engine.RunUntilComplete(t, 4000));
  EXPECT_FALSE(vm->DeckCellNewCount.has_value());
  EXPECT_FALSE(vm->CannotAddDeckCellMessage.empty());
  const auto from = LogSize();
  Await(vm->AddDeckCellAndSetLandAsync({}));
  EXPECT_TRUE(FieldsSince(from).empty());
}

}  // namespace
}  // namespace nerolu::test
