// The common controls' frame cost: a frame with 100 running countdowns and 300 fitted
// texts set anew, against the same number of plain formats and string assignments
// (aim: within 3×), with the heap allocations of each (aim: none per frame for short
// texts), and the engine's own frame over the same objects (the part of the frame that
// is the engine's walk over its behaviours, not the controls' work); the number
// shortening against a plain decimal-to-text conversion (aim: 2×).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/controls/display/UITimerText.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/numeric/Decimal.h"
#include "platform/text/Format.h"
#include "platform/time/UtcClock.h"
#include "platform/ui/RichText.h"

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

BENCHMARK_MAIN();
