// The cards' costs. Drawing 2,000 item and tackle-box cards from decoded records (the view
// model filled by SetItem and SetTackleBox, the card drawn, its picture an asset sprite
// already loaded) over a pool of 20 cards, against a plain loop that reads the same fields,
// writes the same texts and hides the same marks (aim: within 2×). A frame with 50 shop cards on screen, their
// bonus balloons bobbing and their explanations settled, against a frame of 50 behaviours
// that only move a rectangle (aim: within 3×; the line check measures no text while
// nothing changed).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/RecordSupport.h"
#include "game/protocol/ShopRecords.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/shop/BonusBalloon.h"
#include "game/ui/card/shop/UIShopDetailInfo.h"
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/image/ImageCodec.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/text/RichText.h"

namespace {
std::atomic<std::int64_t> g_allocations{0};
}  // namespace

// Every heap allocation of the program is counted (operator new allocates through malloc).
// The bench runs on one thread: the count is a plain load and store, not a locked add,
// so that counting does not slow the allocations it counts.
inline void CountAllocation() noexcept {
  g_allocations.store(g_allocations.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* malloc(std::size_t size) {
  CountAllocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  CountAllocation();
  return __libc_calloc(count, size);
}
}

namespace {

using namespace nerolu;

constexpr int kCards = 1000;  // of each kind
constexpr int kPool = 20;
constexpr const char* kPicture = "Sprites/card.png";

/// An asset root with the cards' picture; the sprite is loaded once before timing.
struct AssetScene {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "nerolu-bench-cards";
  plat::Engine engine;
  std::unique_ptr<plat::AssetStore> store;
  std::unique_ptr<plat::LocalizationSystem> localization;
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();

  AssetScene() {
    std::filesystem::create_directories(root / "Sprites");
    const std::vector<std::uint8_t> rgba(8 * 8 * 4, 0x7F);
    const auto png = plat::EncodePng(8, 8, rgba);
    std::ofstream(root / kPicture, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    store = std::make_unique<plat::AssetStore>(plat::AssetStoreSettings{root, root / "cache", nullptr});
    localization = std::make_unique<plat::LocalizationSystem>(*store);
    auto warm = kiv::AddressableController::LoadAssetAsync<plat::Sprite>(kPicture, {});
    engine.RunUntilComplete(warm);
  }
  ~AssetScene() {
    localization.reset();
    kiv::AddressableController::UnloadAll();
    kiv::AddressableController::Clear();
    dispatcher->Dispose();
    std::filesystem::remove_all(root);
  }
};

AssetScene& Assets() {
  static AssetScene scene;
  return scene;
}

std::shared_ptr<plat::RichText> Label(const char* name, plat::GameObject* parent, std::shared_ptr<UIText>* control) {
  auto object = plat::GameObject::CreateUI(name, parent);
  auto label = plat::GameObject::CreateUI("Label", object.get())->AddComponent<plat::RichText>();
  label->set_fontSize(20);
  label->rectTransform()->sizeDelta = {300.0f, 30.0f};
  *control = object->AddComponent<UIText>();
  (*control)->text.Set(label);
  return label;
}

std::shared_ptr<UIUrlImage> Picture(plat::GameObject* parent, std::vector<plat::GameObject*>* loadingMarks) {
  auto object = plat::GameObject::CreateUI("Picture", parent);
  auto image = object->AddComponent<UIUrlImage>();
  image->itemImage.Set(plat::GameObject::CreateUI("Raw", object.get())->AddComponent<plat::RawImage>());
  auto loading = plat::GameObject::CreateUI("Loading", object.get());
  image->loadingImage.Set(loading->GetComponent<plat::Transform>());
  loadingMarks->push_back(loading.get());
  return image;
}

struct CardRecords {
  std::vector<std::shared_ptr<Item>> items;
  std::vector<std::shared_ptr<TackleBox>> boxes;
  CardRecords() {
    for (int i = 0; i < kCards; ++i) {
      const std::string id = std::to_string(300000 + i);
      items.push_back(Item::ReadJsonText(
          R"({"id":")" + id + R"(","itemMaster":{"id":"m1","name":"Lure Booster )" + id + R"(","imageUrl":")" + kPicture +
          R"(","availableForDeck":true,"hasSkill":true,"skill":{"effectType":"LURE_BOOST","rangeType":"CROSS","value":"12.5"}},)"
          R"("methodAvailabilities":[{"itemMethod":"SET_ON_DECK","available":true,"conditions":[]}]})"));
      boxes.push_back(TackleBox::ReadJsonText(R"({"id":")" + id + R"(","imageUrl":")" + kPicture +
                                              R"(","rarity":"EPIC","createdAt":"2024-11-02T09:30:00Z","status":"FOR_SALE",)"
                                              R"("listPrice":"40.25","listedAt":"2024-12-30T08:00:00Z"})"));
    }
  }
};

