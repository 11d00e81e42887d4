// The run-time replacement of a 10,000-row master-data table (render its JSON, read it back
// into the model, rebuild its key and index lookups) against nlohmann parsing the same JSON
// text alone.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/data/model/DataModelBase.h"
#include "framework/data/masterdata/MasterDataDeclarations.h"
#include "framework/data/masterdata/MasterDataKey.h"
#include "framework/data/masterdata/MasterDataModelRegistry.h"

namespace bench_masterdata {

// Times a full table replacement: MakeTable's rows are rendered to JSON in each iteration, and the
// text goes to the function the registry holds for FishTable, along with the container to fill.
// Reading the JSON fills only DataList; the two lookups come from InitializeDataModel, which must
// therefore run after the rows are read. The comparison benchmark renders once before its loop, so
// its time covers parsing alone.
struct FishData {
  std::int32_t Id{};
  std::string Name;
  std::string Area;
  // Read as a number, although MakeTable supplies text such as key7 in a ReHash column, so the
  // rendering has to turn that text into an integer.
  std::int64_t Key{};
  float Weight{};
  friend void from_json(const nlohmann::json& j, FishData& d) {
    // at() throws on an absent name, so these names must match NameList in MakeTable.
    j.at("Id").get_to(d.Id);
    j.at("Name").get_to(d.Name);
    j.at("Area").get_to(d.Area);
    j.at("Key").get_to(d.Key);
    j.at("Weight").get_to(d.Weight);
  }
  friend void to_json(nlohmann::json& j, const FishData& d) {
    j = {{"Id", d.Id}, {"Name", d.Name}, {"Area", d.Area}, {"Key", d.Key}, {"Weight", d.Weight}};
  }
};

// As the table template writes it: rows, a primary-key map and one index.
struct FishTable : kiv::JsonDataModel<FishTable> {
  std::vector<std::shared_ptr<FishData>> DataList;
  std::unordered_map<std::int64_t, std::shared_ptr<FishData>> byKey;
  std::unordered_map<std::int64_t, std::vector<std::shared_ptr<FishData>>> byArea;
  // Clearing first matters for a second call: byArea appends and would otherwise list each row
  // twice. The maps share the row objects with DataList.
  void InitializeDataModel() override {
    byKey.clear();
    byArea.clear();
    for (const auto& d : DataList) {
      // Assignment means that the last row wins when two rows have the same Id.
      byKey[kiv::Kiv::H(kiv::MasterDataKey::Text(d->Id))] = d;
      byArea[kiv::Kiv::H(kiv::MasterDataKey::Text(d->Area))].push_back(d);
    }
  }
  friend void from_json(const nlohmann::json& j, FishTable& t) {
    t.DataList.clear();
    for (const auto& row : j.at("DataList")) t.DataList.push_back(std::make_shared<FishData>(row.get<FishData>()));
  }
  friend void to_json(nlohmann::json&, const FishTable&) {}
};

kiv::DataModelTableData MakeTable() {
  kiv::DataModelTableData table;
  table.Name = "FishTable";
  table.TypeList = {"int", "string", "string", "ReHash", "float"};
  table.NameList = {"Id", "Name", "Area", "Key", "Weight"};
  table.CommentList = {"", "", "", "", ""};
  for (int i = 0; i < 10000; ++i) {
    // Values follow the column order of NameList. Row 57 gives 57, Fish "57", Area7, key57 and
    // 57.5; the quotes make the rendering escape text, and the 50 areas hold 200 rows each.
    for (const std::string& v : {std::to_string(i), "Fish \"" + std::to_string(i) + "\"", "Area" + std::to_string(i % 50),
                                 "key" + std::to_string(i), std::to_string(i % 100) + ".5"}) {
      table.AddValue(i, v);
    }
  }
  return table;
}

void BM_OverrideTable10k(benchmark::State& state) {
  kiv::DataModelTableData table = MakeTable();
  kiv::MasterDataModelRegistry registry;
  registry.Register<FishTable>();
  kiv::DataModelContainer store;
  // Looked up once, outside the timed loop.
  const auto* replace = registry.Find("FishTable");
  const kiv::MasterDataRenderContext context;
  for (auto _ : state) {
    const std::string json = kiv::RenderingJson(table, context);
    (*replace)(store, json);
    benchmark::DoNotOptimize(store.Get<FishTable>()->byKey.size());
  }
}
BENCHMARK(BM_OverrideTable10k)->Unit(benchmark::kMillisecond);

void BM_NlohmannParseSameJson(benchmark::State& state) {
  kiv::DataModelTableData table = MakeTable();
  const std::string json = kiv::RenderingJson(table, kiv::MasterDataRenderContext{});
  for (auto _ : state) {
    auto parsed = nlohmann::json::parse(json);
    benchmark::DoNotOptimize(parsed.size());
  }
}
BENCHMARK(BM_NlohmannParseSameJson)->Unit(benchmark::kMillisecond);

}  // namespace bench_masterdata
