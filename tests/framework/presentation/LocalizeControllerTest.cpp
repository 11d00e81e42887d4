/*
 * Tests the localization service together with its static facade, using three small string tables
 * written to a temporary asset root. Texts are looked up through KivLocalize; only the common-text
 * calls depend on the controller bound to it, while lookups by table name and locale go without
 * one. Starting the controller preloads the common tables and then subscribes it to page events,
 * which load and release one page table each. Disposal undoes both, and the tests watch this
 * through the localization system, the event handle and the dispatcher's subscription count.
 */
#include "framework/presentation/localize/LocalizeController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "tests/framework/presentation/PresentationTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace kiv::testing {
namespace {

using plat::TableReference;

// The JSON library turns a braced list into an object only if every item is a pair that begins
// with a string; otherwise it becomes an array. Entries must therefore be written as key and value
// pairs, down to the locale codes.
nlohmann::json Table(const std::string& name, nlohmann::json entries) {
  return {{"name", name}, {"entries", std::move(entries)}};
}

// Prepares the tables and a controller that is configured but not started, so that a test can
// still change its fields or run without a start.
class LocalizeControllerTest : public AssetRootFixture {
 protected:
  LocalizeControllerTest() {
    // The texts are picked for the tests: Lines mixes both kinds of line break, Trailing ends in
    // one, and ShopString has no Japanese text, which forces the fallback.
    Put("Localization/CommonString.json",
        Table("CommonString", {{"OK", {{"en-US", "OK"}, {"ja", "はい"}}},
                               {"Lines", {{"en-US", "one\r\ntwo\nthree"}}},
                               {"Trailing", {{"en-US", "only\n"}}}}));
    Put("Localization/HomeString.json", Table("HomeString", {{"Title", {{"en-US", "Home"}, {"ja", "ホーム"}}}}));
    Put("Localization/ShopString.json", Table("ShopString", {{"Title", {{"en-US", "Shop"}}}}));
    auto object = plat::GameObject::Create("KivFramework");
    controller = object->AddComponent<LocalizeController>();
    // Two separate settings: this name is where common texts are looked up, while the list below
    // says which tables are preloaded at start.
    controller->commonTableName = "CommonString";
    controller->commonLocalizeStringTables = {TableReference::ByName("CommonString")};
  }

  // Covers three endings: a test that disposed the controller itself skips both checks, a started
  // one is disposed by its scope, and one that was never started is disposed directly. The
  // dispatcher goes last because the controller still has to give up its subscription there.
  ~LocalizeControllerTest() override {
    if (!controller->IsDisposed()) framework.Dispose();  // a started scope disposes the controller
    if (!controller->IsDisposed()) controller->Dispose();
    dispatcher->Dispose();
  }

  /// Starts the service as the framework does.
  void Start() {
    framework.AddService(controller);
    framework.Start(engine);
  }

