// The home view model's loads against the local game server, its request log proving the
// order and the count of the calls: the version info first, the seven loads together, then
// the whales; a new player's only land placed on position 1 with the deck read again; no
// land at all is E0009 with the return to the title; five and six cells choose the land
// image size; the reload after a long background stay; the game start's held preparation;
// a game start's load handing the tips dialog the tutorial's mode; and the offline twin,
// which asks nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/IFlagDataAdapter.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/util/KivException.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/banner/HomeBanner.h"
#include "game/domain/chat/ChatMessage.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/game/GameInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/version/VersionInfo.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "game/home/parts/UIHomePartViewModels.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/home/viewmodel/UIHomeTestMainViewModel.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/dialog/tips/UITipsDialogViewModel.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/support/MemoryFlagAdapter.h"

namespace nerolu::test {
namespace {

using HomeLoadFlags = test_support::MemoryFlagAdapter;

class HomeLoadPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kiv::KivEvent::Bind(dispatcher.get());
    wasOnline_ = kiv::Kiv::IsOnline();
    kiv::Kiv::SetOnline(true);
    flagController->SetAdapter(flagAdapter);
    flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
    peer.Start(engine);
    watcher = plat::GameObject::Create("HomeLoadErrors");
    errors = kiv::KivEvent::Subscribe(
        kiv::KivWeakOwner(watcher),
        [this](const kiv::EventParameter& ep) {
          if (ep.Id == kiv::KivFrameworkEvent::ErrorOccurred)
            errorCodes.push_back(ep.S(kiv::KivFrameworkEventParameterId::ErrorCode));
        },
        kiv::KivFrameworkEvent::EventAtt);
  }
  void TearDown() override {
    kiv::KivEvent::UnSubscribe(errors);
    if (container) container->Dispose();
    peer.Stop(engine);
    kiv::Kiv::SetOnline(wasOnline_);
    kiv::KivEvent::Unbind(dispatcher.get());
    dispatcher->Dispose();
  }

