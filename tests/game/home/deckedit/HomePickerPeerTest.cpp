// The home pickers' fetches against the local game server: the cards with their zone numbers
// and marks, the cache of the cards that may be placed (no tackle on sale or broken, no item
// kept off the deck), the rows of two given to the list frame, the item order by id text, and
// the land list read from the server only when the deck was loaded or saved since.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/util/Kiv.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/banner/HomeBanner.h"
#include "game/domain/chat/ChatMessage.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/game/GameInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/di/Container.h"
#include "tests/game/protocol/save/SaveTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

namespace gs = kiv::test::gameserver;

// Gives each test a running game server with a small known set of holdings, a deck with two filled
// cells, and a home view model that is editing cell 2. The tests then only run a fetch and look at
// the lists it leaves in the view model.
class HomePickerPeerTest : public SaveDataFixture {
 protected:
  // The steps depend on each other: the server must run before holdings are added, the holdings
  // must be final before the deck is loaded, and the services must be registered before the view
  // model is created from the container.
  void SetUp() override {
    kiv::KivEvent::Bind(dispatcher.get());
    // The online flag is static state that outlives the fixture, so its earlier value is kept for
    // TearDown to put back.
    wasOnline_ = kiv::Kiv::IsOnline();
    kiv::Kiv::SetOnline(true);
    peer.Start(engine);
    const auto user = peer.player.userId;
    // The server chooses the ids, so the tests compare against these stored values and never
    // against fixed numbers.
    for (auto& t : tackles) t = peer.server.AddTackle(user);
    for (auto& l : lands) l = peer.server.AddLand(user);
    skillItem = peer.server.AddItem(user, "1");
    otherItem = peer.server.AddItem(user, "2", "CAPSULE");
    peer.server.EditState([&](gs::ModelState& state) {
      auto& p = state.players.at(user);
      // Only this test's holdings: the player's starting ones are dropped.
      std::erase_if(p.tackles, [&](const auto& kv) {
        // True for an id that was not created above, which makes erase_if drop that entry.
        return std::find(tackles.begin(), tackles.end(), kv.first) == tackles.end();
      });
      std::erase_if(p.lands, [&](const auto& kv) { return std::find(lands.begin(), lands.end(), kv.first) == lands.end(); });
      p.tackles.at(tackles[3]).listPrice = "10";        // on sale
      p.tackles.at(tackles[4]).durabilityHearts = 0;    // broken
      // Ids 9 and 10: text order puts "10" first.
      gs::ItemState nine = p.items.at(skillItem), ten = p.items.at(skillItem);
      // The entry goes only after both copies are taken, and before the new ones are stored.
      // Erasing last would delete one of them if the server had given this item id 9 or 10.
      p.items.erase(skillItem);
      // The id is held both in the item and as the map key, so both are set to the same number.
      nine.id = 9;
      ten.id = 10;
      p.items[9] = nine;
      p.items[10] = ten;
      // Only cells 1 and 2 are filled afterwards. Tackle 2, land 2 and item 10 stay off the deck
      // and are the cases that expect zone number 0.
      p.deck.clear();
      p.deck[1] = gs::DeckCell{lands[0], tackles[0], std::nullopt};
      p.deck[2] = gs::DeckCell{lands[1], tackles[1], std::uint64_t{9}};
    });
    // The deck service, land service, settings and panel are registered as the fixture's own
    // instances, so the view model and the fixture work on the same objects.
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<ProjectSettings>(settings);
    builder.RegisterInstance<DeckInfoService>(deckService);
    builder.RegisterInstance<TackleInfoService>(std::make_shared<TackleInfoService>(settings));
    builder.RegisterInstance<ItemInfoService>(std::make_shared<ItemInfoService>(settings));
    builder.RegisterInstance<LandInfoService>(landService);
    builder.RegisterInstance<GameInfoService>(std::make_shared<GameInfoService>());
    builder.RegisterInstance<FishingDeckViewModel>(std::make_shared<FishingDeckViewModel>());
    builder.RegisterInstance<PageCommonInfoService>(std::make_shared<PageCommonInfoService>(settings));
    builder.RegisterInstance<ChatMessageService>(std::make_shared<ChatMessageService>());
    builder.RegisterInstance<HomeBannerService>(std::make_shared<HomeBannerService>());
    builder.RegisterInstance<UIFishingDeckCellSetInfoViewModel>(panel);
    container = builder.Build();
    vm = UIHomeMainViewModel::Create(*container);
    // Keeps a list frame that Create may have supplied and fills in one only when it is null; the
    // tests read the frame without a check.
    if (!vm->ListFrameViewModel) vm->ListFrameViewModel = std::make_shared<UICommonListFrameViewModel>();
    // The dialogs hold the filter settings, and a test can change a filter by writing to them
    // directly.
    vm->SortFilterTackleListDialogViewModel = std::make_shared<UISortFilterTackleListDialogViewModel>();
    vm->SortFilterLandListDialogViewModel = std::make_shared<UISortFilterLandListDialogViewModel>();
    vm->SortFilterItemListDialogViewModel = std::make_shared<UISortFilterItemCraftListDialogViewModel>();
    // The view model gets its deck here, before the edit cache below is filled from it.
    auto deckLoad = deckService->GetDeckInfoAsync(true).AsTask();
    vm->SetDeck(engine.RunUntilComplete(deckLoad, 4000));
    // The edit of cell 2.
    vm->CurrentSelectDeckPosition = DeckPosition(2);
    // The position is chosen and old entries are cleared before the cache is filled, so that the
    // contents of cell 2 become the originals which the tests expect to find marked.
    vm->ClearModifyDeckCache();
    vm->InitializeModifyDeckCacheFromDeckApi();
  }
  // Undoes SetUp starting with the container, so the view model's services are disposed while the
  // server and the event binding still exist. The null check covers a SetUp that stopped before
  // the container was built.
  void TearDown() override {
    if (container) container->Dispose();
    peer.Stop(engine);
    kiv::Kiv::SetOnline(wasOnline_);
    // Unbinding comes before Dispose, so KivEvent is not left bound to a disposed dispatcher.
    kiv::KivEvent::Unbind(dispatcher.get());
    dispatcher->Dispose();
    SaveDataFixture::TearDown();
  }
  void Await(plat::Task<> task) { engine.RunUntilComplete(task, 4000); }
  // Counts how often a root field occurs in the whole server log, including what SetUp caused. The
  // number only grows, so a test has to compare it with a count taken earlier.
  [[nodiscard]] std::size_t Requests(const std::string& field) const {
    std::size_t n = 0;
    for (const auto& entry : peer.server.Log())
      n += static_cast<std::size_t>(std::count(entry.rootFields.begin(), entry.rootFields.end(), field));
    return n;
  }
  // The server model uses numeric ids while the view models hold them as text.
  static std::string Text(std::uint64_t id) { return std::to_string(id); }

