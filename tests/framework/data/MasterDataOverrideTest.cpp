// The run-time master-data replacement: the controller reads its settings at start, and
// KivDataApi::UpdateMasterAsync runs the sheet script in the override mode, rebuilding the
// stored models of the registered types.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/model/DataModelBase.h"
#include "framework/data/masterdata/GoogleSpreadsheetDataApiController.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/api/KivDataApi.h"
#include "platform/engine/Engine.h"
#include "tests/peers/web/NetTestPeers.h"

namespace kiv::override_test {

// Exercises the run-time replacement of master data from the settings document to the stored
// objects. The fixture registers three model types, stores old instances of two of them and serves
// sheet scripts from memory. A script test fills the source, hands it to the controller, calls
// Start to deliver the settings and then runs the update, which enters through the static
// KivDataApi and ends in the fixture's controller. The column and field names in the scripts have
// to match the keys that the from_json functions here read.
struct FishRow {
  int Id = 0;
  std::string Name;
  friend void from_json(const nlohmann::json& j, FishRow& r) {
    j.at("Id").get_to(r.Id);
    j.at("Name").get_to(r.Name);
  }
  friend void to_json(nlohmann::json& j, const FishRow& r) { j = {{"Id", r.Id}, {"Name", r.Name}}; }
};

struct FishTable : JsonDataModel<FishTable> {
  std::vector<FishRow> DataList;
  std::map<int, std::string> byId;
  // Rebuilds the lookup from DataList. The clear drops ids of an earlier build, and for a repeated
  // Id the last row wins. The tests read byId and not DataList, so they also show that this ran on
  // the object in the store.
  void InitializeDataModel() override {
    byId.clear();
    for (const auto& row : DataList) byId[row.Id] = row.Name;
  }
  friend void from_json(const nlohmann::json& j, FishTable& t) { j.at("DataList").get_to(t.DataList); }
  friend void to_json(nlohmann::json& j, const FishTable& t) { j["DataList"] = t.DataList; }
};

struct RodSetting : JsonDataModel<RodSetting> {
  float Speed = 0;
  friend void from_json(const nlohmann::json& j, RodSetting& t) { j.at("Speed").get_to(t.Speed); }
  friend void to_json(nlohmann::json& j, const RodSetting& t) { j["Speed"] = t.Speed; }
};

// Registered with the registry but not put into the store, so a script can name it and still have
// nothing to replace.
struct Unstored : JsonDataModel<Unstored> {
  friend void from_json(const nlohmann::json&, Unstored&) {}
  friend void to_json(nlohmann::json&, const Unstored&) {}
};

class MemorySource : public ISheetSource {
 public:
  std::map<std::string, SheetRows> sheets;
  std::vector<std::string> fetched;
  // Records the name before the lookup, so a request for an absent sheet shows up in fetched as
  // well. The document id is ignored.
  std::optional<SheetRows> Fetch(const std::string& name, const std::string&) override {
    fetched.push_back(name);
    const auto it = sheets.find(name);
    return it == sheets.end() ? std::nullopt : std::optional<SheetRows>(it->second);
  }
};

class MasterDataOverrideTest : public ::testing::Test {
 protected:
  MasterDataOverrideTest() {
    registry.Register<FishTable>();
    registry.Register<RodSetting>();
    registry.Register<Unstored>();
    auto old = std::make_shared<FishTable>();
    old->DataList = {{1, "Old carp"}};
    store->Set<FishTable>(old);
    store->Set<RodSetting>(std::make_shared<RodSetting>());
  }

  // Builds {"all": [{"name": Kiv::H(name), "value": value}, ...]}; the name goes through Kiv::H,
  // the value stays as given. Starting from an explicit array keeps "all" an empty list when there
  // are no settings. Parsing comes first because the controller reads the settings while it
  // starts.
  void Start(const std::map<std::string, std::string>& settings) {
    nlohmann::json all = nlohmann::json::array();
    for (const auto& [name, value] : settings) all.push_back({{"name", Kiv::H(name)}, {"value", value}});
    provider->ParseFile(nlohmann::json{{"all", all}}.dump());
    auto start = controller->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(start);
  }
  void Update() {
    auto run = KivDataApi::UpdateMasterAsync({});
    engine.RunUntilComplete(run);
  }