  /// The view model the page scope's factory makes, over fresh services.
  std::shared_ptr<UIHomeMainViewModel> MakeViewModel() {
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<ProjectSettings>(settings);
    builder.RegisterInstance<PageCommonInfoService>(std::make_shared<PageCommonInfoService>(settings));
    builder.RegisterInstance<DeckInfoService>(deckService);
    builder.RegisterInstance<TackleInfoService>(std::make_shared<TackleInfoService>(settings));
    builder.RegisterInstance<LandInfoService>(std::make_shared<LandInfoService>());
    builder.RegisterInstance<WhaleInfoService>(std::make_shared<WhaleInfoService>(settings));
    builder.RegisterInstance<GameInfoService>(gameService);
    builder.RegisterInstance<VersionInfoService>(std::make_shared<VersionInfoService>());
    builder.RegisterInstance<ChatMessageService>(std::make_shared<ChatMessageService>());
    builder.RegisterInstance<HomeBannerService>(std::make_shared<HomeBannerService>());
    builder.RegisterInstance<ShopInfoService>(std::make_shared<ShopInfoService>());
    builder.RegisterInstance<FishingDeckViewModel>(deck);
    builder.RegisterInstance<UIPageHeaderViewModel>(header);
    builder.RegisterInstance<UIPageFooterViewModel>(footer);
    builder.RegisterInstance<UIHomeStaminaInfoViewModel>(stamina);
    builder.RegisterInstance<UINewsAreaViewModel>(news);
    builder.RegisterInstance<UIChatAreaViewModel>(chat);
    builder.RegisterInstance<UICommonListFrameViewModel>(std::make_shared<UICommonListFrameViewModel>());
    builder.RegisterInstance<UITipsDialogViewModel>(tips);
    container = builder.Build();
    return UIHomeMainViewModel::Create(*container);
  }
  void Await(plat::Task<> task) { engine.RunUntilComplete(task, 4000); }
  template <class T>
  T Await(plat::Task<T> task) {
    return engine.RunUntilComplete(task, 4000);
  }
  /// The root fields of every request since `from`, one entry per request, joined by "+".
  [[nodiscard]] std::vector<std::string> Requests(std::size_t from = 0) const {
    std::vector<std::string> out;
    const auto log = peer.server.Log();
    for (std::size_t i = from; i < log.size(); ++i) {
      std::string joined;
      for (const auto& f : log[i].rootFields) joined += (joined.empty() ? "" : "+") + f;
      out.push_back(joined);
    }
    return out;
  }
  [[nodiscard]] static std::ptrdiff_t IndexOf(const std::vector<std::string>& requests, const std::string& needle) {
    const auto it = std::find_if(requests.begin(), requests.end(), [&](const std::string& r) {
      return ("+" + r + "+").find("+" + needle + "+") != std::string::npos;
    });
    return it == requests.end() ? -1 : it - requests.begin();
  }
  /// Puts `count` lands on the deck, a tackle on the first.
  void PlaceCells(int count) {
    const auto tackle = peer.server.AddTackle(peer.player.userId);
    std::vector<std::uint64_t> lands;
    for (int i = 0; i < count; ++i) lands.push_back(peer.server.AddLand(peer.player.userId));
    const auto user = peer.player.userId;
    peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
      auto& player = state.players.at(user);
      for (int i = 0; i < count; ++i) {
        kiv::test::gameserver::DeckCell cell;
        cell.landId = lands[static_cast<std::size_t>(i)];
        if (i == 0) cell.tackleId = tackle;
        player.deck[i + 1] = cell;
      }
    });
  }

  plat::Engine engine;
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  UiPeerStack peer;
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<DeckInfoService> deckService = std::make_shared<DeckInfoService>();
  std::shared_ptr<GameInfoService> gameService = std::make_shared<GameInfoService>();
  std::shared_ptr<FishingDeckViewModel> deck = std::make_shared<FishingDeckViewModel>();
  std::shared_ptr<UIPageHeaderViewModel> header = [] {
    auto h = std::make_shared<UIPageHeaderViewModel>();
    h->PlayerIconBtnViewModel = std::make_shared<UIPlayerIconBtnViewModel>();
    return h;
  }();
  std::shared_ptr<UIPageFooterViewModel> footer = std::make_shared<UIPageFooterViewModel>();
  std::shared_ptr<UIHomeStaminaInfoViewModel> stamina = std::make_shared<UIHomeStaminaInfoViewModel>();
  std::shared_ptr<UINewsAreaViewModel> news = std::make_shared<UINewsAreaViewModel>();
  std::shared_ptr<UIChatAreaViewModel> chat = std::make_shared<UIChatAreaViewModel>();
  std::shared_ptr<HomeLoadFlags> flagAdapter = std::make_shared<HomeLoadFlags>();
  std::shared_ptr<kiv::FlagController> flagController = std::make_shared<kiv::FlagController>();
  kiv::KivFlag flags{flagController};
  std::shared_ptr<plat::di::Container> container;
  std::shared_ptr<UITipsDialogViewModel> tips = std::make_shared<UITipsDialogViewModel>();
  std::shared_ptr<plat::GameObject> watcher;
  kiv::Handle errors;
  std::vector<std::string> errorCodes;

 private:
  bool wasOnline_ = true;
};

