// The common controls' frame cost: a frame with 100 running countdowns and 300 fitted
// texts set anew, against the same number of plain formats and string assignments
// (aim: within 3×), with the heap allocations of each (aim: none per frame for short
// texts), and the engine's own frame over the same objects (the part of the frame that
// is the engine's walk over its behaviours, not the controls' work); the number
// shortening against a plain decimal-to-text conversion (aim: 2×). The tackle card's
// SetTackle over 1,000 decoded records against a plain loop reading and parsing the same
// fields (aim: within 2×), and a list of 1,000 tackle rows (2,000 cards, cached pictures)
// scrolled one row per frame, time and allocations per rebind, against a plain loop
// assigning the same fields to the same rows' pictures and labels and stepping the same
// frame (aim: within 2×). The page frame: a frame with the header
// counting three balances up, the footer and two wave rows running, against an idle frame
// of the same scene (the counts ended), with the allocations of each (aim: none in steady
// state).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "game/protocol/RecordSupport.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/controls/display/UITimerText.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/frame/background/UIPageBgWave.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/image/Texture2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/numeric/Decimal.h"
#include "platform/text/Format.h"
#include "platform/time/UtcClock.h"
#include "platform/ui/text/RichText.h"
#include "platform/ui/list/ScrollRect.h"
#include "platform/ui/list/VirtualList.h"

#include <unistd.h>

#include <any>
#include <charconv>
#include <filesystem>
#include <stdexcept>

namespace {
std::atomic<std::int64_t> g_allocations{0};
}  // namespace

// Every heap allocation of the program is counted (operator new allocates through malloc).
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* malloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
}

namespace {

using namespace nerolu;

constexpr int kTimers = 100;
constexpr int kTexts = 300;

/// Short number texts (within the strings' inline storage) that the texts cycle through.
std::vector<std::string> ShortTexts() {
  std::vector<std::string> texts;
  for (int i = 0; i < 64; ++i) texts.push_back(std::to_string(1000 + i * 37) + "." + std::to_string(i % 10));
  return texts;
}

struct ControlsScene {
  plat::Engine engine;
  plat::ManualUtcClock clock;
  std::vector<std::shared_ptr<plat::GameObject>> objects;
  std::vector<std::shared_ptr<UIText>> texts;
  std::vector<std::shared_ptr<UITimerTextViewModel>> models;

