// Scrolling a vertical recycling grid of 2 columns over a 10,000-entry list by one
// row a step (the grid moves and re-binds the row that left the view), against a plain
// loop that places and binds the same visible items from scratch at each step.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui/scroll/ScrollGrid.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {

constexpr int kEntries = 10000;
// Two entries to a row, so 5000 rows.
constexpr int kRows = kEntries / 2;

class SumItem : public plat::Cloneable<SumItem, kiv::ScrollGridItem> {
 public:
  SumItem() = default;
  // Passes only the base on, so a copy starts with its own sum of 0 whatever the template has
  // added up.
  SumItem(const SumItem& other) : Cloneable(other) {}
  std::int64_t sum = 0;

 protected:
  // The data pointer is untyped; the cast holds because the scene fills its list with shared ints
  // alone.
  void OnSetView(const kiv::ScrollGridData& data) override { sum += *static_cast<int*>(data.get()); }
};

struct Scene {
  Scene() {
    object = plat::GameObject::CreateUI("Grid");
    // Kept inactive until the content, item template and scroll type are set; the entries are
    // handed over after activation.
    object->SetActive(false);
    dynamic_cast<plat::RectTransform&>(object->transform()).sizeDelta = {200.0f, 300.0f};
    grid = object->AddComponent<kiv::ScrollGrid>();
    content = plat::GameObject::CreateUI("Content", object.get());
    auto& rect = dynamic_cast<plat::RectTransform&>(content->transform());
    // Anchored and pivoted at the top left, so rows further down have a more negative y.
    rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f, 1.0f);
    grid->set_content(std::dynamic_pointer_cast<plat::RectTransform>(content->transform().SharedSelf()));
    tmpl = plat::GameObject::CreateTemplate("Item", true);
    dynamic_cast<plat::RectTransform&>(tmpl->transform()).sizeDelta = {100.0f, 100.0f};
    grid->SetItemTemplate(tmpl->AddComponent<SumItem>());
    grid->type = kiv::ScrollGrid::ScrollType::Vertical;
    object->SetActive(true);
    for (int i = 0; i < kEntries; ++i) data.push_back(std::make_shared<int>(i));
    grid->SetItems(data);
  }

  plat::Engine engine;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<plat::GameObject> content;
  std::shared_ptr<plat::GameObject> tmpl;
  std::shared_ptr<kiv::ScrollGrid> grid;
  std::vector<kiv::ScrollGridData> data;
};

void BM_ScrollGridRowStep(benchmark::State& state) {
  Scene scene;
  const float range = scene.grid->GetContentSize() - scene.grid->GetViewPortSize();
  int row = 0;
  for (auto _ : state) {
    // Wraps after row 4995, leaving five rows from there to the end of the list.
    row = (row + 1) % (kRows - 4);
    // The value falls from 1 as the offset from the top grows: row 1 asks for 1 - 101 / range. The
    // extra unit puts the target just inside the row, so rounding does not drop it back to the one
    // before.
    scene.grid->SetScrollValueNormalized(1.0f - (static_cast<float>(row) * 100.0f + 1.0f) / range, true);
  }
  benchmark::DoNotOptimize(scene.grid->GetItemViews().size());
}
BENCHMARK(BM_ScrollGridRowStep);

void BM_PlainPlacementLoop(benchmark::State& state) {
  Scene scene;
  auto items = scene.grid->GetItemViews(true);
  int row = 0;
  for (auto _ : state) {
    row = (row + 1) % (kRows - 4);
    for (std::size_t slot = 0; slot < items.size(); ++slot) {
      // Row 10, slot 3 gives index 23, so r = 11, c = 1 and the position is (150, -1150), the
      // middle of a 100 × 100 cell. From the last row, 4995, indices start at 9990, so at most ten
      // views fit the list.
      const int index = row * 2 + static_cast<int>(slot);
      const int r = index / 2;
      const int c = index % 2;
      items[slot]->transform().set_localPosition({50.0f + 100.0f * c, -(50.0f + 100.0f * r), 0.0f});
      items[slot]->SetView(scene.data[static_cast<std::size_t>(index)], index);
    }
  }
  benchmark::DoNotOptimize(items.size());
}
BENCHMARK(BM_PlainPlacementLoop);

}  // namespace