TEST_F(HomeLoadPeerTest, TheLoadAsksTheVersionThenSevenLoadsTogetherThenTheWhalesAndShowsWhatTheyTold) {
  PlaceCells(2);
  peer.server.SetEnergy(peer.player.userId, "10", "10");
  const auto vm = MakeViewModel();
  const auto& vmObject = *vm;
  ASSERT_EQ(typeid(vmObject), typeid(UIHomeMainViewModel)) << "online the factory makes the online view model";
  Await(vm->LoadAsync("Title", {}, {}));
  engine.StepFrames(3);  // the shop badge runs on

  const auto requests = Requests();
  const auto version = IndexOf(requests, "versions");
  ASSERT_EQ(version, 0) << ::testing::PrintToString(requests);
  const std::vector<std::string> seven = {"balance", "inventoryStats", "deck", "lands", "tackles", "topChatMessage",
                                          "homeBanners"};
  // The version's own request selects more than its root field: look after it.
  const std::vector<std::string> afterVersion(requests.begin() + 1, requests.end());
  std::ptrdiff_t lastOfSeven = 0;
  for (const auto& field : seven) {
    const auto at = IndexOf(afterVersion, field);
    ASSERT_GE(at, 0) << field << " " << ::testing::PrintToString(requests);
    lastOfSeven = std::max(lastOfSeven, at);
  }
  EXPECT_EQ(lastOfSeven, 6) << "the seven are the next seven requests " << ::testing::PrintToString(requests);
  for (const auto& field : {"inventoryStats", "deck", "tackles", "topChatMessage", "homeBanners"})
    EXPECT_EQ(peer.Count(field), 1u) << field;
  const auto whales = IndexOf(afterVersion, "currentWhales");
  EXPECT_GT(whales, lastOfSeven) << "the whales come after the seven loads";
  EXPECT_EQ(peer.Count("setDeckItem"), 0u);

  ASSERT_EQ(deck->DeckCellViewModelList.size(), 2u);
  EXPECT_EQ(deck->LandImageSize, ELandImageSize::W1024);
  EXPECT_EQ(deck->OffsetPosKeyString, "Home");
  EXPECT_TRUE(vm->IsSetDeckTackle);
  EXPECT_TRUE(vm->IsHaveTackle);
  EXPECT_EQ(vm->DeckCache, deckService->Domain()) << "the deck service's own deck, by reference";
  EXPECT_EQ(vm->DisplayMode, UIHomeDisplayMode::Normal) << "the tips have been shown";
  EXPECT_EQ(stamina->DisplayMode, UIHomeStaminaInfoDisplayMode::Default);
  EXPECT_EQ(stamina->DeckNumGaugeValue, Stamina(std::string_view("10")));
  EXPECT_EQ(stamina->StaminaMaxTime.Ticks(), stamina->StaminaRefillTime.Ticks()) << "full: both times are now";
  ASSERT_EQ(news->NewsList.size(), 1u);
  ASSERT_EQ(chat->ChatList.size(), 1u);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowLauncher);
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Show);
  EXPECT_NE(header->PlayerIconBtnViewModel->UrlImageViewModel, nullptr);
}

TEST_F(HomeLoadPeerTest, EachWhaleSplashIsListedOnceInTheServersOrderAndMarksWhaleLands) {
  PlaceCells(1);
  peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
    for (const char* name : {"first", "second"}) {
      kiv::test::gameserver::WhaleCatchState caught;
      caught.whale.id = state.NewId();
      caught.userName = name;
      state.whaleCatches.push_back(caught);
    }
    kiv::test::gameserver::WhaleState out;
    out.id = state.NewId();
    state.currentWhales.push_back(out);
  });
  const auto vm = MakeViewModel();
  Await(vm->LoadAsync("", {}, {}));
  ASSERT_EQ(vm->WhaleCapturedCutSceneViewModelList.size(), 2u);
  EXPECT_EQ(vm->WhaleCapturedCutSceneViewModelList[0].UserName, "second") << "the server's order (newest first)";
  EXPECT_EQ(vm->WhaleCapturedCutSceneViewModelList[1].UserName, "first");
  EXPECT_TRUE(vm->IsAppearWhale);
  ASSERT_EQ(deck->DeckCellViewModelList.size(), 1u);
  EXPECT_TRUE(deck->DeckCellViewModelList[0]->IsAppearWhale) << "the land can hold whales (wRate above 0)";

  // The forced re-query answers the same splashes again: none is listed twice.
  Await(vm->UpdateHomeWhaleInfoAsync(true, {}));
  EXPECT_EQ(peer.Count("whaleSplashes"), 2u);
  EXPECT_EQ(vm->WhaleCapturedCutSceneViewModelList.size(), 2u);
}

