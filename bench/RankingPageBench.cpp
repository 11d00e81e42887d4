// The ranking page's rows: a season-results reply of 5,000 results and an event reply of
// 5,000 players decoded from JSON text into the generated records, then mapped into the
// page's row view models and the two row lists refilled in place (cleared, then one row a
// record, as the view model does), against decoding alone in the same run (aim: within 2×).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/lifetime/LifeTime.h"
#include "game/pages/ranking/UIRankingMainViewModel.h"
#include "game/protocol/RankingRecords.h"
#include "game/ui/list/kinds/UICommonListKinds.h"

namespace {

// Both replies are built with this many rows, so one pass of either benchmark handles 2 × 5000 =
// 10,000 records.
constexpr int kRankingRows = 5000;

nlohmann::json RankingUser(int i, bool withGroup) {
  nlohmann::json user = {{"avatar", {{"id", i}, {"imageUrl", "https://assets.nerolu.invalid/avatars/" + std::to_string(i) + ".png"}}},
                         {"isMe", i == 42},
                         {"name", "Angler " + std::to_string(i)}};
  // The key is present in both cases, with an explicit JSON null when there is no group, so
  // decoding meets both a nested object and a null.
  user["userGroup"] = withGroup ? nlohmann::json{{"externalUrl", "https://nerolu.invalid/groups/7"}, {"id", "7"}, {"name", "Deep Sea Club"}}
                                : nlohmann::json(nullptr);
  return user;
}

std::string SeasonResultsText() {
  nlohmann::json rows = nlohmann::json::array();
  // Ids start at 2^54 + 1, beyond the 2^53 up to which a double holds whole numbers exactly, and
  // go as text. Weights are text too, from "100000.125" for i = 0 down to "95001.125" for i =
  // 4999.
  for (int i = 0; i < kRankingRows; ++i)
    rows.push_back({{"id", std::to_string(18014398509481985LL + i)},
                    {"itemMaster", {{"id", "1001"}, {"smallImageUrl", "https://assets.nerolu.invalid/zavo/1001-s.png"}}},
                    {"rank", i + 1},
                    {"recordedAt", "2026-01-05T09:00:00Z"},
                    {"user", RankingUser(i, i % 3 == 0)},
                    {"weight", std::to_string(100000 - i) + ".125"}});
  return nlohmann::json{{"currentRankingSeasonResults", rows}}.dump();
}

std::string EventPlayersText() {
  nlohmann::json rows = nlohmann::json::array();
  // The two ranks differ on purpose of the data: globalRank runs 1 to 5000 while rank cycles 1 to
  // 10, so i = 10 gives globalRank 11 and rank 1.
  for (int i = 0; i < kRankingRows; ++i)
    rows.push_back({{"globalRank", i + 1}, {"rank", i % 10 + 1}, {"score", std::to_string(5000 - i)}, {"user", RankingUser(i, i % 2 == 0)}});
  return nlohmann::json{{"currentUserGroupRankingGlobalResults", rows}}.dump();
}

struct RankingTexts {
  std::string season = SeasonResultsText();
  std::string players = EventPlayersText();
};

// Built on the first call and kept for the run. Both benchmarks call it before their timed loop,
// so generating the JSON is not measured and both decode identical text.
const RankingTexts& Texts() {
  static const RankingTexts texts;
  return texts;
}

void BM_DecodeOnly(benchmark::State& state) {
  const auto& texts = Texts();
  for (auto _ : state) {
    auto season = nerolu::GetCurrentRankingSeasonResultsApiResult::ReadJsonText(texts.season);
    auto players = nerolu::GetCurrentUserGroupRankingGlobalResultsApiResult::ReadJsonText(texts.players);
    benchmark::DoNotOptimize(season);
    benchmark::DoNotOptimize(players);
  }
  // A constant taken from the generator, not a count of what was decoded.
  state.counters["rows"] = 2.0 * kRankingRows;
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);

void BM_DecodeMapAndRefill(benchmark::State& state) {
  const auto& texts = Texts();
  // One page-lifetime handle is made before timing and passed to the mapping of each row.
  const std::shared_ptr<kiv::ILifeTimeHandle> page = std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Page);
  // The lists outlive the iterations, so from the second pass on, clearing them also destroys the
  // rows of the pass before, and that cost is timed.
  nerolu::UIRankingMainViewModel::RankingRows seasonRows;
  nerolu::UIRankingMainViewModel::RankingRows playerRows;
  for (auto _ : state) {
    auto season = nerolu::GetCurrentRankingSeasonResultsApiResult::ReadJsonText(texts.season);
    auto players = nerolu::GetCurrentUserGroupRankingGlobalResultsApiResult::ReadJsonText(texts.players);
    seasonRows.clear();
    playerRows.clear();
    // The reply, its list and each record are tested before use. A null record adds no row, so a
    // list can end up shorter than the reply's.
    if (season && season->currentRankingSeasonResults) {
      seasonRows.reserve(season->currentRankingSeasonResults->size());
      for (const auto& record : *season->currentRankingSeasonResults)
        if (record) seasonRows.push_back(nerolu::UIRankingMainViewModel::SeasonRowOf(*record, page));
    }
    if (players && players->currentUserGroupRankingGlobalResults) {
      playerRows.reserve(players->currentUserGroupRankingGlobalResults->size());
      for (const auto& record : *players->currentUserGroupRankingGlobalResults)
        if (record) playerRows.push_back(nerolu::UIRankingMainViewModel::PlayerRowOf(*record, page));
    }
    benchmark::DoNotOptimize(seasonRows.data());
    benchmark::DoNotOptimize(playerRows.data());
  }
  // Counts the rows left by the last pass: 10,000 when no record was skipped, which matches the
  // counter of the decode-only run.
  state.counters["rows"] = static_cast<double>(seasonRows.size() + playerRows.size());
}
BENCHMARK(BM_DecodeMapAndRefill)->Unit(benchmark::kMillisecond);

}  // namespace