  // Declaration order matters: config needs provider, controller needs store and the address of
  // registry, and dataApi needs controller. Destruction runs the other way, so the registry
  // outlives the fixture's hold on the controller.
  plat::Engine engine;
  std::shared_ptr<ConfigProvider> provider = std::make_shared<ConfigProvider>();
  KivConfig config{provider};
  std::shared_ptr<DataModelContainer> store = std::make_shared<DataModelContainer>();
  MasterDataModelRegistry registry;
  std::shared_ptr<GoogleSpreadsheetDataApiController> controller =
      std::make_shared<GoogleSpreadsheetDataApiController>(store, &registry);
  KivDataApi dataApi{std::make_shared<DataApiExecutor>(), controller};
  std::shared_ptr<MemorySource> source = std::make_shared<MemorySource>();
};

TEST_F(MasterDataOverrideTest, AReplacedTableAnswersLookupsFromTheNewRows) {
  source->sheets["Root"] = {{"#parse_sheet", "Fish"},
                            {"#data_model", "RodSetting", "rod"},
                            {"#", "Speed", "float", "", "2.5"},
                            {"#create_json_file"},
                            {"#end"}};
  // The table is emitted twice, first with row 1 and then with rows 1 and 2. Rows gathered before
  // a #create_json_file stay for the next one, which is why the final table answers for both ids.
  source->sheets["Fish"] = {{"#data_model_table", "FishTable"}, {"#type", "int", "string"}, {"#name", "Id", "Name"},
                            {"#comment", "", ""},               {"#", "1", "Koi"},          {"#create_json_file"},
                            {"#", "2", "Pike, northern"},       {"#create_json_file"},      {"#end"}};
  controller->SetSheetSource(source);
  Start({{"MasterDataSheetId", "doc"}, {"MasterDataSheetName", "Root"}});
  // Holding the old object keeps its address in use, so the pointer comparison below really tells
  // two objects apart.
  const auto before = store->Get<FishTable>();
  Update();
  const auto table = store->Get<FishTable>();
  EXPECT_NE(table, before);
  EXPECT_EQ(before->byId.at(1), "Old carp") << "an object fetched earlier keeps its values";
  EXPECT_EQ(table->byId.at(1), "Koi");
  EXPECT_EQ(table->byId.at(2), "Pike, northern") << "the second replacement wins";
  EXPECT_FLOAT_EQ(store->Get<RodSetting>()->Speed, 2.5f);
  EXPECT_FALSE(controller->Parser().IsGeneratingCode());
}

TEST_F(MasterDataOverrideTest, AFailingFetchLeavesEveryModel) {
  controller->SetSheetSource(source);  // holds no sheet
  Start({{"MasterDataSheetId", "doc"}, {"MasterDataSheetName", "Root"}});
  Update();
  // One entry means that the failed fetch was not repeated.
  EXPECT_EQ(source->fetched, std::vector<std::string>{"Root"});
  EXPECT_EQ(store->Get<FishTable>()->byId.at(1), "Old carp");
}

TEST_F(MasterDataOverrideTest, AModelTheStoreDoesNotHoldFailsAfterEarlierReplacements) {
  // The blocks run in order. RodSetting is complete before a later block fails, so its 4 is
  // already stored and is not rolled back.
  source->sheets["Root"] = {{"#data_model", "RodSetting", "rod"}, {"#", "Speed", "float", "", "4"}, {"#create_json_file"},
                            {"#end"}, {"#data_model", "Unstored", "u"}, {"#create_json_file"}, {"#end"},
                            {"#data_model", "Unregistered", "u"}, {"#create_json_file"}, {"#end"}};
  controller->SetSheetSource(source);
  Start({{"MasterDataSheetId", "doc"}, {"MasterDataSheetName", "Root"}});
  auto run = KivDataApi::UpdateMasterAsync({});
  // The script error travels in the task and is rethrown by RunUntilComplete.
  EXPECT_THROW(engine.RunUntilComplete(run), MasterDataScriptError);
  EXPECT_FLOAT_EQ(store->Get<RodSetting>()->Speed, 4.0f);
  // The parser's mode must be reset on the failing path too.
  EXPECT_FALSE(controller->Parser().IsGeneratingCode());
}

TEST_F(MasterDataOverrideTest, EmptySettingsCompleteAtOnceWithoutARequest) {
  plat::test::LocalHttpServer server;
  // No sheet source is set in this test; the endpoints point at a local server that would record a
  // request.
  controller->SetEndpoints(server.Url("/v4/spreadsheets/"), server.Url("/token"));
  Start({});
  Update();
  Start({{"GoogleApiClientId", "client"}, {"MasterDataSheetName", "Root"}});  // still no sheet id
  Update();
  EXPECT_TRUE(server.Seen().empty());
  EXPECT_EQ(store->Get<FishTable>()->byId.at(1), "Old carp");
}

}  // namespace kiv::override_test