TEST_F(HomeLoadPeerTest, FiveCellsShowLargeLandsAndSixSmall) {
  struct Case {
    int cells;
    ELandImageSize size;
  };
  for (const Case c : {Case{5, ELandImageSize::W1024}, Case{6, ELandImageSize::W512}}) {
    peer.server.EditState([&](kiv::test::gameserver::ModelState& state) { state.players.at(peer.player.userId).deck.clear(); });
    PlaceCells(c.cells);
    deckService->ClearCache();
    const auto vm = MakeViewModel();
    Await(vm->LoadAsync("", {}, {}));
    EXPECT_EQ(deck->DeckCellViewModelList.size(), static_cast<std::size_t>(c.cells));
    EXPECT_EQ(deck->LandImageSize, c.size) << c.cells << " cells";
  }
}

TEST_F(HomeLoadPeerTest, ANewPlayersOnlyLandGoesOnPositionOneAndTheDeckIsReadAgain) {
  // A new player: the one land the server gives, no tackle, an empty deck.
  std::uint64_t land = 0;
  peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
    auto& player = state.players.at(peer.player.userId);
    player.tackles.clear();
    land = player.lands.begin()->first;
  });
  flagAdapter->set.clear();
  const auto vm = MakeViewModel();
  Await(vm->LoadAsync("", {}, {}));
  const auto requests = Requests();
  const auto placed = IndexOf(requests, "setDeckItem");
  ASSERT_GE(placed, 0) << ::testing::PrintToString(requests);
  EXPECT_EQ(peer.Count("setDeckItem"), 1u);
  EXPECT_EQ(peer.Count("deck"), 2u) << "read, placed, read again";
  EXPECT_GT(IndexOf(std::vector<std::string>(requests.begin() + placed + 1, requests.end()), "deck"), -1);
  const auto log = peer.server.Log();
  EXPECT_NE(log[static_cast<std::size_t>(placed)].variablesJson.find(std::to_string(land)), std::string::npos)
      << log[static_cast<std::size_t>(placed)].variablesJson;
  ASSERT_EQ(deck->DeckCellViewModelList.size(), 1u);
  EXPECT_EQ(deck->DeckCellViewModelList[0]->DeckPosition.Value, 1);
  EXPECT_FALSE(vm->IsHaveTackle);
  EXPECT_FALSE(vm->IsSetDeckTackle);
  EXPECT_EQ(stamina->DisplayMode, UIHomeStaminaInfoDisplayMode::StaminaZero) << "no tackle owned";
  EXPECT_EQ(vm->DisplayMode, UIHomeDisplayMode::GameStart) << "the tips were never shown";
}

TEST_F(HomeLoadPeerTest, AGameStartLoadHandsTheTipsDialogTheTutorialEvenAfterTheFirstFishingTip) {
  // The singleton keeps the fishing game's mode from the last opening.
  tips->DisplayMode = EUITipsDialogDisplayMode::FirstFishing;
  flagAdapter->set.clear();
  const auto vm = MakeViewModel();
  Await(vm->LoadAsync("", {}, {}));
  ASSERT_EQ(vm->DisplayMode, UIHomeDisplayMode::GameStart);
  EXPECT_EQ(tips->DisplayMode, EUITipsDialogDisplayMode::Default) << "the home page opens the tutorial";

  // Tips seen: the load writes nothing into the dialog's model.
  tips->DisplayMode = EUITipsDialogDisplayMode::FirstFishing;
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  const auto again = MakeViewModel();
  Await(again->LoadAsync("", {}, {}));
  EXPECT_EQ(again->DisplayMode, UIHomeDisplayMode::Normal);
  EXPECT_EQ(tips->DisplayMode, EUITipsDialogDisplayMode::FirstFishing);
}