  // KivEvent is bound through a raw pointer, so this shared pointer must hold the dispatcher until
  // TearDown unbinds it.
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  UiPeerStack peer;
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<DeckInfoService> deckService = std::make_shared<DeckInfoService>();
  std::shared_ptr<LandInfoService> landService = std::make_shared<LandInfoService>();
  std::shared_ptr<UIFishingDeckCellSetInfoViewModel> panel = std::make_shared<UIFishingDeckCellSetInfoViewModel>();
  std::shared_ptr<plat::di::Container> container;
  std::shared_ptr<UIHomeMainViewModel> vm;
  // Each index has a fixed role: 0 is on cell 1, 1 is on cell 2, 2 is free, 3 is on sale and 4 is
  // broken.
  std::array<std::uint64_t, 5> tackles{};
  // Index 0 is on cell 1, index 1 on cell 2, and index 2 is free.
  std::array<std::uint64_t, 3> lands{};
  std::uint64_t skillItem = 0, otherItem = 0;

 private:
  bool wasOnline_ = true;
};

TEST_F(HomePickerPeerTest, TheTacklePickerOffersThePlaceableTacklesWithTheirZonesInRowsOfTwo) {
  Await(vm->OnGetTacklesApiAsync(false, {}));

  EXPECT_TRUE(vm->IsHaveTackle);
  // Five cards fetched in three rows; the one on sale and the broken one are not offered.
  ASSERT_EQ(vm->AllTackleDataList.size(), 3u);
  std::vector<std::string> ids;
  for (const auto& card : vm->AllTackleDataList) ids.push_back(*card->TackleId.Value);
  std::vector<std::string> expected{Text(tackles[0]), Text(tackles[1]), Text(tackles[2])};
  std::vector<std::string> sorted = ids;
  // Both lists are sorted as text because this check is about which tackles are offered, not about
  // their order.
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
  for (const auto& card : vm->AllTackleDataList) {
    const std::string id = *card->TackleId.Value;
    SCOPED_TRACE(id);
    const bool onCell = id == Text(tackles[1]);
    // Zone numbers are the deck positions, 1 and 2 here, and 0 stands for a tackle on no cell.
    EXPECT_EQ(card->ZoneNum, id == Text(tackles[0]) ? 1 : onCell ? 2 : 0);
    EXPECT_EQ(card->IsOriginalOnCurrentEditDeckCell, onCell);
    EXPECT_EQ(card->IsDisplaySelected, onCell);
    EXPECT_EQ(card->IsShowSwapIcon(), id == Text(tackles[0]));  // it would move from cell 1
  }
  // Three cards shown: a row of two and a row of one, handed to the list frame.
  ASSERT_EQ(vm->TackleListData.size(), 2u);
  EXPECT_EQ(vm->TackleListData[0]->TackleDetailDataList->size(), 2u);
  EXPECT_EQ(vm->TackleListData[1]->TackleDetailDataList->size(), 1u);
  EXPECT_EQ(vm->ListFrameViewModel->DisplayDataList.size(), 2u);
  // This list has one entry per card shown, not per row, hence 3 beside the 2 rows above.
  EXPECT_EQ(vm->TackleIdList.size(), 3u);

  // A filter run alone keeps the cards and their marks.
  vm->SortFilterTackleListDialogViewModel->FilterDisplayMintTimesBottom = 1;
  // The filter takes its settings from the dialog on each run, so no new fetch is needed. It
  // rebuilds the rows and the id list, while AllTackleDataList is its input and must keep all
  // three cards for later runs.
  vm->FilterTackleListData();
  EXPECT_TRUE(vm->TackleListData.empty());
  EXPECT_TRUE(vm->TackleIdList.empty());
  EXPECT_EQ(vm->AllTackleDataList.size(), 3u);
}

