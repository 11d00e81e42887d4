/*
 * Checks how JSON definitions become player data: the merge of a child with its parents, the
 * naming of action entries, the cache of the parser and the loading of files. SettingsFrom reads
 * JSON into settings, and DataFrom merges settings with their Parent chain into a state map, which
 * the tests then inspect without playing it. The parser tests get their data through ParseAsync
 * instead, with a unique id as the cache key. The loader tests read settings with their parents
 * from fixture files and pass them to the same merge.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/logic/actionstate/ActionStateJsonParser.h"
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"
#include "framework/logic/actionstate/ActionStateSettingsLoader.h"
#include "framework/logic/actionsystem/DebugLogActionSettings.h"
#include "platform/assets/AssetExceptions.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "tests/framework/logic/ActionStateTestSupport.h"

namespace kiv {
namespace {

using testing::DataFrom;
using testing::SettingsFrom;

std::filesystem::path FixtureRoot() {
  // Without the variable the path is relative to the working directory, so the tests then have to
  // run from the source root. The null check is needed because a path cannot be built from a null
  // pointer.
  const char* source = std::getenv("KIV_SOURCE_DIR");
  const std::filesystem::path root = source ? source : ".";
  return root / "tests/framework/logic/ActionStateFixtures";
}

// Base definition of many tests, whose expected links, counts and texts depend on it. All actions
// share one name, so only stringParam tells them apart, and the entry with the empty name is there
// to be skipped.
const std::string kParent = R"({
  "InitStateName": "A", "IsLoop": true,
  "ActionStateList": [
    {"StateName": "A", "IsLoop": true, "LifeTimeSec": 1.5, "DefaultNextStateName": "B",
     "ActionList": [{"actionName": "X", "stringParam": "a1"}, {"actionName": "X", "stringParam": "a2"}]},
    {"StateName": "B", "ActionList": [{"actionName": "X", "stringParam": "b1"}]},
    {"StateName": ""},
    {"StateName": "C"}
  ],
  "VariableList": [{"Name": "Hp", "Type": 2, "Value": "3", "IsConst": true}]
})";

// Reduces a state to the string parameters of its actions in list order, so one comparison covers
// both content and order.
std::vector<std::string> Texts(const ActionStateData& state) {
  std::vector<std::string> texts;
  for (const auto& entry : state.ActionDataArray) texts.push_back(entry->StringParam());
  return texts;
}

TEST(ActionStateMerge, AnAssetWithoutStatesYieldsNoStatesAndNoInitialState) {
  // With no state list the map is still there but empty, whereas a missing variable list gives a
  // null pointer, which has to be checked before use.
  const auto data = DataFrom(R"({"IsLoop": true})");
  EXPECT_TRUE(data->StateMap->Empty());
  EXPECT_EQ(data->InitStateId, ActionStateConst::InvalidStateId);
  EXPECT_TRUE(data->IsLoop);
  EXPECT_EQ(data->VariableList, nullptr);
}

TEST(ActionStateMerge, StatesLinkToTheNextStateOfTheirListAndSkipUnnamedEntries) {
  const auto data = DataFrom(kParent);
  ASSERT_EQ(data->StateMap->Count(), 3u);
  const auto a = data->FindState(Kiv::H("A"));
  const auto b = data->FindState(Kiv::H("B"));
  const auto c = data->FindState(Kiv::H("C"));
  EXPECT_EQ(data->InitStateId, Kiv::H("A"));
  // NextStateId comes from the order in the list, DefaultNextStateId only from the name given in
  // the JSON. B therefore has a next state, C, but no default next state.
  EXPECT_EQ(a->NextStateId, Kiv::H("B"));
  EXPECT_EQ(b->NextStateId, Kiv::H("C")) << "the unnamed entry is skipped";
  EXPECT_EQ(c->NextStateId, 0) << "the last state has no next state";
  EXPECT_EQ(a->DefaultNextStateId, Kiv::H("B"));
  EXPECT_EQ(b->DefaultNextStateId, ActionStateConst::InvalidStateId);
  EXPECT_TRUE(a->IsLoop);
  EXPECT_FLOAT_EQ(a->LifeTimeSec, 1.5f);
  EXPECT_FALSE(a->IsNoneLifeTime());
  EXPECT_TRUE(c->IsNoneLifeTime());
  EXPECT_EQ(Texts(*a), (std::vector<std::string>{"a1", "a2"}));
  EXPECT_TRUE(c->ActionDataArray.empty());
  // The map keeps the order of the list, so the first key is the first state.
  EXPECT_EQ(data->StateMap->Keys(), (std::vector<std::int64_t>{Kiv::H("A"), Kiv::H("B"), Kiv::H("C")}));
}

TEST(ActionStateMerge, AChildChangesOrReplacesItsParentsStates) {
  auto parent = SettingsFrom(kParent);
  // The entries show the three things a child can do. D is new. A exists and lacks IsOverride, so
  // only its off flag and its default next state are taken over. B has IsOverride, so its parent's
  // version is replaced as a whole.
  auto child = SettingsFrom(R"({
    "ActionStateList": [
      {"StateName": "D", "ActionList": [{"actionName": "X", "stringParam": "d1"}]},
      {"StateName": "A", "IsOff": true, "IsLoop": false, "LifeTimeSec": 9,
       "ActionList": [{"actionName": "X", "stringParam": "ignored"}]},
      {"StateName": "B", "IsOverride": true, "DefaultNextStateName": "A",
       "PreActionListSettings": {"ActionList": [{"actionName": "X", "stringParam": "pre"}]},
       "ActionList": [{"actionName": "X", "stringParam": "own"}],
       "PostActionListSettings": {"ActionList": [{"actionName": "X", "stringParam": "post"}]}}
    ]
  })");
  // Only this pointer makes the chain, so it has to be set before the merge below.
  child->Parent = parent;
  const auto data = DataFrom(child);

  EXPECT_EQ(data->InitStateId, Kiv::H("A")) << "a child without an initial state keeps its parent's";
  EXPECT_FALSE(data->IsLoop) << "the child's loop flag always wins";
  const auto a = data->FindState(Kiv::H("A"));
  EXPECT_TRUE(a->IsDisable);
  EXPECT_TRUE(a->IsLoop) << "kept from the parent";
  EXPECT_FLOAT_EQ(a->LifeTimeSec, 1.5f);
  EXPECT_EQ(Texts(*a), (std::vector<std::string>{"a1", "a2"}));
  EXPECT_EQ(a->DefaultNextStateId, ActionStateConst::InvalidStateId) << "an empty default next state clears it";
  EXPECT_EQ(a->NextStateId, Kiv::H("B")) << "linked to the state the child created after it";

  const auto b = data->FindState(Kiv::H("B"));
  // The three lists are joined in the order pre, own, post, and the parent's "b1" is gone.
  EXPECT_EQ(Texts(*b), (std::vector<std::string>{"pre", "own", "post"}));
  EXPECT_EQ(b->DefaultNextStateId, Kiv::H("A"));
  const auto d = data->FindState(Kiv::H("D"));
  // In the child's list D is followed by A, but A is only changed, so D gets no link to it.
  EXPECT_EQ(d->NextStateId, 0) << "a state the child only changed does not link back";
  EXPECT_EQ(data->FindState(Kiv::H("C"))->NextStateId, 0)
      << "the first state of the child's list is never a parent state's next";
  // B was replaced and A changed, yet neither moved behind the new state D.
  EXPECT_EQ(data->StateMap->Keys().front(), Kiv::H("A")) << "replaced states keep their place";

  ASSERT_NE(data->VariableList, nullptr);
  EXPECT_EQ(data->VariableList->size(), 1u) << "a child without variables keeps its parent's";
}

TEST(ActionStateMerge, ChildVariablesReplaceAllOfTheParents) {
  auto child = SettingsFrom(R"({"VariableList": [{"Name": "Mp", "Type": 1, "Value": "0.5", "Comment": "c"},
                                                  {"Name": "Tag", "Type": 0, "Value": "x", "IsConst": true}]})");
  // Variables are not merged by name: the child's two entries stand alone, and the parent's Hp is
  // dropped instead of making a third.
  child->Parent = SettingsFrom(kParent);
  const auto data = DataFrom(child);
  ASSERT_EQ(data->VariableList->size(), 2u);
  EXPECT_EQ((*data->VariableList)[0].Name, "Mp");
  EXPECT_EQ((*data->VariableList)[0].Type, VariableContainerType::Float);
  EXPECT_EQ((*data->VariableList)[0].Value, "0.5");
  EXPECT_TRUE((*data->VariableList)[1].IsConst);
}

TEST(ActionStateMerge, TheMergeClearsTheSetupsOfSharedEntries) {
  const auto settings = SettingsFrom(kParent);
  // This is a second pointer to the entry inside the settings, so the setup is placed on the very
  // object that the merge is going to share.
  auto entry = settings->ActionStateList[0].ActionList[0];
  entry->SetActionSetup(std::make_shared<IActionSetup>());
  const auto data = DataFrom(settings);
  EXPECT_EQ(data->FindState(Kiv::H("A"))->ActionDataArray[0].get(), entry.get()) << "entries are shared, not copied";
  // Since entries are shared, merging the same settings again also strips the setups from data
  // merged earlier, which then has to be set up anew.
  EXPECT_EQ(entry->ActionSetup(), nullptr);
}

TEST(ActionStateMerge, ACyclicChainIsRejected) {
  auto a = SettingsFrom(R"({"ActionStateList": [{"StateName": "A"}]})");
  auto b = SettingsFrom(R"({"ActionStateList": [{"StateName": "B"}]})");
  // Each is now the other's parent, so following the chain would never reach a root.
  a->Parent = b;
  b->Parent = a;
  EXPECT_THROW((void)DataFrom(a), std::invalid_argument);
  a->Parent.reset();  // break the cycle so both are freed
}

TEST(ActionDataEntry, NameAndIdComeFromTheNameOrTheSettingsObject) {
  struct Case {
    const char* json;
    std::string name;
    std::int64_t id;
  };
  const std::string log = DebugLogActionStateSystem::Const::ActionName;
  // An explicit name wins over the settings object; the object alone supplies the action name of
  // its system; with neither, the name is empty and the id is 0, not the hash of some text.
  const Case cases[] = {
      {R"({"actionName": "Mine"})", "Mine", Kiv::H("Mine")},
      {R"({"action": {"$type": "DebugLogActionSettings", "message": "m"}})", log, Kiv::H(log)},
      {R"({"actionName": "Mine", "action": {"$type": "DebugLogActionSettings"}})", "Mine", Kiv::H("Mine")},
      {R"({})", "", 0},
  };
  for (const Case& c : cases) {
    ActionData entry;
    nlohmann::json::parse(c.json).get_to(entry);
    EXPECT_EQ(entry.ActionName(), c.name) << c.json;
    EXPECT_EQ(entry.ActionId(), c.id) << c.json;
  }
  ActionData entry;
  nlohmann::json::parse(R"({"action": {"$type": "DebugLogActionSettings", "message": "hello"}})").get_to(entry);
  // "$type" selects the concrete settings class, so the cast back to it gives the object with its
  // own members.
  EXPECT_EQ(std::dynamic_pointer_cast<DebugLogActionSettings>(entry.action)->Message(), "hello");
  // An unknown type name fails while the entry is read, not later when the action would run.
  EXPECT_THROW(nlohmann::json::parse(R"({"action": {"$type": "Nope"}})").get_to(entry), std::invalid_argument);
}

class ActionStateParserTest : public ::testing::Test {
 protected:
  // The members are built before SetUp runs, so the dispatcher already exists when the parser is
  // initialized. The page-end event sent in a test has to reach this parser.
  void SetUp() override { parser->Initialize(); }
  void TearDown() override { dispatcher->Dispose(); }

  plat::Task<std::shared_ptr<ActionStatePlayerData>> Parse(const std::shared_ptr<ActionStateSettings>& settings,
                                                           const std::string& uniqId, bool force = false) {
    // The std::any has to hold exactly a shared_ptr to ActionStateSettings, which the parser casts
    // back. The file path is made from the id: "Cell3" gives "path/Cell3".
    return parser->ParseAsync(std::any(settings), uniqId, "path/" + uniqId, force, {});
  }

  plat::Engine engine;
  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  std::shared_ptr<ActionStateSettingsAssetParser> parser = std::make_shared<ActionStateSettingsAssetParser>();
};

TEST_F(ActionStateParserTest, ResultsAreSharedByUniqueIdUntilForcedOrThePageEnds) {
  const auto settings = SettingsFrom(kParent);
  auto first = Parse(settings, "Cell3");
  ASSERT_TRUE(first.IsCompletedSuccessfully()) << "a parse completes within the call";
  const auto data = first.Result();
  EXPECT_EQ(data->UniqId, "Cell3");
  EXPECT_EQ(data->FilePath, "path/Cell3");
  EXPECT_FALSE(data->IsSetupEnd);

  // Compares pointers: the same id yields the same object, and another id a new one even for the
  // same settings.
  EXPECT_EQ(Parse(settings, "Cell3").Result(), data);
  EXPECT_NE(Parse(settings, "Cell4").Result(), data);
  const auto forced = Parse(settings, "Cell3", true).Result();
  EXPECT_NE(forced, data);
  // Without force the call returns the newest parse; the older object lives on only with those who
  // still hold it.
  EXPECT_EQ(Parse(settings, "Cell3").Result(), forced) << "the forced parse replaced the cached one";

  KivEvent::OnLifeTimeSceneEnd();
  EXPECT_EQ(Parse(settings, "Cell3").Result(), forced) << "other lifetimes leave the cache";
  KivEvent::OnLifeTimePageEnd("Home");
  EXPECT_EQ(parser->CacheCount(), 0u);
  // The test still holds the forced object, so a new one cannot reuse its address and the
  // comparison is reliable.
  EXPECT_NE(Parse(settings, "Cell3").Result(), forced);
}

TEST_F(ActionStateParserTest, AWrongOrMissingSourceFailsAndCachesNothing) {
  (void)Parse(SettingsFrom(kParent), "Cell").Result();
  // The parse above has put "Cell" into the cache. The forced parse removes that entry before it
  // fails on the wrong type, and the error waits in the task until Result is called.
  auto wrong = parser->ParseAsync(std::any(std::string("text")), "Cell", "", true, {});
  EXPECT_THROW((void)wrong.Result(), std::bad_any_cast);
  // A null pointer of the right type passes the cast and is rejected afterwards, hence the
  // different exception.
  auto missing = Parse(nullptr, "Cell", true);
  EXPECT_THROW((void)missing.Result(), std::invalid_argument);
  EXPECT_EQ(parser->CacheCount(), 0u) << "the old entry was removed and nothing new cached";
}

TEST_F(ActionStateParserTest, ReloadTakesOverAFreshParseOfTheEditedSource) {
  const auto settings = SettingsFrom(kParent);
  const auto data = Parse(settings, "Cell").Result();
  // Set by hand to show that the reload takes it back: the fresh entries need a new setup.
  data->IsSetupEnd = true;
  // Edits the settings object that the data was parsed from, which the reload reads again.
  settings->ActionStateList.push_back(SettingsFrom(R"({"ActionStateList": [{"StateName": "E"}]})")->ActionStateList[0]);
  auto reload = data->ReloadDataAsync({});
  ASSERT_TRUE(reload.IsCompletedSuccessfully());
  // The same data object is filled anew, so whoever holds it sees the added state without fetching
  // it again.
  EXPECT_TRUE(data->StateMap->Contains(Kiv::H("E")));
  EXPECT_FALSE(data->IsSetupEnd);
  EXPECT_EQ(data->UniqId, "Cell");
}

TEST(ActionStateJsonParserTest, HandsBackEmptyDataAfterAFrame) {
  plat::Engine engine;
  auto parser = std::make_shared<ActionStateJsonParser>();
  auto task = parser->ParseAsync(std::any(std::string("{}")), "u", "f", false, {});
  // Unlike the settings parser, this one does not complete within the call, so the engine has to
  // run before the result can be read.
  EXPECT_FALSE(task.IsCompleted());
  const auto data = testing::Await(engine, task);
  EXPECT_TRUE(data->StateMap->Empty());
  EXPECT_EQ(data->UniqId, "u");
  EXPECT_EQ(data->VariableList, nullptr);
}

class ActionStateLoaderTest : public ::testing::Test {
 protected:
  plat::Engine engine;
  // The loads below pass only a file name, taken relative to this root, so the store has to exist
  // before they start.
  plat::AssetStore store{plat::AssetStoreSettings{FixtureRoot(), {}, nullptr}};
};

TEST_F(ActionStateLoaderTest, LoadsADefinitionWithItsParentsAndSharedLists) {
  auto task = ActionStateSettingsLoader::LoadAsync("child.json", {});
  const auto settings = testing::Await(engine, task);
  ASSERT_NE(settings->Parent, nullptr);
  EXPECT_EQ(settings->Parent->InitStateName, "Idle");
  // Loading only fills the settings and links the parents; the states of parent and child come
  // together in this merge.
  const auto data = DataFrom(settings);

  EXPECT_EQ(data->InitStateId, Kiv::H("Idle"));
  EXPECT_FALSE(data->IsLoop);
  EXPECT_TRUE(data->FindState(Kiv::H("Idle"))->IsDisable);
  EXPECT_EQ(Texts(*data->FindState(Kiv::H("Idle"))), (std::vector<std::string>{"base-idle"}));
  const auto run = data->FindState(Kiv::H("Run"));
  // The shared list appears before and after the state's own action, so one list can serve in both
  // places.
  EXPECT_EQ(Texts(*run), (std::vector<std::string>{"shared", "child-run", "shared"}));
  const auto jump = data->FindState(Kiv::H("Jump"));
  // Because the entries are the same objects, a setup stored on one through Run is also seen
  // through Jump.
  EXPECT_EQ(jump->ActionDataArray[0].get(), run->ActionDataArray[0].get())
      << "states naming the same list share its entries";
  ASSERT_NE(data->VariableList, nullptr);
  EXPECT_EQ((*data->VariableList)[0].Name, "Speed");
}

TEST_F(ActionStateLoaderTest, MissingAssetsAndCyclicParentsFail) {
  auto missing = ActionStateSettingsLoader::LoadAsync("nothing.json", {});
  // Stops after a limit of 100, so a load that never completes cannot hang the test.
  engine.RunUntil([&] { return missing.IsCompleted(); }, 100);
  EXPECT_THROW((void)missing.Result(), plat::AssetException);
  // Here the load itself fails, so a cycle between files is caught before any settings reach the
  // merge.
  auto cyclic = ActionStateSettingsLoader::LoadAsync("cycle_a.json", {});
  engine.RunUntil([&] { return cyclic.IsCompleted(); }, 100);
  EXPECT_THROW((void)cyclic.Result(), std::invalid_argument);
}

}  // namespace
}  // namespace kiv