TEST_F(HomeLoadPeerTest, NoLandAtAllIsReportedAsE0009AndEndsTheLoad) {
  peer.server.EditState([&](kiv::test::gameserver::ModelState& state) { state.players.at(peer.player.userId).lands.clear(); });
  const auto vm = MakeViewModel();
  auto load = vm->LoadAsync("", {}, {});
  EXPECT_THROW(engine.RunUntilComplete(load, 4000), kiv::KivException);
  EXPECT_EQ(errorCodes, (std::vector<std::string>{"E0009"}));
  EXPECT_EQ(peer.Count("setDeckItem"), 0u);
  EXPECT_EQ(peer.Count("currentWhales"), 0u) << "the report aborts the load";
}

TEST_F(HomeLoadPeerTest, TheReloadAsksOnlyThePageCommonChatAndBanners) {
  PlaceCells(1);
  const auto vm = MakeViewModel();
  Await(vm->LoadAsync("", {}, {}));
  ASSERT_TRUE(engine.RunUntil([&] { return peer.Count("shopItems") == 1u; }, 2000)) << "the shop badge's read";
  engine.StepFrames(2);
  const auto before = peer.server.Log().size();
  peer.server.SetEnergy(peer.player.userId, "3", "10");
  Await(vm->GetReloadHomeDataAsync({}));
  auto requests = Requests(before);
  std::sort(requests.begin(), requests.end());
  ASSERT_EQ(requests.size(), 3u) << ::testing::PrintToString(requests);
  EXPECT_GE(IndexOf(requests, "balance"), 0);
  EXPECT_GE(IndexOf(requests, "topChatMessage"), 0);
  EXPECT_GE(IndexOf(requests, "homeBanners"), 0);
  EXPECT_EQ(stamina->DeckNumGaugeValue, Stamina(std::string_view("3")));
  EXPECT_GT(stamina->StaminaMaxTime.Ticks(), stamina->StaminaRefillTime.Ticks()) << "the server's refill times";
}

TEST_F(HomeLoadPeerTest, TheGameStartReusesAHeldPreparationAndJoinsTheReasons) {
  PlaceCells(1);
  const auto vm = MakeViewModel();
  Await(vm->LoadAsync("", {}, {}));
  EXPECT_TRUE(Await(vm->CheckAndStartGameAsync({})));
  EXPECT_TRUE(Await(vm->CheckAndStartGameAsync({})));
  EXPECT_EQ(peer.Count("prepareStartingGame"), 1u) << "the held preparation answers the second press";
  gameService->ClearPrepareStartingGameCache();
  peer.server.SetEnergy(peer.player.userId, "0", "10");
  EXPECT_FALSE(Await(vm->CheckAndStartGameAsync({})));
  EXPECT_EQ(peer.Count("prepareStartingGame"), 2u);
  EXPECT_FALSE(vm->CannotStartGameMessage.empty()) << "the server's reasons";
}

TEST_F(HomeLoadPeerTest, OfflineTheTwinAnswersAtOnceWithoutAsking) {
  kiv::Kiv::SetOnline(false);
  const auto vm = MakeViewModel();
  ASSERT_NE(dynamic_cast<UIHomeTestMainViewModel*>(vm.get()), nullptr);
  auto load = vm->LoadAsync("Title", {}, {});
  EXPECT_TRUE(load.IsCompleted());
  auto start = vm->CheckAndStartGameAsync({});
  ASSERT_TRUE(start.IsCompleted());
  EXPECT_TRUE(start.Result());
  EXPECT_TRUE(peer.server.Log().empty());
  EXPECT_EQ(vm->DisplayMode, UIHomeDisplayMode::Normal);
  EXPECT_TRUE(deck->DeckCellViewModelList.empty());
  EXPECT_FALSE(vm->IsTurboGameAvailable);
}

}  // namespace
}  // namespace nerolu::test