TEST_F(HomePickerPeerTest, TheItemPickerListsTheDeckItemsByIdTextWithTheCellsOwnMarked) {
  Await(vm->OnGetItemsApiAsync(false, {}));

  // The capsule is kept off the deck by its master and never built.
  ASSERT_EQ(vm->AllItemDataList.size(), 2u);
  EXPECT_EQ(*vm->AllItemDataList[0]->ItemId.Value, "10");
  EXPECT_EQ(*vm->AllItemDataList[1]->ItemId.Value, "9");
  // These references point at the cards in the view model's list, so they must not be used after
  // another fetch replaces it.
  const auto& ten = *vm->AllItemDataList[0];
  const auto& nine = *vm->AllItemDataList[1];
  EXPECT_EQ(nine.ZoneNum, 2);
  EXPECT_TRUE(nine.IsOriginalOnCurrentEditDeckCell);
  EXPECT_TRUE(nine.IsDisplaySelected);
  EXPECT_EQ(ten.ZoneNum, 0);
  EXPECT_FALSE(ten.IsDisplaySelected);
  // An item on no cell can be picked, though it is not the selected one.
  EXPECT_TRUE(ten.IsEnableSelect);
  ASSERT_EQ(vm->ItemListData.size(), 1u);
  EXPECT_EQ(vm->ItemListData[0]->ItemDetailDataList->size(), 2u);
}

TEST_F(HomePickerPeerTest, TheLandPickerReadsTheServerOnlyOnItsFirstOpeningAfterTheDeckChanged) {
  // The reload marks the land list as out of date, which is the starting state this test needs.
  auto reload = vm->ReloadDeckFromServerAndRefreshAsync({});
  Await(std::move(reload));
  // Without this flag the count below would say nothing about why the server was asked.
  ASSERT_TRUE(vm->LandListCacheNeedsServerRefresh());
  // Taken after the reload, so any land request made up to here is not charged to the picker.
  const std::size_t before = Requests("lands");
  Await(vm->OnGetLandsApiAsyncForDeckPickerAsync({}));
  EXPECT_EQ(Requests("lands"), before + 1);
  EXPECT_FALSE(vm->LandListCacheNeedsServerRefresh());
  Await(vm->OnGetLandsApiAsyncForDeckPickerAsync({}));
  EXPECT_EQ(Requests("lands"), before + 1) << "the second opening takes the land service's cache";

  // Sorted by id ascending (the defaults), every land offered, the cell's own marked.
  vm->ListFrameViewModel->IsAscending = true;
  // Changing the direction alone does not reorder the lists; the filter run applies it and
  // rebuilds the ids and rows.
  vm->FilterLandListData();
  ASSERT_EQ(vm->LandIdList.size(), 3u);
  EXPECT_EQ(*vm->LandIdList[0].Value, Text(lands[0]));
  EXPECT_EQ(*vm->LandIdList[2].Value, Text(lands[2]));
  for (const auto& card : vm->AllLandDataList) {
    const std::string id = *card->LandId.Value;
    SCOPED_TRACE(id);
    EXPECT_EQ(card->ZoneNum, id == Text(lands[0]) ? 1 : id == Text(lands[1]) ? 2 : 0);
    // The original mark and the selected mark are separate. Land 1 is the original of the edited
    // cell, yet it is not shown as selected, because that mark follows what the panel currently
    // shows.
    EXPECT_EQ(card->IsOriginalOnCurrentEditDeckCell, id == Text(lands[1]));
    EXPECT_FALSE(card->IsDisplaySelected) << "the panel shows no land";
  }
  // Three lands in rows of two make one full row and one with a single card.
  ASSERT_EQ(vm->LandListData.size(), 2u);
}

}  // namespace
}  // namespace nerolu::test
