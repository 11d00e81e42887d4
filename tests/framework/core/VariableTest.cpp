/*
 * Checks the variable store: VariableContainer with a table for each type, constants and parent
 * chains, the settings that fill it, the pool that recycles it, and the service that owns the
 * global container. Variables are addressed by the 64-bit hash of their name, and the type of the
 * value or fallback passed in selects the table. A read tries the container itself, then its
 * parents, and ends with the caller's fallback. The pool gives a container a new handle each time
 * it is handed out, which separates a reused object from the one a child was linked to. The
 * service tests start the framework first, because the service has no containers before its
 * initialisation.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <any>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/FrameworkScope.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/variable/KivVariable.h"
#include "framework/core/variable/VariableContainer.h"
#include "framework/core/variable/VariableService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/numeric/Exceptions.h"

namespace kiv {
namespace {

// Evaluated at compile time. LoadSettings files a row under the same hash of its name, so code and
// settings meet at one key.
constexpr std::int64_t kSpeed = Kiv::H("Speed");
constexpr std::int64_t kName = Kiv::H("Name");

struct Payload {
  int id = 0;
};

// --- one container ---------------------------------------------------------------------------

TEST(VariableContainer, EachTypeHasItsOwnTable) {
  VariableContainer c;
  c.Set(kSpeed, std::string("fast"));
  c.Set(kSpeed, 1.5f);
  c.Set(kSpeed, 7);
  c.Set(kSpeed, true);
  // Too large for 32 bits, so a value that passed through the int table or was cut to an int would
  // not come back the same. The explicit type is needed to select this table.
  c.Set(kSpeed, std::int64_t{-9000000000});
  c.Set(kSpeed, glm::vec3(1, 2, 3));
  auto payload = std::make_shared<Payload>(Payload{4});
  c.Set(kSpeed, payload);

  EXPECT_EQ(c.Get(kSpeed, "none"), "fast");
  EXPECT_EQ(c.Get(kSpeed, 0.0f), 1.5f);
  EXPECT_EQ(c.Get(kSpeed, 0), 7);
  EXPECT_TRUE(c.Get(kSpeed, false));
  EXPECT_EQ(c.Get(kSpeed, std::int64_t{0}), -9000000000);
  EXPECT_EQ(c.Get(kSpeed, glm::vec3(0)), glm::vec3(1, 2, 3));
  EXPECT_EQ(c.Get(kSpeed, std::shared_ptr<Payload>()), payload);

  // Delete has no value from which to tell the type, so the table must be named. The read that
  // follows gets its own fallback of -1 because the 1.5 is gone.
  c.Delete(kSpeed, VariableContainerType::Float);
  EXPECT_EQ(c.Get(kSpeed, -1.0f), -1.0f);
  EXPECT_EQ(c.Get(kSpeed, 0), 7) << "deleting one type leaves the others";
  for (auto type : {VariableContainerType::String, VariableContainerType::Int, VariableContainerType::Bool,
                    VariableContainerType::Hash, VariableContainerType::Vector3, VariableContainerType::Object}) {
    EXPECT_TRUE(c.ContainsKey(kSpeed, type)) << EnumStr<VariableContainerType>::Get(type);
  }
  EXPECT_FALSE(c.ContainsKey(kSpeed, VariableContainerType::Float));
  EXPECT_FALSE(c.ContainsKey(kName, VariableContainerType::String));
  EXPECT_EQ(c.Get(kName, "default"), "default");
}

TEST(VariableContainer, ConstantsAreNeverOverwrittenBySet) {
  VariableContainer c;
  c.Set(kSpeed, 1, false);
  // The write of 2 both changes the value and locks it. The writes of 3 and 4 are then ignored
  // without an error, whether or not they ask for a constant themselves.
  c.Set(kSpeed, 2, true);  // a plain value can be made constant by writing it again
  c.Set(kSpeed, 3, false);
  c.Set(kSpeed, 4, true);
  EXPECT_EQ(c.Get(kSpeed, 0), 2);

  c.Delete(kSpeed, VariableContainerType::Int);
  c.Set(kSpeed, 5);
  EXPECT_EQ(c.Get(kSpeed, 0), 5) << "Delete removes a constant";

  c.Set(kName, "fixed", true);
  c.Clear();
  c.Set(kName, "again");
  EXPECT_EQ(c.Get(kName, ""), "again") << "Clear removes constants";
}

TEST(VariableContainer, ObjectReads) {
  VariableContainer c;
  // A stored null is a value of its own: the key exists, so the read returns null and not the
  // fallback.
  c.Set(kName, nullptr);
  EXPECT_EQ(c.Get(kName, std::make_shared<Payload>()), nullptr) << "a stored absent object reads as absent";
  c.Set(kSpeed, std::make_shared<Payload>(Payload{1}));
  // Asking for another object type throws and does not fall back, so a wrong type at the caller is
  // not mistaken for a missing variable.
  EXPECT_THROW((void)c.Get(kSpeed, std::shared_ptr<int>()), std::bad_any_cast);
  auto fallback = std::make_shared<Payload>(Payload{9});
  EXPECT_EQ(c.Get(Kiv::H("Missing"), fallback), fallback);
  EXPECT_EQ(c.GetAndDelete(kSpeed, std::shared_ptr<Payload>())->id, 1);
  EXPECT_FALSE(c.ContainsKey(kSpeed, VariableContainerType::Object));
}

// --- parent chains ---------------------------------------------------------------------------

TEST(VariableContainer, ParentChainAnswersWhatTheChildLacks) {
  // The chain runs from child to parent to grand, and each test value is placed so that the
  // container that answered can be told from the result.
  auto grand = std::make_shared<VariableContainer>();
  auto parent = std::make_shared<VariableContainer>(grand);
  VariableContainer child(parent);
  grand->Set(kName, "grand");
  grand->Set(kSpeed, 1.0f);
  parent->Set(kSpeed, 2.0f);

  EXPECT_EQ(child.Get(kName, ""), "grand");
  EXPECT_EQ(child.Get(kSpeed, 0.0f), 2.0f) << "the nearest container wins";
  child.Set(kSpeed, 3.0f);
  EXPECT_EQ(child.Get(kSpeed, 0.0f), 3.0f);
  EXPECT_TRUE(child.ContainsKey(kName, VariableContainerType::String));

  // A name only the parent holds: the parent's value comes back and stays in the parent.
  EXPECT_EQ(child.GetAndDelete(kName, "none"), "grand");
  EXPECT_EQ(grand->Get(kName, ""), "grand");
  EXPECT_EQ(child.Get(kName, ""), "grand");

  // Only the child's own entry is deleted. The same read then goes from 3 to the parent's 2, so a
  // fallback is not what follows a GetAndDelete when a parent holds the name.
  EXPECT_EQ(child.GetAndDelete(kSpeed, 0.0f), 3.0f);
  EXPECT_EQ(child.Get(kSpeed, 0.0f), 2.0f) << "the child's own value is gone, the parent's shows";

  // Cuts the link only. The parents keep their values, but the child no longer reaches them and
  // answers with the fallback.
  child.SetParentNull();
  EXPECT_EQ(child.Get(kSpeed, 0.0f), 0.0f);
  EXPECT_FALSE(child.ContainsKey(kName, VariableContainerType::String));
}

// --- the pool --------------------------------------------------------------------------------

class VariablePoolTest : public ::testing::Test {
 protected:
  // The first argument turns on the check for a double release, and the last is the number of
  // released containers the pool keeps at most.
  std::shared_ptr<VariableService::VariableContainerPool> pool =
      std::make_shared<VariableService::VariableContainerPool>(true, 1, 2);
};

TEST_F(VariablePoolTest, ChildStopsAtAParentReleasedToThePoolEvenWhenItIsReused) {
  auto parent = pool->CreateVariableContainer(nullptr);
  auto child = pool->CreateVariableContainer(parent);
  EXPECT_EQ(parent->Handle(), 0);
  EXPECT_EQ(child->Handle(), 1);
  parent->Set(kSpeed, 5);
  EXPECT_EQ(child->Get(kSpeed, 0), 5);
  EXPECT_TRUE(child->ContainsKey(kSpeed, VariableContainerType::Int));

  // Kept to compare addresses after the release, when the pool hands the same object out again.
  VariableContainer* const parentObject = parent.get();
  parent->Release();
  EXPECT_FALSE(parent->Handle().IsValid());
  EXPECT_EQ(child->Get(kSpeed, 0), 0);
  EXPECT_FALSE(child->ContainsKey(kSpeed, VariableContainerType::Int));

  auto reused = pool->CreateVariableContainer(nullptr);
  EXPECT_EQ(reused.get(), parentObject) << "the pool hands the same object out again";
  // Parent, child and reuse get the handles 0, 1 and 2. The address is the same as before, so the
  // pointer alone could not tell the child that its parent has become another container; without
  // that distinction it would read the 8 set below.
  EXPECT_EQ(reused->Handle(), 2) << "with a new handle";
  EXPECT_EQ(reused->Get(kSpeed, -1), -1) << "a container taken from the pool starts empty";
  reused->Set(kSpeed, 8);
  EXPECT_EQ(child->Get(kSpeed, 0), 0) << "the child still stops at its old parent";
}

TEST_F(VariablePoolTest, ReleaseRules) {
  auto a = pool->CreateVariableContainer(nullptr);
  auto b = pool->CreateVariableContainer(a);
  auto c = pool->CreateVariableContainer(nullptr);
  b->Release();
  EXPECT_EQ(b->Parent(), nullptr) << "releasing clears the parent";
  EXPECT_THROW(b->Release(), std::logic_error) << "a resting container cannot be released again";
  a->Dispose();
  // Three containers are given back while the pool has room for two, so the count stays at 2.
  c->Release();
  EXPECT_EQ(pool->CountInactive(), 2u) << "beyond maxSize a released container is dropped";

  VariableContainer unpooled;
  // A container made without a pool has nowhere to return to, so releasing it does nothing,
  // however often it is done.
  EXPECT_NO_THROW(unpooled.Release());
  EXPECT_NO_THROW(unpooled.Release());

  auto unchecked = std::make_shared<VariableService::VariableContainerPool>(false, 1, 4);
  auto d = unchecked->CreateVariableContainer(nullptr);
  d->Release();
  EXPECT_NO_THROW(d->Release());

  auto orphan = pool->CreateVariableContainer(nullptr);
  // Drops the pool while one of its containers is still in use, so Release must find out that the
  // pool is gone before it uses it.
  pool.reset();
  EXPECT_NO_THROW(orphan->Release()) << "a container outliving its pool releases to nothing";
}

// --- settings --------------------------------------------------------------------------------

TEST(VariableContainer, LoadSettingsParsesEachType) {
  VariableSettings settings;
  // Each row holds name, type, text and the constant flag. The texts cover what the parsers
  // accept: a thousands separator, leading white space, any letter case for a bool and a hash
  // beyond 32 bits. The last three rows cover a vector with too few parts, an object, whose text
  // is not used, and a type number outside the enum.
  settings.variableSettingsDataList = {
      {"Title", VariableContainerType::String, "Hello", false},
      {"Wait", VariableContainerType::Float, "1,000.5", false},
      {"Count", VariableContainerType::Int, " -42", true},
      {"On", VariableContainerType::Bool, "TRUE", false},
      {"Off", VariableContainerType::Bool, "false", false},
      {"Target", VariableContainerType::Hash, "-9000000000", false},
      {"Pos", VariableContainerType::Vector3, "1,2,3", false},
      {"Short", VariableContainerType::Vector3, "1,2", false},
      {"Thing", VariableContainerType::Object, "ignored", false},
      {"Odd", static_cast<VariableContainerType>(9), "1", false},
  };
  VariableContainer c;
  c.LoadSettings(settings);
  EXPECT_EQ(c.Get(Kiv::H("Title"), ""), "Hello");
  EXPECT_EQ(c.Get(Kiv::H("Wait"), 0.0f), 1000.5f);
  EXPECT_EQ(c.Get(Kiv::H("Count"), 0), -42);
  // The plain Set has no effect because the row above was loaded with its constant flag on.
  c.Set(Kiv::H("Count"), 1);
  EXPECT_EQ(c.Get(Kiv::H("Count"), 0), -42) << "the row was constant";
  EXPECT_TRUE(c.Get(Kiv::H("On"), false));
  EXPECT_FALSE(c.Get(Kiv::H("Off"), true));
  EXPECT_EQ(c.Get(Kiv::H("Target"), std::int64_t{0}), -9000000000);
  EXPECT_EQ(c.Get(Kiv::H("Pos"), glm::vec3(0)), glm::vec3(1, 2, 3));
  EXPECT_FALSE(c.ContainsKey(Kiv::H("Short"), VariableContainerType::Vector3)) << "an unreadable vector is skipped";
  EXPECT_TRUE(c.ContainsKey(Kiv::H("Thing"), VariableContainerType::Object));
  // The key exists but holds no value, so the read returns the empty object and not the fallback
  // of 1.
  EXPECT_FALSE(c.Get(Kiv::H("Thing"), std::any(1)).has_value());
  // A row of unknown type is passed over without an exception and must not land in one of these
  // tables.
  for (auto type : {VariableContainerType::String, VariableContainerType::Float, VariableContainerType::Int}) {
    EXPECT_FALSE(c.ContainsKey(Kiv::H("Odd"), type));
  }
}

TEST(VariableContainer, LoadSettingsStopsAtTheFirstUnreadableRow) {
  struct Case {
    VariableContainerType type;
    const char* text;
  };
  const std::vector<Case> cases = {
      {VariableContainerType::Float, "fast"},
      {VariableContainerType::Int, "1.5"},
      {VariableContainerType::Bool, "yes"},
      {VariableContainerType::Hash, "Name"},  // a hash variable starts from a number, not a name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    VariableSettings settings;
    settings.variableSettingsDataList = {
        {"Before", VariableContainerType::Int, "1", false},
        {"Bad", c.type, c.text, false},
        {"After", VariableContainerType::Int, "2", false},
    };
    VariableContainer container;
    // Rows are applied one by one with no rollback. "Before" keeps its 1, while "After" was never
    // reached and reads as the fallback 0. A bad vector is the exception to this rule: it is
    // skipped and loading goes on.
    EXPECT_THROW(container.LoadSettings(settings), plat::FormatException);
    EXPECT_EQ(container.Get(Kiv::H("Before"), 0), 1);
    EXPECT_EQ(container.Get(Kiv::H("After"), 0), 0);
  }
  VariableSettings overflow;
  // The text is a proper number but exceeds the int maximum of 2147483647, so it raises an
  // overflow and not a format error.
  overflow.variableSettingsDataList = {{"Big", VariableContainerType::Int, "3000000000", false}};
  VariableContainer container;
  EXPECT_THROW(container.LoadSettings(overflow), plat::OverflowException);
}

TEST(VariableSettings, ReadFromTheAssetJson) {
  // The type is stored as its number, here 1 for a float. The second row gives only a name to show
  // that the other members are optional.
  const auto j = nlohmann::json::parse(R"({"variableSettingsDataList": [
      {"name": "Wait", "type": 1, "initValue": "0.25", "isConst": true},
      {"name": "Label"}
  ]})");
  const auto settings = j.get<VariableSettings>();
  ASSERT_EQ(settings.variableSettingsDataList.size(), 2u);
  EXPECT_EQ(settings.variableSettingsDataList[1].type, VariableContainerType::String) << "missing members keep defaults";
  VariableContainer c;
  c.LoadSettings(settings);
  // Ignored, since the row's isConst carried over from the JSON into the container.
  c.Set(Kiv::H("Wait"), 9.0f);
  EXPECT_EQ(c.Get(Kiv::H("Wait"), 0.0f), 0.25f);
  EXPECT_EQ(c.Get(Kiv::H("Label"), "unset"), "");
  EXPECT_EQ(nlohmann::json(settings)["variableSettingsDataList"][0], j["variableSettingsDataList"][0])
      << "written back with the same members";
}

// --- value or variable -------------------------------------------------------------------------

TEST(KivVariable, GetVoVTakesNumbersAsTheyAreAndNamesFromTheChain) {
  auto parent = std::make_shared<VariableContainer>();
  VariableContainer child(parent);
  parent->Set(Kiv::H("Wait"), 2.5f);
  parent->Set(Kiv::H("Tries"), 3);
  parent->Set(Kiv::H("Greeting"), "hi");
  // A trap for the order of the steps: the text is tried as a number first, and a lookup by name
  // comes only if that fails. The first check below would get 99 otherwise.
  child.Set(Kiv::H("1.5"), 99.0f);  // a number is never read as a name

  EXPECT_EQ(KivVariable::GetVoV("1.5", &child, -1.0f), 1.5f);
  EXPECT_EQ(KivVariable::GetVoV("Wait", &child, -1.0f), 2.5f);
  EXPECT_EQ(KivVariable::GetVoV("Unknown", &child, -1.0f), -1.0f);
  // A null container is allowed: a name then resolves to the fallback, just as an unknown one
  // does.
  EXPECT_EQ(KivVariable::GetVoV("Wait", nullptr, -1.0f), -1.0f);

  EXPECT_EQ(KivVariable::GetVoV("12", &child, -1), 12);
  EXPECT_EQ(KivVariable::GetVoV("Tries", &child, -1), 3);
  // The float variable named "1.5" does not help here, because the int overload looks in the int
  // table only.
  EXPECT_EQ(KivVariable::GetVoV("1.5", &child, -1), -1) << "not an integer, and no integer variable of that name";

  EXPECT_EQ(KivVariable::GetVoV("Greeting", &child), "hi");
  // The string overload takes no fallback: a text that names no variable is returned as it is, so
  // plain text and variable names can share one field.
  EXPECT_EQ(KivVariable::GetVoV("plain text", &child), "plain text");
  EXPECT_EQ(KivVariable::GetVoV("Greeting", nullptr), "Greeting");
}

// --- the service -------------------------------------------------------------------------------

class VariableServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The service must be added before the start, whose initialisation creates the global
    // container and makes Create usable.
    service = framework.AddComponentService<VariableService>();
    framework.Start(engine);
  }
  void TearDown() override {
    // The framework goes first, so its services shut down while the dispatcher still exists.
    framework.Dispose();
    dispatcher->Dispose();
  }

  plat::Engine engine;
  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  test_support::FrameworkScope framework;
  std::shared_ptr<VariableService> service;
};

TEST_F(VariableServiceTest, GlobalVariablesLiveForOnePage) {
  EXPECT_EQ(KivVariable::Service(), service.get());
  const auto& global = service->GlobalContainer();
  ASSERT_NE(global, nullptr);
  // The global container takes the first handle, 0, which is why the first one from Create gets 1.
  EXPECT_EQ(global->Handle(), 0);
  auto local = service->Create(global);
  EXPECT_EQ(local->Handle(), 1);
  global->Set(kSpeed, 4);
  EXPECT_EQ(local->Get(kSpeed, 0), 4);

  KivEvent::OnLifeTimeSceneEnd();
  KivEvent::OnLifeTimeInGameEnd();
  EXPECT_EQ(global->Get(kSpeed, 0), 4) << "other lifetime ends leave the global variables";
  // Only the end of a page empties the global container: the 4 that survived the two calls above
  // now reads as the fallback 0.
  KivEvent::OnLifeTimePageEnd("Home");
  EXPECT_EQ(global->Get(kSpeed, 0), 0);
  EXPECT_EQ(local->Handle(), 1) << "containers taken with Create live on";
}

TEST_F(VariableServiceTest, DisposeEndsLifetimeClearingAndDropsTheRestingContainers) {
  // Takes handle 1 and then rests in the pool, where Dispose is expected to drop it. The test
  // keeps its own pointer, so the memory cannot be reused and the comparison of addresses below is
  // meaningful.
  auto spare = service->Create(nullptr);
  spare->Release();
  service->Dispose();
  EXPECT_EQ(KivVariable::Service(), nullptr);
  // The global container can still be read and written after Dispose. The 4 surviving the page end
  // shows that the service no longer listens.
  service->GlobalContainer()->Set(kSpeed, 4);
  KivEvent::OnLifeTimePageEnd("Home");
  EXPECT_EQ(service->GlobalContainer()->Get(kSpeed, 0), 4) << "a disposed service hears no lifetime ends";
  auto fresh = service->Create(nullptr);
  EXPECT_NE(fresh, spare) << "the resting container was dropped";
  // Handle 0 went to the global container and 1 to the spare, and disposing the service does not
  // restart the count.
  EXPECT_EQ(fresh->Handle(), 2) << "handles are never reused";
}

TEST(VariableServiceUninitialised, CreateNeedsTheInitialisation) {
  plat::Engine engine;
  auto holder = plat::GameObject::Create("Framework");
  // The component is added without a framework start, so there is neither a global container nor a
  // pool to create from. Dispose must still cope with this state.
  auto service = holder->AddComponent<VariableService>();
  EXPECT_EQ(service->GlobalContainer(), nullptr);
  EXPECT_THROW((void)service->Create(nullptr), std::logic_error);
  service->Dispose();
}

}  // namespace
}  // namespace kiv
