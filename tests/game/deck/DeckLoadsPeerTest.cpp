// The deck as the local game server has it: the deck, its lands, tackles and items read
// through the domain services, turned into cell view models and bound to the sixteen cells
// of the deck scene, every picture downloaded from the loopback image server the game
// server's addresses point at. Decks of 1, 6 and 16 cells; tackles on odd positions,
// items on every third; each land, mask and tackle picture has a width of its own, read
// back here from the PNG's IHDR chunk.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "framework/presentation/camera/CameraProvider.h"
#include "framework/presentation/camera/KivCamera.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/cell/FishingDeckCellViewModel.h"
#include "game/deck/parts/FishingDeckItem.h"
#include "game/deck/service/FishingDeckSceneBuilder.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/view/FishingDeck.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/graphic/RawImage.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/support/FrameworkScope.h"

namespace nerolu::test {
namespace {

namespace gs = kiv::test::gameserver;

constexpr const char* kLoadsSettings = R"({
  "landDistanceDefault": 2.0, "baseScale": 1.0, "longTapCheckTimeMilliSeconds": 500, "cellMoveTime": 0.5,
  "baseLandImageSize": 512, "deckSortingOrder": [16, 15, 14, 13],
  "deckScale": [{"scale": 1.6}, {"scale": 1.5}, {"scale": 1.4}, {"scale": 1.3}, {"scale": 1.2}, {"scale": 1.1}],
  "offsetPosList": [{"name": "Home", "offsetPos": [0, -3, -10]}]
})";

// The width a PNG declares: bytes 16 to 19, big-endian, of its IHDR chunk.
int IhdrWidth(const std::string& png) {
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  const auto b = [&](int i) { return static_cast<unsigned>(static_cast<unsigned char>(png[static_cast<std::size_t>(i)])); };
  return static_cast<int>((b(16) << 24) | (b(17) << 16) | (b(18) << 8) | b(19));
}

// The record with that id in a service's list, or null.
template <class List>
std::shared_ptr<typename List::EntityT::RecordT> FindRecord(const List& list, const std::string& id) {
  for (const auto& entity : *list.List())
    if (entity.Record() && entity.Record()->id == id) return entity.Record();
  return nullptr;
}

class DeckLoadsPeerTest : public kiv::testing::PresentationEventFixture {
 protected:
  void SetUp() override {
    wasOnline_ = kiv::Kiv::IsOnline();
    kiv::Kiv::SetOnline(true);
    peer.Start(engine);
    framework.AddUpdater();
    gestures = framework.AddService(std::make_shared<kiv::TouchGestureDispatcher>(std::make_shared<kiv::TouchChecker>()));
    framework.Start(engine);
    plat::Screen::SetResolution(1080, 1920);
    deckSettings = FishingDeckSettings::FromJson(kLoadsSettings);
    vm->deckSettings = deckSettings;
    service = FishingDeckSceneBuilder::Build();
    service->_viewModel = vm;
    service->_deckSettings = deckSettings;
    service->_touchGestureDispatcher = gestures;
    camera = plat::GameObject::Create("Camera")->AddComponent<kiv::KivCamera>();
    cameraProvider = plat::GameObject::Create("CameraProvider")->AddComponent<kiv::CameraProvider>();
    cameraProvider->SetDefaultCamera(camera);
    service->_cameraProvider = cameraProvider;
    service->InjectChild();
    deck = service->GetFishingDeck();
    for (const auto& link : deck->deckCellList) link.Get(*deck)->deckSettings = deckSettings;
  }
  void TearDown() override {
    plat::Object::Destroy(service->gameObject().SharedSelf());
    engine.StepFrames(2);
    peer.Stop(engine);
    kiv::Kiv::SetOnline(wasOnline_);
  }

  /// What the server's deck holds at one position, and the pictures served for it.
  struct Placed {
    std::uint64_t land = 0;
    std::optional<std::uint64_t> tackle;
    std::optional<std::uint64_t> item;
    std::string landPng, maskPng, tacklePng;
  };

