// A purchase receipt's store-and-remove round trip on the save layer (each change a read,
// an AES and JSON round trip of the small file, and a write), with `held` other receipts
// already stored, in wall time on the fixed frame clock. Counters (per iteration):
//   round_trip_ms   wall milliseconds of storing one receipt and removing it again
//   frames          frames stepped for it
//   held            receipts in the file besides the one stored and removed

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "game/pages/shop/iap/IapPurchaseReceiptRepository.h"
#include "platform/async/PlayerLoop.h"
#include "platform/engine/Engine.h"
#include "platform/native/StoreService.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using nerolu::IapPurchaseReceiptRepository;
using nerolu::LocalIapPurchaseReceiptData;

class ReceiptBench {
 public:
  template <class Task>
  void Run(Task& task) {
    engine_.RunUntilComplete(task);
  }
  void Fill(int held) {
    for (int i = 0; i < held; ++i) {
      const std::string id = "GPA.held-" + std::to_string(i);
      auto save = repository_.SaveReceiptDataAsync(
          {100 + i, "gem_100", plat::native::StoreController::ReceiptText(id, "proof-" + id)});
      Run(save);
    }
  }
  IapPurchaseReceiptRepository& Repository() { return repository_; }
  plat::Engine& Engine() { return engine_; }

 private:
  test_support::TemporaryFolder folder_;
  plat::Engine engine_{test_support::PersistentDataIn(folder_)};
  test_support::ScopedEncryptKey key_{"ReceiptBenchKey32LettersDigits01"};
  kiv::KivDataModel models_{std::make_shared<kiv::DataModelContainer>()};
  kiv::KivDataApi dataApi_{std::make_shared<kiv::DataApiExecutor>()};
  IapPurchaseReceiptRepository repository_;
};

void BM_ReceiptStoreAndRemove(benchmark::State& state) {
  ReceiptBench bench;
  const int held = static_cast<int>(state.range(0));
  bench.Fill(held);
  std::int64_t frames = 0;
  int n = 0;
  for (auto _ : state) {
    const std::string id = "GPA.bench-" + std::to_string(n++);
    const std::string receipt = plat::native::StoreController::ReceiptText(id, "proof-" + id);
    const std::int64_t startFrame = plat::PlayerLoop::Current()->FrameCount();
    const auto start = std::chrono::steady_clock::now();
    auto save = bench.Repository().SaveReceiptDataAsync({1, "gem_500", receipt});
    bench.Run(save);
    auto remove = bench.Repository().RemoveReceiptDataByTransactionIdAsync(id);
    bench.Run(remove);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    frames += plat::PlayerLoop::Current()->FrameCount() - startFrame;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(frames) / iterations;
  state.counters["held"] = held;
}

}  // namespace

BENCHMARK(BM_ReceiptStoreAndRemove)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

BENCHMARK_MAIN();