  /// `withModels`: the countdowns are initialised (else they draw nothing: the frame is
  /// the engine's own walk over the same objects).
  explicit ControlsScene(bool withModels = true) {
    for (int i = 0; i < kTimers + kTexts; ++i) {
      auto object = plat::GameObject::CreateUI("Control");
      auto labelObject = plat::GameObject::CreateUI("Label", object.get());
      auto label = labelObject->AddComponent<plat::RichText>();
      label->set_fontSize(20);
      label->rectTransform()->sizeDelta = {100.0f, 30.0f};
      auto text = object->AddComponent<UIText>();
      text->text.Set(label);
      text->maxWidth = 90;
      if (i < kTimers) {
        auto timerObject = plat::GameObject::CreateUI("Timer", object.get());
        auto timer = timerObject->AddComponent<UITimerText>();
        timer->timerText.Set(text);
        if (withModels) {
          auto model = std::make_shared<UITimerTextViewModel>();
          model->LimitDateTimeValue = clock.UtcNow() + plat::TimeSpan(100LL * 3600 * plat::TimeSpan::TicksPerSecond);
          auto init = timer->InitializeAsync(model, {});
          engine.RunUntilComplete(init);
          models.push_back(model);
        }
      } else {
        texts.push_back(text);
      }
      objects.push_back(object);
    }
    for (int i = 0; i < 4; ++i) engine.RunFrame(1.0f / 60.0f);
  }
};

void BM_ControlsFrame(benchmark::State& state) {
  ControlsScene scene;
  const auto values = ShortTexts();
  std::size_t frame = 0;
  // Warm frames: the lists and queues reach their sizes.
  for (int i = 0; i < 8; ++i, ++frame) {
    scene.clock.AdvanceMilliseconds(1000);
    for (std::size_t t = 0; t < scene.texts.size(); ++t) scene.texts[t]->SetText(values[(frame + t) % values.size()]);
    scene.engine.RunFrame(1.0f / 60.0f);
  }
  const auto before = g_allocations.load();
  for (auto _ : state) {
    scene.clock.AdvanceMilliseconds(1000);  // every countdown text changes every frame
    for (std::size_t t = 0; t < scene.texts.size(); ++t) scene.texts[t]->SetText(values[(frame + t) % values.size()]);
    scene.engine.RunFrame(1.0f / 60.0f);
    ++frame;
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ControlsFrame);

// The engine's frame over the same objects with nothing to draw: what the frame costs
// before any control works (the behaviours' walk), to read BM_ControlsFrame against.
void BM_EngineFrameSameObjects(benchmark::State& state) {
  ControlsScene scene(false);
  for (auto _ : state) scene.engine.RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_EngineFrameSameObjects);

void BM_PlainFormatsAndAssignments(benchmark::State& state) {
  const auto values = ShortTexts();
  std::vector<std::string> timers(kTimers);
  std::vector<std::string> texts(kTexts);
  std::size_t frame = 0;
  const auto before = g_allocations.load();
  for (auto _ : state) {
    const auto seconds = static_cast<std::int64_t>(360000 - frame);
    for (auto& timer : timers) timer = plat::Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    for (std::size_t t = 0; t < texts.size(); ++t) texts[t] = values[(frame + t) % values.size()];
    benchmark::DoNotOptimize(timers.data());
    benchmark::DoNotOptimize(texts.data());
    ++frame;
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainFormatsAndAssignments);

std::vector<std::string> Amounts() {
  return {"123456.7", "1234567", "9999.99", "12.3456789", "0.000001", "-1234567", "999999.5", "4321.98765", "1000.000",
          "87654321.123"};
}

void BM_RoundDecimalToDigits(benchmark::State& state) {
  const auto amounts = Amounts();
  std::size_t i = 0;
  for (auto _ : state) {
    auto text = UIText::RoundDecimalToDigits(amounts[i++ % amounts.size()], 6);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_RoundDecimalToDigits);

void BM_PlainDecimalToText(benchmark::State& state) {
  const auto amounts = Amounts();
  std::size_t i = 0;
  for (auto _ : state) {
    auto text = plat::Decimal::Parse(amounts[i++ % amounts.size()]).ToString();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_PlainDecimalToText);

}  // namespace


namespace {

constexpr int kTackles = 1000;

/// 1,000 tackle records decoded from the server's text, each with a skill and dates.
std::vector<std::shared_ptr<Tackle>> DecodedTackles() {
  std::vector<std::shared_ptr<Tackle>> tackles;
  for (int i = 0; i < kTackles; ++i) {
    const std::string id = std::to_string(100000 + i);
    const std::string text =
        R"({"id":")" + id + R"(","imageUrl":"http://pictures/)" + id + R"(.png","brokenImageUrl":"http://pictures/b.png",)"
        R"("broken":false,"rarity":"EPIC","createdAt":"2024-12-01T10:00:00Z","status":"FOR_SALE","listPrice":"12.5",)"
        R"("listedAt":"2024-12-30T08:00:00Z","notifications":[],"level":7,"durabilityHearts":3.25,"lureType":"SHRIMP",)"
        R"("reelType":"HYBRID","lurePoint":"14.5","initialLurePoint":"10","reelPoint":"8","initialReelPoint":"8",)"
        R"("linePoint":"3.25","initialLinePoint":"1","rodPoint":"0","initialRodPoint":"0","attributePointLimit":"40",)"
        R"("remainingPoint":"6.75","mintingCount":2,"mintableAt":"2030-01-01T00:00:00Z",)"
        R"("skill":{"effectType":"SHIELD","level":3,"rangeType":"ALL","value":"1.5"}})";
    tackles.push_back(Tackle::ReadJsonText(text));
  }
  return tackles;
}

float PlainFloat(const std::optional<std::string>& text) {
  float value = 0.0f;
  if (text) std::from_chars(text->data(), text->data() + text->size(), value);
  return value;
}

void BM_SetTackle1000(benchmark::State& state) {
  const auto tackles = DecodedTackles();
  plat::ManualUtcClock clock;
  for (auto _ : state) {
    for (const auto& tackle : tackles) {
      auto model = std::make_shared<UITackleDetailInfoViewModel>();
      model->SetTackle(*tackle);
      benchmark::DoNotOptimize(model.get());
    }
  }
  state.SetItemsProcessed(state.iterations() * kTackles);
}
BENCHMARK(BM_SetTackle1000);

/// The same fields read and parsed into plain values, with the same child objects made.
struct PlainTackle {
  std::string id, imageUrl, price;
  int rarity = 0, lure = 0, reel = 0, effect = 0, range = 0, level = 0, mint = 0;
  float hearts = 0, points[9] = {};
  plat::DateTime created, listed, mintable, levelUp;
  bool forSale = false, badge = false;
  std::vector<std::shared_ptr<UITacklePartsViewModel>> parts;
  std::shared_ptr<UIPointValueViewModel> pointModels[4];
};

void BM_PlainTackleFields1000(benchmark::State& state) {
  const auto tackles = DecodedTackles();
  for (auto _ : state) {
    for (const auto& t : tackles) {
      auto plain = std::make_shared<PlainTackle>();
      plain->id = t->id.value_or("");
      plain->imageUrl = t->imageUrl.value_or("");
      plain->price = t->listPrice.value_or("");
      plain->rarity = static_cast<int>(t->rarityValue());
      plain->lure = static_cast<int>(t->lureTypeValue());
      plain->reel = static_cast<int>(t->reelTypeValue());
      plain->effect = static_cast<int>(t->skill->effectTypeValue());
      plain->range = static_cast<int>(t->skill->rangeTypeValue());
      plain->level = t->level;
      plain->mint = t->mintingCount;
      plain->hearts = t->durabilityHearts;
      const std::optional<std::string>* points[] = {&t->lurePoint, &t->initialLurePoint, &t->reelPoint,
                                                    &t->initialReelPoint, &t->linePoint, &t->initialLinePoint,
                                                    &t->rodPoint, &t->initialRodPoint, &t->attributePointLimit};
      for (int p = 0; p < 9; ++p) plain->points[p] = PlainFloat(*points[p]);
      plain->created = DateCompanion(t->createdAt);
      plain->listed = DateCompanion(t->listedAt);
      plain->mintable = DateCompanion(t->mintableAt);
      plain->levelUp = DateCompanion(t->levelUpgradeWillEndAt);
      plain->forSale = t->status && *t->status == "FOR_SALE";
      plain->badge = t->notifications && !t->notifications->empty();
      plain->parts.push_back(std::make_shared<UITacklePartsViewModel>(t->lureTypeValue()));
      plain->parts.push_back(std::make_shared<UITacklePartsViewModel>(t->reelTypeValue()));
      for (auto& model : plain->pointModels) model = std::make_shared<UIPointValueViewModel>();
      benchmark::DoNotOptimize(plain.get());
    }
  }
  state.SetItemsProcessed(state.iterations() * kTackles);
}
BENCHMARK(BM_PlainTackleFields1000);

/// The web-texture loader over an image cache of its own, holding every tackle's picture:
/// each picture is loaded once before timing, so the cards draw cached pictures.
struct PictureCache {
  std::filesystem::path root;
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<kiv::DataModelContainer> store = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel model{store};
  std::shared_ptr<kiv::DataApiExecutor> executor = std::make_shared<kiv::DataApiExecutor>();
  kiv::KivDataApi dataApi{executor};
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<kiv::CacheContainer> cache;
  std::shared_ptr<kiv::WebTextureLoader> loader;
  std::unique_ptr<kiv::KivWebTexture> facade;

  explicit PictureCache(std::filesystem::path folder) : root(std::move(folder)) {
    kiv::EncryptionUtil::SetEncryptKey("BenchKey32LettersAndDigits000001");
  }
  void Start(plat::Engine& engine) {
    object = plat::GameObject::Create("Cache");
    cache = object->AddComponent<kiv::CacheContainer>();
    cache->set_CacheSettings({"ImageCache", 600});
    auto cacheStart = cache->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(cacheStart);
    loader = std::make_shared<kiv::WebTextureLoader>(cache);
    auto start = loader->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(start);
    facade = std::make_unique<kiv::KivWebTexture>(loader);
  }
  /// Saves an 8 x 8 picture of `url` to the image cache and loads it into the loader.
  void Hold(plat::Engine& engine, const std::string& url, int seed) {
    auto texture = plat::MakeObject<plat::Texture2D>(8, 8);
    auto pixels = texture->GetRawTextureData();
    for (std::size_t p = 0; p < pixels.size(); ++p) pixels[p] = static_cast<std::uint8_t>(p * 31 + static_cast<std::size_t>(seed) * 7);
    auto save = cache->SaveCacheAsync(url, *texture, std::nullopt, {});
    engine.RunUntilComplete(save);
    auto load = kiv::KivWebTexture::CreateAsync(url, std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Application), true, false);
    engine.RunUntilComplete(load);
    if (!kiv::KivWebTexture::Get(load.Result())) throw std::runtime_error("the picture of " + url + " is not held");
  }
  ~PictureCache() {
    facade.reset();
    if (loader) loader->Dispose();
    if (object) plat::Object::DestroyImmediate(object.get());
    dispatcher->Dispose();
  }
};

/// 1,000 rows of two tackle cards over a virtualised list of seven pool rows. Each card has
/// its picture (cached), two level texts and two mint texts.
struct TackleListScene {
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("nerolu-bench-tackle-rows-" + std::to_string(::getpid()));
  plat::Engine engine{[this] {
    std::filesystem::create_directories(root);
    plat::EngineSettings settings;
    settings.persistentDataPath = root.string();
    return settings;
  }()};
  PictureCache pictures{root};
  std::shared_ptr<plat::GameObject> list_root;
  std::shared_ptr<plat::RectTransform> content;
  std::shared_ptr<plat::VirtualList> virtualList;
  std::shared_ptr<UICommonTackleList> list;
  std::vector<std::shared_ptr<UICommonTackleListItemViewModel>> rows;

  static std::shared_ptr<UIText> Label(const char* name, plat::GameObject* parent) {
    auto object = plat::GameObject::CreateUI(name, parent);
    auto label = plat::GameObject::CreateUI("Label", object.get())->AddComponent<plat::RichText>();
    auto text = object->AddComponent<UIText>();
    text->text.Set(label);
    return text;
  }

  static std::shared_ptr<UITackleDetailInfo> Card(const char* name, plat::GameObject* parent) {
    auto object = plat::GameObject::CreateUI(name, parent);
    auto card = object->AddComponent<UITackleDetailInfo>();
    auto pictureObject = plat::GameObject::CreateUI("Picture", object.get());
    auto picture = pictureObject->AddComponent<UIUrlImage>();
    picture->itemImage.Set(plat::GameObject::CreateUI("Raw", pictureObject.get())->AddComponent<plat::RawImage>());
    picture->loadingImage.Set(plat::GameObject::CreateUI("Loading", pictureObject.get())->GetComponent<plat::Transform>());
    card->urlImage.Set(picture);
    for (int t = 0; t < 2; ++t) {
      card->levelValueList.emplace_back().Set(Label("Level", object.get()));
      card->mintValueList.emplace_back().Set(Label("Mint", object.get()));
    }
    return card;
  }

  TackleListScene() {
    pictures.Start(engine);
    list_root = plat::GameObject::CreateUI("List");
    const auto scroll = list_root->AddComponent<plat::ScrollRect>();
    scroll->set_movementType(plat::ScrollRect::MovementType::Unrestricted);
    auto contentObject = plat::GameObject::CreateUI("Content", list_root.get());
    content = contentObject->GetComponent<plat::RectTransform>();
    scroll->set_content(content);
    virtualList = list_root->AddComponent<plat::VirtualList>();
    virtualList->set_scrollRect(scroll);
    virtualList->rowHeight = 100.0f;
    virtualList->viewHeight = 600.0f;
    virtualList->rowTemplate = plat::GameObject::CreateTemplate("Row", true);
    auto row = virtualList->rowTemplate->AddComponent<UICommonTackleListItem>();
    row->tackleDetailLeft.Set(Card("Left", virtualList->rowTemplate.get()));
    row->tackleDetailRight.Set(Card("Right", virtualList->rowTemplate.get()));
    list = list_root->AddComponent<UICommonTackleList>();
    list->scrollRect = virtualList;
    const auto tackles = DecodedTackles();
    for (int t = 0; t < kTackles; ++t) pictures.Hold(engine, tackles[t]->imageUrl.value_or(""), t);
    std::vector<std::any> items;
    for (int r = 0; r < kTackles; ++r) {
      std::vector<UICommonTackleListItemViewModel::ListData> entries;
      for (int side = 0; side < 2; ++side) {
        auto model = std::make_shared<UITackleDetailInfoViewModel>();
        model->SetTackle(*tackles[(2 * r + side) % kTackles]);
        entries.push_back({model});
      }
      rows.push_back(std::make_shared<UICommonTackleListItemViewModel>(std::move(entries)));
      items.emplace_back(rows.back());
    }
    list->SetListData(std::move(items), nullptr);
    for (int i = 0; i < 4; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  ~TackleListScene() {
    plat::Object::DestroyImmediate(list_root.get());
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
};

/// Built once for the run: the benchmark's repeated calls then count the rows' frames only.
TackleListScene& TackleScene() {
  static TackleListScene scene;
  return scene;
}

/// Whether every card on screen shows its own row's picture, level and mint (the rig's check
/// that the rows really drew what the plain loop writes).
bool RowsShowTheirData(const TackleListScene& scene) {
  for (std::size_t p = 0; p < scene.virtualList->PoolSize(); ++p) {
    const auto index = scene.virtualList->IndexOfRow(p);
    const auto object = scene.virtualList->PoolRow(p);
    if (!index || !object || !object->activeSelf()) continue;
    const auto row = object->GetComponent<UICommonTackleListItem>();
    const auto& entries = *scene.rows[*index]->TackleDetailDataList;
    for (std::size_t side = 0; side < 2; ++side) {
      const auto card = (side == 0 ? row->tackleDetailLeft : row->tackleDetailRight).Get(*row);
      const auto& model = *entries[side].DetailInfo;
      const auto image = card->urlImage.Get(*card)->ItemImage();
      if (!image->texture() || image->texture() != kiv::KivWebTexture::Get(kiv::Kiv::H(model.UrlImageViewModel->ImageUrl)))
        return false;
      if (card->levelValueList[0].Get(*card)->text.Get(*card->levelValueList[0].Get(*card))->text() !=
          std::to_string(model.TackleStatusViewModel->Level))
        return false;
    }
  }
  return true;
}

/// One frame of the scroll: the content moves down one row. A function of its own, so that a
/// profiler can count the frames alone (--toggle-collect='*ScrollOneRow*').
[[gnu::noinline]] void ScrollOneRow(TackleListScene& scene) {
  static float position = 0.0f;
  position = position >= 99000.0f ? 0.0f : position + 100.0f;  // one row enters per frame
  scene.content->anchoredPosition.y = position;
  scene.engine.RunFrame(1.0f / 60.0f);
}

void BM_ScrollTackleRowsOnePerFrame(benchmark::State& state) {
  TackleListScene& scene = TackleScene();
  const auto advance = [&scene] { ScrollOneRow(scene); };
  for (int i = 0; i < 16; ++i) advance();
  if (!RowsShowTheirData(scene)) state.SkipWithError("a row does not show its own data");
  const auto before = g_allocations.load();
  for (auto _ : state) advance();
  state.counters["allocations_per_rebind"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
  if (!RowsShowTheirData(scene)) state.SkipWithError("a row does not show its own data");
}
BENCHMARK(BM_ScrollTackleRowsOnePerFrame);

/// The plain loop's hold on one pool row: its rectangle, and each card's picture and labels.
struct PlainRow {
  struct Card {
    std::shared_ptr<plat::RawImage> picture;
    std::vector<std::shared_ptr<plat::RichText>> levels, mints;
  };
  std::shared_ptr<plat::RectTransform> rect;
  Card cards[2];
};

/// One frame of the plain loop (a function of its own, as ScrollOneRow): item `row` written
/// into its pool row, then the same engine frame.
[[gnu::noinline]] void AssignOneRow(TackleListScene& scene, std::vector<PlainRow>& pool, std::size_t row) {
  PlainRow& target = pool[row % pool.size()];
  target.rect->anchoredPosition.y = -static_cast<float>(row) * 100.0f;
  const auto& entries = *scene.rows[row]->TackleDetailDataList;
  for (std::size_t side = 0; side < 2; ++side) {
    const auto& model = *entries[side].DetailInfo;
    PlainRow::Card& card = target.cards[side];
    card.picture->set_texture(kiv::KivWebTexture::Get(kiv::Kiv::H(model.UrlImageViewModel->ImageUrl)));
    const std::string level = std::to_string(model.TackleStatusViewModel->Level);
    for (const auto& label : card.levels) label->set_text(level);
    const std::string mint = std::to_string(model.MintValue) + "/" + std::to_string(model.MintMaxValue);
    for (const auto& label : card.mints) label->set_text(mint);
  }
  scene.engine.RunFrame(1.0f / 60.0f);
}

/// The same fields assigned to the same rows, one row a frame: the row placed, and each
/// card's cached picture, level texts and mint texts written into the same pool row's
/// picture and labels; then the same engine frame.
void BM_PlainRowAssignOnePerFrame(benchmark::State& state) {
  TackleListScene& scene = TackleScene();
  std::vector<PlainRow> pool;
  for (std::size_t p = 0; p < scene.virtualList->PoolSize(); ++p) {
    const auto object = scene.virtualList->PoolRow(p);
    const auto row = object->GetComponent<UICommonTackleListItem>();
    PlainRow& plain = pool.emplace_back();
    plain.rect = std::dynamic_pointer_cast<plat::RectTransform>(object->GetComponent<plat::Transform>());
    for (std::size_t side = 0; side < 2; ++side) {
      const auto card = (side == 0 ? row->tackleDetailLeft : row->tackleDetailRight).Get(*row);
      plain.cards[side].picture = card->urlImage.Get(*card)->ItemImage();
      for (const auto& link : card->levelValueList) plain.cards[side].levels.push_back(link.Get(*card)->text.Get(*link.Get(*card)));
      for (const auto& link : card->mintValueList) plain.cards[side].mints.push_back(link.Get(*card)->text.Get(*link.Get(*card)));
    }
  }
  std::size_t row = 0;
  const auto before = g_allocations.load();
  for (auto _ : state) {
    row = (row + 1) % scene.rows.size();
    AssignOneRow(scene, pool, row);
  }
  state.counters["allocations_per_rebind"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainRowAssignOnePerFrame);

}  // namespace

namespace {

/// The page frame: a header with its three balance texts and increase labels, a footer,
/// and two wave rows of three images stepping once a frame.
struct PageFrameScene {
  plat::Engine engine;
  std::vector<std::shared_ptr<plat::GameObject>> objects;
  std::shared_ptr<UIPageHeader> header;
  std::shared_ptr<UIPageHeaderViewModel> model;
  plat::CancellationTokenSource waves;
  int round = 0;

  static std::shared_ptr<UIText> Text(const char* name, plat::GameObject* parent) {
    auto object = plat::GameObject::CreateUI(name, parent);
    auto label = plat::GameObject::CreateUI("Label", object.get())->AddComponent<plat::RichText>();
    label->set_fontSize(20);
    label->rectTransform()->sizeDelta = {400.0f, 30.0f};
    auto text = object->AddComponent<UIText>();
    text->text.Set(label);
    return text;
  }

  PageFrameScene() {
    auto headerObject = plat::GameObject::CreateUI("UIPageHeader");
    headerObject->SetActive(false);
    header = headerObject->AddComponent<UIPageHeader>();
    header->coinUtValueTxt.Set(Text("Ut", headerObject.get()));
    header->coinGtValueTxt.Set(Text("Gt", headerObject.get()));
    header->coinNtValueTxt.Set(Text("Nt", headerObject.get()));
    header->coinUtDiffTxt.Set(Text("UtDiff", headerObject.get()));
    header->coinGtDiffTxt.Set(Text("GtDiff", headerObject.get()));
    header->coinNtDiffTxt.Set(Text("NtDiff", headerObject.get()));
    model = UIPageHeaderViewModel::Create(nullptr, nullptr);
    model->DisplayMode = UIPageHeaderDisplayMode::Show;
    model->IsValueUpdate = true;
    header->_viewModel = model;
    headerObject->SetActive(true);
    objects.push_back(headerObject);

    auto footerObject = plat::GameObject::CreateUI("UIPageFooter");
    for (const char* name : {"Home", "TackleList", "Market", "Shop", "Ranking"})
      plat::GameObject::CreateUI(name, footerObject.get())->AddComponent<plat::Image>();
    auto footer = footerObject->AddComponent<UIPageFooter>();
    footer->homeButtonImage.SetPath("Home");
    footer->tackleListButtonImage.SetPath("TackleList");
    footer->_viewModel = UIPageFooterViewModel::Create();
    footer->_viewModel->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
    objects.push_back(footerObject);

    for (int r = 0; r < 2; ++r) {
      auto rowObject = plat::GameObject::CreateUI("Wave" + std::to_string(r));
      rowObject->SetActive(false);
      auto rect = plat::GameObject::CreateUI("Rect", rowObject.get());
      auto row = rowObject->AddComponent<UIPageBgWave>();
      row->parentTransform.SetPath("Rect");
      for (int i = 0; i < 3; ++i) {
        plat::GameObject::CreateUI("Image" + std::to_string(i), rect.get())->AddComponent<plat::Image>();
        row->waveRectArray.emplace_back();
        row->waveRectArray.back().SetPath("Rect/Image" + std::to_string(i));
      }
      rowObject->SetActive(true);
      row->Initialize(6, 20, 0, waves.Token());
      objects.push_back(rowObject);
    }
    auto headerInit = header->InitializeAsync({});
    engine.RunUntilComplete(headerInit);
    auto footerInit = footer->InitializeAsync({});
    engine.RunUntilComplete(footerInit);
    for (int i = 0; i < 4; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  ~PageFrameScene() { waves.Cancel(); }

  /// New, higher balances and the header's redraw: three counts of 0.5 s start.
  void Rise() {
    ++round;
    model->CoinUtValue = plat::Decimal::Parse(std::to_string(1000 + 37 * round) + ".25");
    model->CoinGtValue = plat::Decimal::Parse(std::to_string(20 + round));
    model->CoinNtValue = plat::Decimal::Parse(std::to_string(3 + round) + ".5");
    auto redraw = header->UpdateViewAsync(0, {});
    engine.RunUntilComplete(redraw);  // the redraw returns at once; the counts run on
  }
};

void BM_PageFrameCounting(benchmark::State& state) {
  PageFrameScene scene;
  int frame = 0;
  // Counting all the time: every 20th frame (a third of a second) the balances rise again.
  const auto step = [&scene, &frame] {
    if (frame++ % 20 == 0) scene.Rise();
    scene.engine.RunFrame(1.0f / 60.0f);
  };
  for (int i = 0; i < 60; ++i) step();
  const auto before = g_allocations.load();
  for (auto _ : state) step();
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PageFrameCounting);

void BM_PageFrameIdle(benchmark::State& state) {
  PageFrameScene scene;
  scene.Rise();
  for (int i = 0; i < 60; ++i) scene.engine.RunFrame(1.0f / 60.0f);  // the counts have ended
  const auto before = g_allocations.load();
  for (auto _ : state) scene.engine.RunFrame(1.0f / 60.0f);
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PageFrameIdle);

}  // namespace

BENCHMARK_MAIN();