/// A pool of item cards (picture, name) and tackle-box cards (picture, asset id, new mark).
struct CardPool {
  std::shared_ptr<plat::GameObject> root = plat::GameObject::CreateUI("Pool");
  std::vector<std::shared_ptr<UIItemDetailInfo>> itemCards;
  std::vector<std::shared_ptr<UITackleBoxDetailInfo>> boxCards;
  std::vector<std::shared_ptr<plat::RichText>> itemNames, boxIds;
  // The objects the cards show and hide besides their texts (owned by the pool's tree).
  std::vector<plat::GameObject*> itemLoadingMarks, boxLoadingMarks, boxNewMarks;

  ~CardPool() {
    plat::Object::Destroy(root);
    Assets().engine.RunFrame(1.0f / 60.0f);
  }
  CardPool() {
    for (int i = 0; i < kPool; ++i) {
      auto itemObject = plat::GameObject::CreateUI("Item", root.get());
      auto item = itemObject->AddComponent<UIItemDetailInfo>();
      item->urlImage.Set(Picture(itemObject.get(), &itemLoadingMarks));
      std::shared_ptr<UIText> name;
      itemNames.push_back(Label("Name", itemObject.get(), &name));
      item->itemNameTxt.Set(name);
      itemCards.push_back(item);
      auto boxObject = plat::GameObject::CreateUI("Box", root.get());
      auto box = boxObject->AddComponent<UITackleBoxDetailInfo>();
      box->urlImage.Set(Picture(boxObject.get(), &boxLoadingMarks));
      auto idObject = plat::GameObject::CreateUI("AssetId", boxObject.get());
      std::shared_ptr<UIText> id;
      boxIds.push_back(Label("Text", idObject.get(), &id));
      auto assetId = idObject->AddComponent<UIAssetId>();
      assetId->text.Set(id);
      box->assetId.Set(assetId);
      auto newMark = plat::GameObject::CreateUI("New", boxObject.get());
      box->imgNewIcon.Set(newMark->GetComponent<plat::Transform>());
      boxNewMarks.push_back(newMark.get());
      boxCards.push_back(box);
    }
  }
};

/// One item card and one tackle-box card drawn from record `i`. A function of its own, so
/// that a profiler can see one pair's cost.
[[gnu::noinline]] void DrawCardPair(const CardRecords& records, CardPool& pool, int i) {
  auto item = std::make_shared<UIItemDetailInfoViewModel>();
  item->SetItem(*records.items[i]);
  auto drawItem = pool.itemCards[i % kPool]->InitializeAsync(item, {});
  auto box = std::make_shared<UITackleBoxDetailInfoViewModel>();
  box->SetTackleBox(*records.boxes[i]);
  auto drawBox = pool.boxCards[i % kPool]->InitializeAsync(box, {});
  if (i % kPool == kPool - 1) Assets().engine.RunFrame(1.0f / 60.0f);  // the pictures of the pool's cards
  benchmark::DoNotOptimize(drawItem.IsCompleted() && drawBox.IsCompleted());
}

/// The timed loop: every record once (a profiler counts it alone with
/// --toggle-collect='*DrawCardPairs*'; the warming round before it is not counted).
[[gnu::noinline]] void DrawCardPairs(const CardRecords& records, CardPool& pool) {
  for (int i = 0; i < kCards; ++i) DrawCardPair(records, pool, i);
}

