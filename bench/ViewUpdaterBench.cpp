// One view-updater pass over 1,000 registered views of which 10% changed, against a
// plain loop over the same views that tests each model's mark, redraws the changed
// ones and clears the marks, without the updater's liveness probes and lists.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "framework/ui/view/ViewUpdater.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

// Two benchmarks run the same kind of scene: an iteration marks a rotating tenth of the models
// changed, then redraws, through the updater's ViewUpdate in one and a hand-written loop in the
// other. A redrawn view adds the flag it receives to its own counter, and after timing the sum
// over the views must match the number of marks made. Both build their own scene before the timed
// loop, so the counters start at zero.
constexpr int kViews = 1000;
// Must divide kViews evenly: 1000 / 10 gives 100 marks a round at every offset, the figure the
// final checks multiply by.
constexpr int kChangedEvery = 10;

class CountingView : public plat::Cloneable<CountingView, kiv::ViewBase> {
 public:
  CountingView() = default;
  CountingView(const CountingView& other) = default;
  std::int64_t draws = 0;
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken) override {
    // The checks count redraws by summing flags, which works because ChangeSome marks with 1.
    draws += updateFlag;
    return plat::Task<>::CompletedTask();
  }
};

struct Scene {
  plat::Engine engine;
  std::shared_ptr<kiv::ViewUpdater> updater = std::make_shared<kiv::ViewUpdater>();
  kiv::KivView facade{updater};
  std::vector<std::shared_ptr<CountingView>> views;
  std::vector<std::shared_ptr<kiv::ViewModelBase>> models;

  Scene() {
    views.reserve(kViews);
    models.reserve(kViews);
    for (int i = 0; i < kViews; ++i) {
      auto view = plat::GameObject::CreateUI("View")->AddComponent<CountingView>();
      auto model = std::make_shared<kiv::ViewModelBase>();
      view->SetViewModel(model, true);
      views.push_back(std::move(view));
      models.push_back(std::move(model));
    }
    updater->ViewUpdate();  // the registrations join
  }

  /// Marks every tenth model changed, starting at a rotating offset.
  void ChangeSome(int round) {
    // Round 13 starts at 13 % 10 = 3 and marks 3, 13, up to 993.
    for (int i = round % kChangedEvery; i < kViews; i += kChangedEvery) models[static_cast<std::size_t>(i)]->SetChanged(1);
  }

  [[nodiscard]] std::int64_t Draws() const {
    std::int64_t total = 0;
    for (const auto& v : views) total += v->draws;
    return total;
  }
};

void BM_ViewUpdaterPass(benchmark::State& state) {
  Scene scene;
  int round = 0;
  for (auto _ : state) {
    scene.ChangeSome(round++);
    scene.updater->ViewUpdate();
  }
  if (scene.Draws() != static_cast<std::int64_t>(round) * (kViews / kChangedEvery)) state.SkipWithError("wrong redraw count");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kViews);
}
BENCHMARK(BM_ViewUpdaterPass);

void BM_PlainLoop(benchmark::State& state) {
  Scene scene;
  int round = 0;
  for (auto _ : state) {
    scene.ChangeSome(round++);
    for (const auto& view : scene.views) {
      const auto model = view->ViewModel();
      if (!model) continue;
      if (model->WasChangedFlag()) view->UpdateViewAsync(model->ChangeFlag(), {}).Forget();
      // Without this, marks from earlier rounds would be redrawn again and the total would exceed
      // 100 a round.
      model->ClearChanged();
    }
  }
  if (scene.Draws() != static_cast<std::int64_t>(round) * (kViews / kChangedEvery)) state.SkipWithError("wrong redraw count");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kViews);
}
BENCHMARK(BM_PlainLoop);

}  // namespace
