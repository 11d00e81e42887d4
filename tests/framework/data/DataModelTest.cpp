// The data model store and its facade: one model per type argument, initialisation on
// every store, lookup by run-time class name, and JSON that overwrites in place.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/data/model/DataModelBase.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/DataModelUseJsonNodeBase.h"
#include "framework/data/model/KivDataModel.h"

namespace kiv {
namespace {

/// A record with JSON fields that counts its initialisations.
struct PlayerRecord : JsonDataModel<PlayerRecord> {
  std::string Name = "guest";
  int Level = 1;
  // Not part of to_json, so it does not show up in the JSON that the round-trip test compares.
  int initializeCount = 0;

  void InitializeDataModel() override { ++initializeCount; }

  friend void to_json(nlohmann::json& j, const PlayerRecord& r) {
    j["Name"] = r.Name;
    j["Level"] = r.Level;
  }
  // Each field is read into its present value, so a key that the text lacks leaves the field as it
  // was. This is what makes loading overwrite in place instead of resetting the record.
  friend void from_json(const nlohmann::json& j, PlayerRecord& r) {
    ReadOptional(j, "Name", r.Name);
    ReadOptional(j, "Level", r.Level);
  }
};

/// A subclass stored under its base's type.
struct EventPlayerRecord : PlayerRecord {};

/// A model whose initialisation fails.
struct BrokenTable : DataModelBase {
  void InitializeDataModel() override { throw std::runtime_error("duplicate key"); }
};

/// A model whose construction fails.
struct UnbuildableTable : DataModelBase {
  // Throws before an object exists, so the store gets nothing to keep. BrokenTable differs: it is
  // fully built and fails in the later initialisation step.
  UnbuildableTable() { throw std::runtime_error("no rows"); }
};

// Exists for the name test, which expects the class name without its template arguments.
template <class T>
struct TemplatedTable : DataModelBase {};

struct RawReply : DataModelUseJsonNodeBase {
  using DataModelUseJsonNodeBase::DataModelUseJsonNodeBase;
};

TEST(DataModelContainerTest, GetMakesOneDefaultModelAndKeepsIt) {
  DataModelContainer store;
  EXPECT_FALSE(store.Contains<PlayerRecord>());
  const auto first = store.Get<PlayerRecord>();
  const auto second = store.Get<PlayerRecord>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  // The first Get makes and initialises the model; the second returns it without initialising
  // again.
  EXPECT_EQ(first->initializeCount, 1);
  EXPECT_EQ(first->Name, "guest");
  EXPECT_TRUE(store.Contains<PlayerRecord>());
}

TEST(DataModelContainerTest, SetReplacesAndInitialisesEveryTime) {
  DataModelContainer store;
  auto earlier = store.Set(std::make_shared<PlayerRecord>());
  // The type argument is written out because nullptr gives the compiler nothing to deduce it from.
  EXPECT_EQ(store.Set<PlayerRecord>(nullptr), nullptr);
  EXPECT_EQ(store.Get<PlayerRecord>(), earlier) << "null leaves the earlier model";

  auto later = std::make_shared<PlayerRecord>();
  EXPECT_EQ(store.Set(later), later);
  EXPECT_EQ(store.Get<PlayerRecord>(), later);
  store.Set(later);
  // `later` is stored twice and ends at 2, while `earlier` was stored once and stays at 1. Lookups
  // through Get add nothing to either count.
  EXPECT_EQ(later->initializeCount, 2) << "storing the same object again initialises it again";
  EXPECT_EQ(earlier->initializeCount, 1);
}

TEST(DataModelContainerTest, ModelsAreKeyedByTypeArgumentAndFoundByRunTimeName) {
  DataModelContainer store;
  auto event = std::make_shared<EventPlayerRecord>();
  // The type argument is the key, not the class of the object: the event record is filed under
  // PlayerRecord.
  store.Set<PlayerRecord>(event);
  EXPECT_EQ(store.Get<PlayerRecord>(), event);
  EXPECT_FALSE(store.Contains<EventPlayerRecord>());
  EXPECT_EQ(store.Get("EventPlayerRecord"), event);
  EXPECT_EQ(store.Get("PlayerRecord"), nullptr) << "the name is the stored object's own class";
  EXPECT_EQ(store.Get("eventplayerrecord"), nullptr) << "names compare exactly";
  // This call adds a default EventPlayerRecord, a second stored model with the same run-time name.
  // It comes last so that the lookups by name above have one candidate.
  EXPECT_NE(store.Get<EventPlayerRecord>(), event) << "a separate default under the subclass";
}

TEST(DataModelContainerTest, ClearDropsTheModel) {
  DataModelContainer store;
  const auto before = store.Get<PlayerRecord>();
  // A value other than the default of 1, so the check at the end can tell a new model from the old
  // one.
  before->Level = 9;
  store.Clear<PlayerRecord>();
  store.Clear<PlayerRecord>();  // nothing stored: nothing happens
  EXPECT_FALSE(store.Contains<PlayerRecord>());
  const auto after = store.Get<PlayerRecord>();
  // `before` still holds the old model, so its address can't be reused and unequal pointers really
  // mean a new object.
  EXPECT_NE(after, before);
  EXPECT_EQ(after->Level, 1);
}

TEST(DataModelContainerTest, FailuresOfConstructionAndInitialisationPropagate) {
  DataModelContainer store;
  EXPECT_THROW((void)store.Get<UnbuildableTable>(), std::runtime_error);
  EXPECT_FALSE(store.Contains<UnbuildableTable>()) << "nothing added when the constructor fails";
  EXPECT_THROW((void)store.Get<BrokenTable>(), std::runtime_error);
}

TEST(DataModelBaseTest, NameIsTheShortRunTimeClassName) {
  EXPECT_EQ(PlayerRecord().DataModelName(), "PlayerRecord");
  EXPECT_EQ(EventPlayerRecord().DataModelName(), "EventPlayerRecord");
  // The static type is the interface here, so the name has to come from the object and not from
  // the declared type.
  const std::unique_ptr<IDataModel> viaBase = std::make_unique<EventPlayerRecord>();
  EXPECT_EQ(viaBase->DataModelName(), "EventPlayerRecord");
  EXPECT_EQ(TemplatedTable<PlayerRecord>().DataModelName(), "TemplatedTable");
  // The arguments must go before the last "::" is looked for. Cutting at the last "::" first would
  // leave "string>" here; dropping everything from "<" leaves "kiv::game::Table" and so "Table".
  EXPECT_EQ(ShortTypeName("kiv::game::Table<kiv::Row, std::string>"), "Table");
}

TEST(DataModelBaseTest, JsonRoundTripsAndOverwritesOnlyWhatTheTextNames) {
  PlayerRecord record;
  // The quotation marks make the round trip depend on correct escaping.
  record.Name = "Mio \"the angler\"";
  record.Level = 12;
  const std::string json = record.SerializeJson(true);
  EXPECT_EQ(json.find('\n'), std::string::npos);
  // Comparing parsed values makes the order of the keys irrelevant, but an extra or missing field
  // still fails.
  EXPECT_EQ(nlohmann::json::parse(json), (nlohmann::json{{"Name", "Mio \"the angler\""}, {"Level", 12}}));
  EXPECT_EQ(record.SerializeJson(false), json);

  PlayerRecord copy;
  copy.DeserializeJson(json);
  EXPECT_EQ(copy.Name, record.Name);
  EXPECT_EQ(copy.Level, 12);

  // Level goes from 12 to 30, Name is absent and stays, and the unknown key is ignored without an
  // error.
  copy.DeserializeJson(R"({"Level": 30, "Unknown": [1, 2]})");
  EXPECT_EQ(copy.Name, record.Name) << "a field the text lacks keeps its value";
  EXPECT_EQ(copy.Level, 30);
  EXPECT_THROW(copy.DeserializeJson("{not json"), nlohmann::json::exception);
  // The text is malformed, so the load fails and the value of 30 from the call before survives.
  EXPECT_EQ(copy.Level, 30);
}

TEST(DataModelBaseTest, ModelWithoutFieldsAndRawJsonNodeModel) {
  // BrokenTable throws when it is initialised, so this line also shows that serialising does not
  // initialise the model.
  EXPECT_EQ(BrokenTable().SerializeJson(false), "{}");
  const RawReply reply(nlohmann::json::parse(R"({"data": {"fish": [1, 2, 3]}})"));
  EXPECT_EQ(reply.JsonNode()["data"]["fish"].size(), 3U);
  EXPECT_EQ(reply.DataModelName(), "RawReply");
}

class KivDataModelTest : public ::testing::Test {
 protected:
  // The binding is static and would carry over to the next test. Binding null and disposing clears
  // it whatever the test left behind, and the test that starts without a store depends on that.
  void TearDown() override { KivDataModel(nullptr).Dispose(); }
};

TEST_F(KivDataModelTest, ForwardsToTheBoundStore) {
  auto store = std::make_shared<DataModelContainer>();
  KivDataModel facade{store};
  auto record = KivDataModel::Get<PlayerRecord>();
  EXPECT_EQ(store->Get<PlayerRecord>(), record);
  KivDataModel::Clear<PlayerRecord>();
  EXPECT_FALSE(store->Contains<PlayerRecord>());
  facade.Dispose();
  EXPECT_EQ(KivDataModel::Container(), nullptr);
  // Get and Clear need a bound store and throw without one; Set is the exception, as the next test
  // shows.
  EXPECT_THROW((void)KivDataModel::Get<PlayerRecord>(), std::logic_error);
  EXPECT_THROW(KivDataModel::Clear<PlayerRecord>(), std::logic_error);
}

TEST_F(KivDataModelTest, SetWithoutAStoreBindsANewOne) {
  ASSERT_EQ(KivDataModel::Container(), nullptr);
  auto record = std::make_shared<PlayerRecord>();
  // With nothing bound, Set creates the store itself and then stores as usual, including the one
  // initialisation checked below.
  EXPECT_EQ(KivDataModel::Set(record), record);
  ASSERT_NE(KivDataModel::Container(), nullptr);
  EXPECT_EQ(KivDataModel::Get<PlayerRecord>(), record);
  EXPECT_EQ(record->initializeCount, 1);
}

}  // namespace
}  // namespace kiv