void BM_DrawItemAndTackleBoxCards2000(benchmark::State& state) {
  AssetScene& assets = Assets();
  const CardRecords records;
  CardPool pool;
  assets.engine.RunFrame(1.0f / 60.0f);
  for (int i = 0; i < kPool; ++i) DrawCardPair(records, pool, i);  // the pictures are loaded and shown
  const auto before = g_allocations.load();
  for (auto _ : state) DrawCardPairs(records, pool);
  state.counters["allocations_per_pair"] = static_cast<double>(g_allocations.load() - before) /
                                           static_cast<double>(state.iterations() * kCards);
  state.SetItemsProcessed(state.iterations() * 2 * kCards);
}
BENCHMARK(BM_DrawItemAndTackleBoxCards2000)->Unit(benchmark::kMillisecond);

/// The fields one card pair shows, as the plain loop keeps them.
struct PlainCard {
  std::string name, id, url, price, assetId;
  bool deck = false, sale = false;
  int effect = 0, range = 0, rarity = 0;
  float power = 0.0f;
  plat::DateTime created, listed;
};

/// The plain loop's step for record `i` (a function of its own, as DrawCardPair).
[[gnu::noinline]] void PlainCardPair(const CardRecords& records, CardPool& pool, std::vector<PlainCard>& plain, int i) {
  const Item& item = *records.items[i];
  auto& a = plain[2 * (i % kPool)];
  a.name = item.itemMaster->name.value_or("");
  a.url = item.itemMaster->imageUrl.value_or("");
  a.id = item.id.value_or("");
  a.power = std::stof(item.itemMaster->skill->value.value_or("0"));
  a.effect = static_cast<int>(item.itemMaster->skill->effectTypeValue());
  a.range = static_cast<int>(item.itemMaster->skill->rangeTypeValue());
  a.deck = false;  // the card's rule: an available entry whose method is SET_ON_DECK
  for (const auto& entry : *item.methodAvailabilities)
    a.deck = a.deck || (entry->itemMethodValue() == EItemMethod::SET_ON_DECK && entry->available);
  pool.itemNames[i % kPool]->set_text(a.name);
  pool.itemLoadingMarks[i % kPool]->SetActive(false);  // the picture shown already stays
  const TackleBox& box = *records.boxes[i];
  auto& b = plain[2 * (i % kPool) + 1];
  b.id = "#" + box.id.value_or("");
  b.url = box.imageUrl.value_or("");
  b.price = box.listPrice.value_or("");
  b.sale = box.status && *box.status == "FOR_SALE";
  b.rarity = static_cast<int>(box.rarityValue());
  b.assetId = "00005";
  b.created = DateCompanion(box.createdAt);
  b.listed = DateCompanion(box.listedAt);
  pool.boxIds[i % kPool]->set_text(b.id);
  pool.boxLoadingMarks[i % kPool]->SetActive(false);
  pool.boxNewMarks[i % kPool]->SetActive(false);
  if (i % kPool == kPool - 1) Assets().engine.RunFrame(1.0f / 60.0f);
  benchmark::DoNotOptimize(plain.data());
}

/// The plain loop's timed loop (as DrawCardPairs).
[[gnu::noinline]] void PlainCardPairs(const CardRecords& records, CardPool& pool, std::vector<PlainCard>& plain) {
  for (int i = 0; i < kCards; ++i) PlainCardPair(records, pool, plain, i);
}

/// The same fields read from the records (the item's name, picture, id, skill effect, range
/// and power, deck flag; the box's id, picture, rarity, asset id, price, sale flag and both
/// dates), the same texts written to the same labels and the marks the cards hide hidden
/// (both pictures' loading marks, the box's new mark).
void BM_PlainItemAndTackleBoxFields2000(benchmark::State& state) {
  Assets();
  const CardRecords records;
  CardPool pool;
  std::vector<PlainCard> plain(kPool * 2);
  for (int i = 0; i < kPool; ++i) PlainCardPair(records, pool, plain, i);
  const auto before = g_allocations.load();
  for (auto _ : state) PlainCardPairs(records, pool, plain);
  state.counters["allocations_per_pair"] = static_cast<double>(g_allocations.load() - before) /
                                           static_cast<double>(state.iterations() * kCards);
  state.SetItemsProcessed(state.iterations() * 2 * kCards);
}
BENCHMARK(BM_PlainItemAndTackleBoxFields2000)->Unit(benchmark::kMillisecond);

// --- shop cards on screen ---------------------------------------------------------------------

constexpr int kShopCards = 50;

