// The whale history's rows: 500 catch records turned into the list's rows (one detail view
// model each, wrapped as a list item, the frame's list of them) as the page's history load
// does, against a plain loop that reads the same fields (the catch time parsed, the reward
// read as a number) into plain structs, in one run (aim: within 2×).

#include <benchmark/benchmark.h>

#include <any>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/pages/whale/history/UIWhaleHistoryMainViewModel.h"
#include "game/protocol/AccountRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/RankingRecords.h"
#include "game/ui/card/whale/UIWhaleHistoryDetailInfo.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "platform/time/DateTime.h"

namespace {

using namespace nerolu;

// Shared by both benchmarks as record count and item count, so their times and rates compare
// directly.
constexpr int kRecords = 500;

// Fills every field the plain loop dereferences without a check: user, avatar, itemMaster,
// caughtAt and actualRewardAmount. A record that leaves one unset would break that loop.
std::vector<std::shared_ptr<WhaleHistoryRecord>> Records() {
  std::vector<std::shared_ptr<WhaleHistoryRecord>> records;
  records.reserve(kRecords);
  for (int i = 0; i < kRecords; ++i) {
    auto record = std::make_shared<WhaleHistoryRecord>();
    // 10 + i % 50 stays within 10 to 59, so the minute always has two digits and the time parses:
    // i = 499 gives 21:59.
    record->caughtAt = "2025-03-01T21:" + std::to_string(10 + i % 50) + ":00.000Z";
    record->actualRewardAmount = std::to_string(1000 + i) + ".56789";
    record->hitCount = i % 40;
    record->user = std::make_shared<User>();
    record->user->name = "Angler " + std::to_string(i);
    // True for i = 0, 97, 194, 291, 388 and 485, so six of the 500 rows are the user's own.
    record->user->isMe = i % 97 == 0;
    record->user->avatar = std::make_shared<Avatar>();
    record->user->avatar->imageUrl = "https://pictures.example/avatars/" + std::to_string(i % 8) + ".png";
    record->itemMaster = std::make_shared<ItemMaster>();
    record->itemMaster->smallImageUrl = "https://pictures.example/whales/" + std::to_string(i % 3) + "-small.png";
    records.push_back(std::move(record));
  }
  return records;
}

void BM_WhaleHistoryRows(benchmark::State& state) {
  // Built before the timed loop, so making the records is not measured.
  const auto records = Records();
  std::vector<std::shared_ptr<UICommonWhaleHistoryListItemViewModel>> rows;
  std::vector<std::any> display;
  for (auto _ : state) {
    rows.clear();
    for (const auto& record : records) {
      auto row = std::make_shared<UICommonWhaleHistoryListItemViewModel>();
      row->DetailInfo = UIWhaleHistoryMainViewModel::RowOf(*record);
      rows.push_back(std::move(row));
    }
    // The previous round's rows are freed here, not at rows.clear(), because display still shares
    // them. From the second round on, old and new rows are alive together until this line, and
    // freeing them counts in the time.
    display.clear();
    for (const auto& row : rows) display.emplace_back(row);
    benchmark::DoNotOptimize(display.data());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_WhaleHistoryRows);

struct PlainRow {
  std::string avatar;
  std::string user;
  std::int64_t ticks = 0;
  std::string whale;
  std::int32_t hits = 0;
  double reward = 0.0;
  bool you = false;
};

void BM_PlainLoop(benchmark::State& state) {
  const auto records = Records();
  std::vector<PlainRow> rows;
  // clear() keeps this capacity, so the timed loop never regrows the vector; only the rows' own
  // strings may allocate.
  rows.reserve(kRecords);
  for (auto _ : state) {
    rows.clear();
    for (const auto& record : records) {
      PlainRow row;
      row.avatar = record->user->avatar->imageUrl.value_or("");
      row.user = record->user->name.value_or("");
      // A time that doesn't parse leaves ticks at 0.
      if (const auto caught = plat::DateTime::TryParse(*record->caughtAt)) row.ticks = caught->Ticks();
      row.whale = record->itemMaster->smallImageUrl.value_or("");
      row.hits = record->hitCount;
      const std::string& text = *record->actualRewardAmount;
      // Reads the number without regard to locale and without a copy: "1000.56789" gives
      // 1000.56789. On a failed parse reward keeps its 0.0.
      std::from_chars(text.data(), text.data() + text.size(), row.reward);
      row.you = record->user->isMe;
      rows.push_back(std::move(row));
    }
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_PlainLoop);

}  // namespace

BENCHMARK_MAIN();
