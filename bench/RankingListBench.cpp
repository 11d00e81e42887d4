// The ranking list: 5,000 rows of ranking cards (Player layout: rank, avatar, name, group
// and score) scrolled one row per frame over one row object, its avatar an asset sprite
// already loaded, timed and counted (heap allocations) per rebind, against a plain loop
// that formats the same ranks, scores and names into strings in the same run (aim: within
// 2×).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/ui/text/RichText.h"

namespace {

// Counts calls to the replaced operator new below. It only grows, so the benchmarks read it before
// and after a row and add up the difference. Relaxed order is enough because no other data is
// published through it.
std::atomic<std::size_t> g_rankingAllocations{0};

// malloc(0) may return null, which operator new would take for a failure, so a request for zero
// bytes becomes one byte.
[[gnu::noinline]] void* RankingAllocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void RankingRelease(void* p) noexcept { std::free(p); }

}  // namespace

// This replaces the global operator for the whole program, so allocations made through new inside
// the engine and the list are counted as well. The default new[] comes through here too; direct
// malloc calls do not.
void* operator new(std::size_t size) {
  g_rankingAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = RankingAllocate(size)) return p;
  throw std::bad_alloc();
}
// Memory came from malloc, so it must go back through free. Releases are not counted: the reported
// figure is allocations made, not growth in memory held.
void operator delete(void* p) noexcept { RankingRelease(p); }
void operator delete(void* p, std::size_t) noexcept { RankingRelease(p); }

namespace {

using namespace nerolu;

constexpr int kRows = 5000;
// Serves both as the file's path under the asset root and as the address the sprite is loaded by,
// so the two must stay equal.
constexpr const char* kAvatar = "Sprites/avatar.png";

struct RankingScene {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "nerolu-bench-ranking";
  plat::Engine engine;
  std::unique_ptr<plat::AssetStore> store;
  std::unique_ptr<plat::LocalizationSystem> localization;
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();