/// 50 shop cards with a six-line explanation (settled, so scrollable) or a four-line one
/// (settled, not scrollable) and a bonus balloon that bobs.
struct ShopScene {
  std::shared_ptr<plat::GameObject> root = plat::GameObject::CreateUI("Shop");
  std::vector<std::shared_ptr<UIShopDetailInfo>> cards;

  ~ShopScene() {
    plat::Object::Destroy(root);
    Assets().engine.RunFrame(1.0f / 60.0f);
  }
  ShopScene() {
    AssetScene& assets = Assets();
    for (int i = 0; i < kShopCards; ++i) {
      auto object = plat::GameObject::CreateUI("Card", root.get());
      auto card = object->AddComponent<UIShopDetailInfo>();
      std::shared_ptr<UIText> text;
      Label("Title", object.get(), &text);
      card->titleText.Set(text);
      auto explanation = Label("Explanation", object.get(), &text);
      explanation->set_enableWordWrapping(true);
      text->isSkipAdjustWidth = true;
      card->itemExplanationText.Set(text);
      auto balloon = plat::GameObject::CreateUI("Balloon", object.get());
      auto row = plat::GameObject::CreateUI("Row", balloon.get());
      auto group = row->AddComponent<plat::HorizontalLayoutGroup>();
      group->paddingLeft = group->paddingRight = 10.0f;
      auto bonusLabel = Label("BonusText", row.get(), &text);
      bonusLabel->set_enableWordWrapping(true);
      text->isSkipAdjustWidth = true;
      card->bonusBalloonText.Set(text);
      card->bonusBalloon.Set(std::dynamic_pointer_cast<plat::RectTransform>(balloon->GetComponent<plat::Transform>()));
      balloon->AddComponent<BonusBalloonAnimation>();
      cards.push_back(card);
    }
    assets.engine.RunFrame(1.0f / 60.0f);
    for (int i = 0; i < kShopCards; ++i) {
      auto model = std::make_shared<UIShopDetailInfoViewModel>();
      model->Title = "Pack " + std::to_string(i);
      model->ItemExplanation = std::string(i % 2 == 0 ? 170 : 110, 'b');  // six or four lines at 300 wide
      model->Bonus = ShopItemBonus::ReadJsonText(R"({"description":"Extra gems for the first buyers","imageUrl":""})");
      auto draw = cards[i]->InitializeAsync(model, {});
      assets.engine.RunUntilComplete(draw);
    }
    // Settle the explanations' reveal.
    for (int f = 0; f < 400; ++f) assets.engine.RunFrame(0.015f);
  }
};

void BM_ShopCardsFrame50(benchmark::State& state) {
  AssetScene& assets = Assets();
  ShopScene scene;
  std::uint64_t before = 0;
  for (const auto& card : scene.cards) before += card->LineMeasureCount();
  for (auto _ : state) assets.engine.RunFrame(1.0f / 60.0f);
  std::uint64_t after = 0;
  for (const auto& card : scene.cards) after += card->LineMeasureCount();
  state.counters["line_measures"] = static_cast<double>(after - before);
}
BENCHMARK(BM_ShopCardsFrame50)->Unit(benchmark::kMicrosecond);

/// A behaviour that only moves its rectangle every frame.
class RectMover : public plat::Cloneable<RectMover, plat::Behaviour> {
 public:
 protected:
  void Update() override {
    elapsed_ += plat::Time::deltaTime();
    if (auto rect = std::dynamic_pointer_cast<plat::RectTransform>(gameObject().GetComponent<plat::Transform>()))
      rect->anchoredPosition.y = 6.0f * std::sin(elapsed_);
  }

 private:
  float elapsed_ = 0.0f;
};

void BM_MovingRectsFrame50(benchmark::State& state) {
  AssetScene& assets = Assets();
  auto root = plat::GameObject::CreateUI("Movers");
  for (int i = 0; i < kShopCards; ++i) plat::GameObject::CreateUI("Mover", root.get())->AddComponent<RectMover>();
  assets.engine.RunFrame(1.0f / 60.0f);
  for (auto _ : state) assets.engine.RunFrame(1.0f / 60.0f);
  plat::Object::Destroy(root);
  assets.engine.RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_MovingRectsFrame50)->Unit(benchmark::kMicrosecond);

}  // namespace