  /// Publishes a page-table event (awaited handlers) and returns its task.
  plat::Task<> PublishPageEvent(EventParameter& ep, std::int64_t id, const TableReference& table) {
    // The event belongs to the caller, so it outlives this function while the returned task is
    // still pending. Each call overwrites it, so reuse it only once the previous task has
    // completed.
    ep = EventParameter(id);
    ep.AddAttribute(KivFrameworkEvent::EventAtt);
    ep.AddParameter(KivFrameworkEventParameterId::PageLocalizeTable, table);
    return KivEvent::PublishAsync(ep, {});
  }

  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  plat::LocalizationSystem localization{store};
  // Members are destroyed in reverse order, so the scope below goes before the controller, and
  // both go before the localization system and the dispatcher.
  std::shared_ptr<LocalizeController> controller;
  test_support::FrameworkScope framework;
};

// --- texts ----------------------------------------------------------------------------------------------

TEST_F(LocalizeControllerTest, TextsFollowTheSelectedLocale) {
  // Only the common-text calls need this binding; it is made before Start, which does not depend
  // on it.
  KivLocalize facade(controller);
  Start();
  EXPECT_EQ(KivLocalize::CommonStr("OK"), "OK");
  EXPECT_EQ(KivLocalize::Str("HomeString", "Title"), "Home");
  const auto ja = KivLocalize::GetLocaleFromActiveLocaleList("ja");
  ASSERT_TRUE(ja.has_value());
  EXPECT_EQ(KivLocalize::Str("HomeString", "Title", *ja), "ホーム") << "an explicit locale, selection unchanged";
  EXPECT_EQ(KivLocalize::GetSelectLocaleCode(), "en-US");

  KivLocalize::SetSelectLocale(*ja);
  EXPECT_EQ(KivLocalize::GetSelectLocale(), *ja);
  EXPECT_EQ(KivLocalize::CommonStr("OK"), "はい");
  EXPECT_EQ(KivLocalize::Str("HomeString", "Title"), "ホーム");
  // ShopString holds only an en-US text, so with ja selected the lookup still yields Shop instead
  // of failing.
  EXPECT_EQ(KivLocalize::Str("ShopString", "Title"), "Shop") << "a text missing in Japanese falls back";
  EXPECT_EQ(LocalizeController::GetSelectLocaleName(), ja->name);
}

TEST_F(LocalizeControllerTest, CommonTextsNeedACommonTableName) {
  struct Case {
    const char* what;
    bool bind;
    const char* tableName;
  };
  // The first case has a table name but no controller to read it from, the second a controller
  // with an empty name. Both must give the same placeholder text rather than throw.
  const Case cases[] = {{"no controller bound", false, "CommonString"}, {"no table name", true, ""}};
  for (const auto& c : cases) {
    controller->commonTableName = c.tableName;
    // Optional, so that the first case can run with no facade constructed at all.
    std::optional<KivLocalize> facade;
    if (c.bind) facade.emplace(controller);
    EXPECT_EQ(KivLocalize::CommonStr("OK"), "CommonTableName is null") << c.what;
    EXPECT_EQ(KivLocalize::CommonStrArray("OK"), std::vector<std::string>{"CommonTableName is null"}) << c.what;
    EXPECT_EQ(KivLocalize::Str("CommonString", "OK"), "OK") << "Str needs no controller: " << c.what;
  }
}

TEST_F(LocalizeControllerTest, LineArraysSplitAtCrLfAndLfKeepingEmptySegments) {
  // The controller is not started in this test, so the table is read without the preload.
  KivLocalize facade(controller);
  EXPECT_EQ(KivLocalize::CommonStrArray("Lines"), (std::vector<std::string>{"one", "two", "three"}));
  // A text with n breaks gives n + 1 items, so the one break at the end of "only\n" leaves an
  // empty second item.
  EXPECT_EQ(KivLocalize::CommonStrArray("Trailing"), (std::vector<std::string>{"only", ""}));
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // CR LF counts as one break: "a\r\n\r\nb" has two breaks and three items, where splitting at
  // each character would give five. An empty text still gives one empty item, so callers never get
  // an empty list from it.
  const Case cases[] = {
      {"", {""}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\n", {"", ""}},
      {"a\rb", {"a\rb"}},  // a lone CR is no line break
      {"a\r\n", {"a", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalizeController::SplitLines(c.text), c.lines) << c.text;
}

TEST_F(LocalizeControllerTest, LocaleLookupByCodeIsExact) {
  struct Case {
    const char* code;
    bool found;
  };
  // JA fails on letter case and en because it is only the beginning of en-US: neither case folding
  // nor a match on the language alone is allowed.
  const Case cases[] = {{"ja", true}, {"zh-Hant", true}, {"JA", false}, {"en", false}, {"", false}};
  for (const auto& c : cases) {
    const auto locale = KivLocalize::GetLocaleFromActiveLocaleList(c.code);
    // A mismatch ends the test here; the check below is for the cases where no locale is expected
    // and there is nothing to read.
    ASSERT_EQ(locale.has_value(), c.found) << c.code;
    if (locale) {
      EXPECT_EQ(locale->code, c.code);
    }
  }
  // The fixture's tables have texts for en-US and ja only, so this list does not come from them.
  // Its order is part of the check.
  EXPECT_EQ(KivLocalize::GetActiveLocaleCodeList(), (std::vector<std::string>{"en-US", "ja", "zh-CN", "zh-Hant"}));
  EXPECT_EQ(KivLocalize::GetActiveLocaleList().size(), 4u);
  EXPECT_EQ(LocalizeController::GetActiveLocaleNameList().size(), 4u);
  // Selecting a locale outside the active list is an error, unlike looking one up, which just
  // gives no value.
  EXPECT_THROW(KivLocalize::SetSelectLocale(plat::Locale{"fr", "French"}), std::invalid_argument);
}

// --- start, page tables and disposal -------------------------------------------------------------------

TEST_F(LocalizeControllerTest, StartPreloadsTheCommonTablesBeforeSubscribing) {
  // The first phase by hand: the test looks into it while it runs.
  auto start = controller->InitializeServiceAsync({});
  EXPECT_FALSE(start.IsCompleted()) << "the preload is awaited";
  // An invalid handle at this point shows that the subscription comes after the preload, so no
  // page event can reach the controller while the common tables are still loading.
  EXPECT_FALSE(controller->EventHandle().IsValid());
  engine.RunUntilComplete(start);
  EXPECT_TRUE(localization.IsTableLoaded(TableReference::ByName("CommonString")));
  EXPECT_TRUE(controller->EventHandle().IsValid());
}

TEST_F(LocalizeControllerTest, StartWithAMissingCommonTableGoesOn) {
  // Replaced before Start, which is when the list is read. A valid handle afterwards shows that
  // the failed preload did not stop the controller from subscribing.
  controller->commonLocalizeStringTables = {TableReference::ByName("NoSuchString")};
  Start();
  EXPECT_TRUE(controller->EventHandle().IsValid());
}

TEST_F(LocalizeControllerTest, PageEventsLoadAndReleaseThePageTable) {
  Start();
  const auto home = TableReference::ByName("HomeString");
  EventParameter ep;
  auto load = PublishPageEvent(ep, KivFrameworkEvent::OnLoadPageLocalizeData, home);
  EXPECT_FALSE(load.IsCompleted()) << "the publisher waits for the table";
  engine.RunUntilComplete(load);
  EXPECT_TRUE(localization.IsTableLoaded(home));

  // The event object can be used again because the load task above has finished.
  auto unload = PublishPageEvent(ep, KivFrameworkEvent::OnUnLoadPageLocalizeData, home);
  engine.RunUntilComplete(unload);
  EXPECT_FALSE(localization.IsTableLoaded(home));
  EXPECT_TRUE(localization.IsTableLoaded(TableReference::ByName("CommonString")));
}

TEST_F(LocalizeControllerTest, EmptyReferencesAndOtherEventsChangeNothing) {
  Start();
  const auto home = TableReference::ByName("HomeString");
  EventParameter ep;
  // HomeString is loaded first so that a wrong release would show, while ShopString stays unloaded
  // so that a wrong load would show.
  auto loadHome = PublishPageEvent(ep, KivFrameworkEvent::OnLoadPageLocalizeData, home);
  engine.RunUntilComplete(loadHome);

  struct Case {
    const char* what;
    std::int64_t id;
    TableReference table;
  };
  const Case cases[] = {
      {"unload of an empty reference", KivFrameworkEvent::OnUnLoadPageLocalizeData, TableReference()},
      {"load of an empty reference", KivFrameworkEvent::OnLoadPageLocalizeData, TableReference()},
      {"another event", KivFrameworkEvent::PostPageLoad, home},
      {"another event naming a new table", KivFrameworkEvent::PostPageLoad, TableReference::ByName("ShopString")},
  };
  for (const auto& c : cases) {
    auto task = PublishPageEvent(ep, c.id, c.table);
    // With nothing to load or release, the handler has nothing to wait for, so the task is
    // complete without a frame being run. If it were not, the table checks below would come too
    // early.
    ASSERT_TRUE(task.IsCompleted()) << c.what;
    EXPECT_TRUE(localization.IsTableLoaded(home)) << c.what;
    EXPECT_FALSE(localization.IsTableLoaded(TableReference::ByName("ShopString"))) << c.what;
  }
}

TEST_F(LocalizeControllerTest, DisposeUnsubscribesAndReleasesTheCommonTables) {
  Start();
  controller->Dispose();
  EXPECT_TRUE(controller->IsDisposed());
  EXPECT_FALSE(controller->EventHandle().IsValid());
  EXPECT_FALSE(localization.IsTableLoaded(TableReference::ByName("CommonString")));
  EXPECT_EQ(dispatcher->CountSubscription(), 0u);

  EventParameter ep;
  auto load = PublishPageEvent(ep, KivFrameworkEvent::OnLoadPageLocalizeData, TableReference::ByName("HomeString"));
  // A few frames give a load started by mistake the time to show up; without them the last check
  // could pass too soon.
  engine.StepFrames(3);
  ASSERT_TRUE(load.IsCompleted());
  EXPECT_FALSE(localization.IsTableLoaded(TableReference::ByName("HomeString")));
}

// --- the facade's binding and the scene fields -------------------------------------------------------------

TEST_F(LocalizeControllerTest, OnlyTheBoundFacadeUnbindsAndADestroyedControllerIsGone) {
  // Its common table is HomeString, so the text Home for Title proves that the lookup goes through
  // this controller and not the fixture's.
  auto other = plat::GameObject::Create("Other")->AddComponent<LocalizeController>();
  other->commonTableName = "HomeString";
  KivLocalize first(controller);
  {
    // The newest facade takes over the binding from the first one.
    KivLocalize second(other);
    first.Dispose();  // not the bound one: the binding stays
    EXPECT_EQ(KivLocalize::Controller(), other);
    EXPECT_EQ(KivLocalize::CommonStr("Title"), "Home");
    second.Dispose();
    EXPECT_EQ(KivLocalize::Controller(), nullptr);
  }
  KivLocalize third(other);
  // The local pointer still holds the component, so a null result below depends on the object
  // having been destroyed, not on its memory being freed.
  plat::Object::DestroyImmediate(&other->gameObject());
  EXPECT_EQ(KivLocalize::Controller(), nullptr);
  EXPECT_EQ(KivLocalize::CommonStr("Title"), "CommonTableName is null");
}

TEST_F(LocalizeControllerTest, SceneFieldsAreReadFromJsonAndCopiedIntoClones) {
  auto templ = plat::GameObject::CreateTemplate("Root");
  auto component = templ->AddComponent<LocalizeController>();
  // A table reference has three forms in the data: a plain string is a table name, an object with
  // guid is a GUID, and null is an empty reference that keeps its place in the list.
  from_json(nlohmann::json::parse(R"({"commonTableName": "CommonString",
                                       "commonLocalizeStringTables": ["CommonString", {"guid": "0a1b"}, null]})"),
            *component);
  EXPECT_EQ(component->CommonTableName(), "CommonString");
  EXPECT_EQ(component->commonLocalizeStringTables,
            (std::vector<TableReference>{TableReference::ByName("CommonString"), TableReference::ByGuid("0a1b"),
                                         TableReference()}));
  // Instantiating must carry over the fields set on the template, including the empty third
  // reference, hence a size of 3.
  auto copy = plat::GameObject::Instantiate(*templ);
  auto cloned = copy->GetComponent<LocalizeController>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->CommonTableName(), "CommonString");
  EXPECT_EQ(cloned->commonLocalizeStringTables.size(), 3u);
  plat::Object::DestroyImmediate(templ.get());
}

}  // namespace
}  // namespace kiv::testing