  /// A new deck of `cells` cells on the server, a new land on each, with its pictures.
  std::map<int, Placed> PutDeck(int cells) {
    std::map<int, Placed> placed;
    const auto user = peer.player.userId;
    for (int p = 1; p <= cells; ++p) {
      Placed& at = placed[p];
      at.land = peer.server.AddLand(user);
      if (p % 2 == 1) at.tackle = peer.server.AddTackle(user);
      if (p % 3 == 1) at.item = peer.server.AddItem(user, "1");
      const std::string land = "lands/" + std::to_string(at.land);
      at.landPng = PeerPng(64 + 16 * p + 16 * cells, 8);
      at.maskPng = PeerPng(8 + p, 4);
      peer.web.ServeFile(land + ".png", at.landPng, "image/png");
      peer.web.ServeFile(land + "-mask.png", at.maskPng, "image/png");
      if (at.tackle) {
        at.tacklePng = PeerPng(20 + p, 6);
        peer.web.ServeFile("tackles/" + std::to_string(*at.tackle) + ".png", at.tacklePng, "image/png");
      }
    }
    peer.web.ServeFile("item-masters/1.png", itemPng, "image/png");
    peer.server.EditState([&](gs::ModelState& state) {
      auto& player = state.players.at(user);
      player.deck.clear();
      for (const auto& [p, at] : placed) player.deck[p] = gs::DeckCell{at.land, at.tackle, at.item};
      player.maximumDeckItemsCount = 16;
    });
    return placed;
  }

  /// The drawn picture of the item part of the cell at `position`, or null.
  [[nodiscard]] std::shared_ptr<plat::Texture2D> ItemPicture(int position) const {
    const auto cell = deck->GetCell(DeckPosition(position));
    const auto itemObject = cell ? cell->item.Get(*cell) : nullptr;
    const auto part = itemObject ? itemObject->gameObject().GetComponent<FishingDeckItem>() : nullptr;
    const auto image = part ? part->itemImage.Get(*part) : nullptr;
    const auto raw = image ? image->ItemImage() : nullptr;
    return raw ? std::dynamic_pointer_cast<plat::Texture2D>(raw->texture()) : nullptr;
  }
  [[nodiscard]] bool ItemPicturesDrawn(const std::map<int, Placed>& placed) const {
    for (const auto& [p, at] : placed)
      if (at.item && !ItemPicture(p)) return false;
    return true;
  }

  template <class T>
  T Await(plat::Task<T> task) {
    return engine.RunUntilComplete(task, 4000);
  }

  test_support::FrameworkScope framework;
  std::shared_ptr<kiv::TouchGestureDispatcher> gestures;
  UiPeerStack peer;
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<DeckInfoService> deckService = std::make_shared<DeckInfoService>();
  std::shared_ptr<LandInfoService> landService = std::make_shared<LandInfoService>();
  std::shared_ptr<TackleInfoService> tackleService = std::make_shared<TackleInfoService>(settings);
  std::shared_ptr<ItemInfoService> itemService = std::make_shared<ItemInfoService>(settings);
  std::shared_ptr<FishingDeckSettings> deckSettings;
  std::shared_ptr<FishingDeckViewModel> vm = std::make_shared<FishingDeckViewModel>();
  std::shared_ptr<FishingDeckService> service;
  std::shared_ptr<FishingDeck> deck;
  std::shared_ptr<kiv::KivCamera> camera;
  std::shared_ptr<kiv::CameraProvider> cameraProvider;
  const std::string itemPng = PeerPng(24, 24);

 private:
  bool wasOnline_ = true;
};