  RankingScene() {
    std::filesystem::create_directories(root / "Sprites");
    const std::vector<std::uint8_t> rgba(8 * 8 * 4, 0x7F);
    const auto png = plat::EncodePng(8, 8, rgba);
    // The stream is a temporary that closes at the end of this statement, so the whole picture is
    // on disk before the load below asks for it.
    std::ofstream(root / kAvatar, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    store = std::make_unique<plat::AssetStore>(plat::AssetStoreSettings{root, root / "cache", nullptr});
    localization = std::make_unique<plat::LocalizationSystem>(*store);
    // Runs the engine until the sprite is loaded, so the timed rebinds do not include its first
    // read and decode.
    auto warm = kiv::AddressableController::LoadAssetAsync<plat::Sprite>(kAvatar, {});
    engine.RunUntilComplete(warm);
  }
  ~RankingScene() {
    // The localization system was built on the store, so it goes first. The store and then the
    // engine are destroyed after this body, in reverse order of declaration, and so are still
    // there for the unloading below.
    localization.reset();
    kiv::AddressableController::UnloadAll();
    kiv::AddressableController::Clear();
    dispatcher->Dispose();
    std::filesystem::remove_all(root);
  }
};

// Built on the first call and shared by both benchmarks; it lives until the program exits, so it
// outlasts each rig.
RankingScene& Scene() {
  static RankingScene scene;
  return scene;
}

std::shared_ptr<UIText> RankingLabel(const char* name, plat::GameObject* parent) {
  auto object = plat::GameObject::CreateUI(name, parent);
  auto label = plat::GameObject::CreateUI("Label", object.get())->AddComponent<plat::RichText>();
  label->set_fontSize(20);
  label->rectTransform()->sizeDelta = {300.0f, 30.0f};
  auto control = object->AddComponent<UIText>();
  control->text.Set(label);
  return control;
}

// The three vectors run in step: scores[i] and names[i] copy the texts of the card in rows[i], and
// the plain loop relies on that.
struct RankingRows {
  std::vector<std::shared_ptr<UICommonRankingListItemViewModel>> rows;
  std::vector<std::string> scores, names;
  RankingRows() {
    const char* samples[] = {"1234567.891", "0.000001", "12.3456789", "98765.4321", "--"};
    for (int i = 0; i < kRows; ++i) {
      auto card = std::make_shared<UIRankingDetailInfoViewModel>();
      card->DisplayMode = RankingDetailDisplayMode::Player;
      card->RankNum = i + 1;
      card->ScoreModeDisplayName = "Angler " + std::to_string(i);
      card->ScoreModeGroupName = "Group " + std::to_string(i % 40);
      // Neighbouring rows get different scores, so no rebind repeats the previous text: row 7
      // takes sample 2, "12.3456789", and row 9 takes "--", which is not a number.
      card->Score = samples[i % 5];
      card->IsYou = i == 2500;
      // Each card has its own view model, but all name the one address loaded by the scene.
      card->AvatarUrlImageViewModel = std::make_shared<UIUrlImageViewModel>(kAvatar);
      auto row = std::make_shared<UICommonRankingListItemViewModel>();
      row->DetailInfo = card;
      rows.push_back(row);
      scores.push_back(card->Score);
      names.push_back(card->ScoreModeDisplayName);
    }
  }
};

/// The rows, built before the benchmarks run, so that neither measures their making.
const RankingRows& Rows() {
  static const RankingRows rows;
  return rows;
}
// A function-local static is built on first use, which would otherwise fall inside the first
// benchmark to call Rows(). This initialiser makes that first call at program start.
[[maybe_unused]] const RankingRows& g_rowsBuiltFirst = Rows();

struct RankingRowRig {
  std::shared_ptr<plat::GameObject> listObject = plat::GameObject::CreateUI("Ranking");
  std::shared_ptr<UICommonRankingList> list;
  std::shared_ptr<UICommonRankingListItem> row;
  RankingRowRig() {
    list = listObject->AddComponent<UICommonRankingList>();
    list->CommonListSetting = std::make_shared<UICommonListSetting>();
    auto rowObject = plat::GameObject::CreateUI("Row", listObject.get());
    row = rowObject->AddComponent<UICommonRankingListItem>();
    auto cardObject = plat::GameObject::CreateUI("Card", rowObject.get());
    auto card = cardObject->AddComponent<UIRankingDetailInfo>();
    card->bgImage.Set(cardObject->AddComponent<plat::Image>());
    card->rankBg.Set(plat::GameObject::CreateUI("RankBg", cardObject.get())->AddComponent<plat::Image>());
    card->rankNumText.Set(RankingLabel("Rank", cardObject.get()));
    card->userNameText.Set(RankingLabel("Name", cardObject.get()));
    card->userGroupNameText.Set(RankingLabel("Group", cardObject.get()));
    card->scoreValueText.Set(RankingLabel("Score", cardObject.get()));
    auto avatarObject = plat::GameObject::CreateUI("Avatar", cardObject.get());
    auto avatar = avatarObject->AddComponent<UIUrlImage>();
    avatar->itemImage.Set(plat::GameObject::CreateUI("Raw", avatarObject.get())->AddComponent<plat::RawImage>());
    // The loading marker, as the card's template has it: without one the view counts as gone
    // and never draws its picture.
    avatar->loadingImage.Set(plat::GameObject::CreateUI("Loading", avatarObject.get())->GetComponent<plat::Transform>());
    card->avatarUrlImage.Set(avatar);
    row->cardLeft.Set(card);
  }
  // Runs a frame after the destroy call, so that work left to the frame is done before another
  // benchmark uses the shared engine.
  ~RankingRowRig() {
    plat::Object::Destroy(listObject);
    Scene().engine.RunFrame(1.0f / 60.0f);
  }
};

void BM_RankingListOneRowPerFrame5000(benchmark::State& state) {
  auto& scene = Scene();
  const RankingRows& data = Rows();
  RankingRowRig rig;
  // Takes the new objects through their first frame outside the timed loop.
  scene.engine.RunFrame(1.0f / 60.0f);
  std::size_t allocations = 0;
  std::int64_t rebinds = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i) {
      const std::size_t before = g_rankingAllocations.load(std::memory_order_relaxed);
      // The same row object receives each item in turn. The bind is asynchronous, so it is run to
      // completion before the frame, and both fall inside the allocation count.
      auto bind = rig.row->UpdateItemData(data.rows[static_cast<std::size_t>(i)], rig.list, {});
      scene.engine.RunUntilComplete(bind);
      scene.engine.RunFrame(1.0f / 60.0f);
      allocations += g_rankingAllocations.load(std::memory_order_relaxed) - before;
    }
    rebinds += kRows;
  }
  // Rate and invert together give seconds per rebind: 5,000 rebinds in 0.1 s are 50,000 a second,
  // inverted to 0.00002 s, or 20 microseconds.
  state.counters["rebind_us"] =
      benchmark::Counter(static_cast<double>(rebinds), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs/rebind"] = static_cast<double>(allocations) / static_cast<double>(rebinds);
}
BENCHMARK(BM_RankingListOneRowPerFrame5000)->Unit(benchmark::kMillisecond);

/// The same ranks, scores and names formatted into strings, one engine frame per row.
void BM_PlainRankingTexts5000(benchmark::State& state) {
  auto& scene = Scene();
  const RankingRows& data = Rows();
  std::size_t allocations = 0;
  std::int64_t rows = 0;
  // Kept across rows, so copying a name can reuse the room its string already has.
  std::vector<std::string> texts(4);
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i) {
      const std::size_t before = g_rankingAllocations.load(std::memory_order_relaxed);
      const auto& card = *data.rows[static_cast<std::size_t>(i)]->DetailInfo;
      texts[0] = std::to_string(card.RankNum);
      texts[1] = data.names[static_cast<std::size_t>(i)];
      texts[2] = card.ScoreModeGroupName.value_or("");
      texts[3] = RankingScoreText(data.scores[static_cast<std::size_t>(i)]);
      // Makes the strings count as used, so the compiler cannot drop the formatting.
      benchmark::DoNotOptimize(texts.data());
      // The list benchmark runs the same frame step per row, so the engine's frame is part of both
      // figures.
      scene.engine.RunFrame(1.0f / 60.0f);
      allocations += g_rankingAllocations.load(std::memory_order_relaxed) - before;
    }
    rows += kRows;
  }
  state.counters["row_us"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs/row"] = static_cast<double>(allocations) / static_cast<double>(rows);
}
BENCHMARK(BM_PlainRankingTexts5000)->Unit(benchmark::kMillisecond);

}  // namespace