TEST_F(DeckLoadsPeerTest, TheServersDeckIsBoundToItsCellsWithEveryPictureFromTheImageServer) {
  for (const int cells : {1, 6, 16}) {
    SCOPED_TRACE(std::to_string(cells) + " cells");
    const auto placed = PutDeck(cells);

    // Everything through the domain services, fresh from the server.
    const auto deckInfo = Await(deckService->GetDeckInfoAsync(true).AsTask());
    const LandEntityList lands = Await(landService->GetLandInfoAsync(true).AsTask());
    const TackleEntityList tackles = Await(tackleService->GetTackleInfoAsync(true).AsTask());
    const ItemEntityList items = Await(itemService->GetItemInfoAsync(true).AsTask());
    ASSERT_TRUE(deckInfo && deckInfo->DeckItemEntityList().List());
    ASSERT_TRUE(lands.List() && tackles.List() && items.List());
    std::vector<std::shared_ptr<FishingDeckCellViewModel>> models;
    for (const auto& entity : *deckInfo->DeckItemEntityList().List()) {
      ASSERT_TRUE(entity.DeckItem);
      auto model = std::make_shared<FishingDeckCellViewModel>();
      model->SetDeckItem(*entity.DeckItem, vm->LandImageSize);
      models.push_back(std::move(model));
    }
    ASSERT_EQ(models.size(), static_cast<std::size_t>(cells));
    vm->DeckCellViewModelList = models;
    vm->SetChanged();
    Await(service->InitializeDeckAsync({}));
    // The item pictures load in their parts' own tasks, after the binding.
    ASSERT_TRUE(engine.RunUntil([&] { return ItemPicturesDrawn(placed); }, 4000));

    EXPECT_EQ(deck->EnableCellNum(), cells);
    for (int p = 1; p <= 16; ++p) {
      SCOPED_TRACE("position " + std::to_string(p));
      const auto cell = deck->GetCell(DeckPosition(p));
      ASSERT_TRUE(cell);
      if (p > cells) {
        EXPECT_FALSE(cell->gameObject().activeSelf());
        EXPECT_EQ(cell->CurrentViewModel(), nullptr);
        continue;
      }
      const Placed& at = placed.at(p);
      const auto model = cell->CurrentViewModel();
      ASSERT_TRUE(model);
      EXPECT_EQ(model->DeckPosition.Value, p);
      EXPECT_TRUE(cell->gameObject().activeSelf());

      // The land: the one the land service lists under that id, its picture and mask
      // downloaded once, the part scaled by the base size over the picture's width.
      EXPECT_EQ(model->LandId.Value, std::to_string(at.land));
      const LandEntity listed = landService->GetLandInfoUseId(model->LandId);
      ASSERT_FALSE(listed.IsEmpty());
      EXPECT_EQ(listed.Land->imageUrl1024, model->LandImageUrl);
      ASSERT_TRUE(cell->LandTexture());
      EXPECT_EQ(cell->LandTexture()->width(), IhdrWidth(at.landPng));
      ASSERT_TRUE(cell->LandMaskTexture());
      EXPECT_EQ(cell->LandMaskTexture()->width(), IhdrWidth(at.maskPng));
      EXPECT_FLOAT_EQ(cell->land.Get(*cell)->localScale().x, 512.0f / static_cast<float>(IhdrWidth(at.landPng)));
      EXPECT_EQ(peer.Fetches("lands/" + std::to_string(at.land) + ".png"), 1U);
      EXPECT_EQ(peer.Fetches("lands/" + std::to_string(at.land) + "-mask.png"), 1U);

      // The tackle: a thumbnail from the picture the tackle service also names, or the
      // store bubble where the cell has none.
      if (at.tackle) {
        EXPECT_EQ(model->DisplayMode, FishingDeckCellDisplayMode::Thumbnail);
        EXPECT_EQ(model->TackleId.Value, std::to_string(*at.tackle));
        const auto tackle = FindRecord(tackles, model->TackleId.Value.value_or(""));
        ASSERT_TRUE(tackle);
        EXPECT_EQ(tackle->imageUrl, model->TackleImageUrl);
        ASSERT_TRUE(cell->TackleTexture());
        EXPECT_EQ(cell->TackleTexture()->width(), IhdrWidth(at.tacklePng));
        EXPECT_TRUE(cell->tackle.Get(*cell)->gameObject().activeSelf());
        EXPECT_FALSE(cell->loading.Get(*cell)->gameObject().activeSelf());
        EXPECT_FALSE(cell->bubble.Get(*cell)->gameObject().activeSelf());
      } else {
        EXPECT_EQ(model->DisplayMode, FishingDeckCellDisplayMode::NoTackle);
        EXPECT_EQ(model->TackleId.Value, FishingDeckCellViewModel::NoTackleId);
        EXPECT_FALSE(cell->tackle.Get(*cell)->gameObject().activeSelf());
        EXPECT_TRUE(cell->bubble.Get(*cell)->gameObject().activeSelf());
      }

      // The placed item: the item service's picture of its master, shown on the cell.
      const auto itemObject = cell->item.Get(*cell);
      ASSERT_TRUE(itemObject);
      EXPECT_EQ(itemObject->gameObject().activeSelf(), at.item.has_value());
      if (!at.item) continue;
      const auto item = FindRecord(items, std::to_string(*at.item));
      ASSERT_TRUE(item && item->itemMaster);
      EXPECT_EQ(item->itemMaster->imageUrl, model->ItemImageUrl);
      const auto texture = ItemPicture(p);
      ASSERT_TRUE(texture);
      EXPECT_EQ(texture->width(), IhdrWidth(itemPng));
    }
  }
}

}  // namespace
}  // namespace nerolu::test
