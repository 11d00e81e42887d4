// Page settings and the page map: the tree read from settings assets with skipped
// entries, categories, events and tags, duplicate names resolved in tree order, load
// failures, start-up checks, shutdown, plain accessors; page lifetime handles and the
// boot parameter holder.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/KivException.h"
#include "framework/page/change/LifeTimeHandleStatePage.h"
#include "framework/page/parameter/GlobalPageParameterContainer.h"
#include "framework/page/settings/PageCacheDataRepository.h"
#include "platform/engine/Application.h"
#include "tests/framework/page/PageTestSupport.h"

namespace kiv::test {
namespace {

// --- page lifetime handles -------------------------------------------------------------------

CommonParameter PageEnd(std::optional<std::string> pageName, std::int64_t id = LifeTime::Page) {
  // Builds the event that announces the end of a page. With nullopt the page name parameter is
  // left out altogether, whereas an empty string is added as a real value; the matching tests
  // depend on that difference. Passing another id gives the end of a different lifetime.
  CommonParameter ep(id);
  ep.AddAttribute(LifeTime::EventAtt);
  if (pageName) ep.AddParameter(KivFrameworkEventParameterId::PageName, *pageName);
  return ep;
}

// An unnamed handle accepts the end of a page whatever its name, even when the event carries none.
// An empty name is still a name: it matches "" but neither "Home" nor a missing name. Names
// compare case-sensitively, and a lifetime other than Page is refused even when the page name
// agrees.
TEST(LifeTimeHandleStatePageTest, MatchesTheEndOfItsOwnPageOrOfEveryPageWhenUnnamed) {
  struct Case {
    std::optional<std::string> handleName;
    std::int64_t eventId;
    std::optional<std::string> eventPage;
    bool expected;
  };
  const std::vector<Case> cases = {
      {std::nullopt, LifeTime::Page, "Home", true},
      {std::nullopt, LifeTime::Page, std::nullopt, true},
      {std::nullopt, LifeTime::InGame, "Home", false},
      {"", LifeTime::Page, "", true},
      {"", LifeTime::Page, "Home", false},
      {"", LifeTime::Page, std::nullopt, false},
      {"Home", LifeTime::Page, "Home", true},
      {"Home", LifeTime::Page, "home", false},
      {"Home", LifeTime::Page, "Shop", false},
      {"Home", LifeTime::Scene, "Home", false},
  };
  for (const Case& c : cases) {
    // A missing name has to go through the default constructor, because passing "" would create a
    // named handle.
    const LifeTimeHandleStatePage handle =
        c.handleName ? LifeTimeHandleStatePage(*c.handleName) : LifeTimeHandleStatePage();
    // The id is the same for named and unnamed handles; the name matters in the match alone.
    EXPECT_EQ(handle.LifeTimeId(), Kiv::H("LifeTimePage"));
    EXPECT_EQ(handle.IsMatchLifeTime(PageEnd(c.eventPage, c.eventId)), c.expected)
        << "handle " << c.handleName.value_or("<null>") << ", event page " << c.eventPage.value_or("<none>");
  }
}

// Between two handles the names must be equal, and here an unnamed handle is no wildcard: it
// matches another unnamed one but not the one named "". A plain handle with the same lifetime id
// does not match a page handle either.
TEST(LifeTimeHandleStatePageTest, MatchesOtherPageHandlesByTheirPageNames) {
  const LifeTimeHandleStatePage home("Home");
  const LifeTimeHandleStatePage homeToo("Home");
  const LifeTimeHandleStatePage empty("");
  const LifeTimeHandleStatePage any;
  const LifeTimeHandleStatePage anyToo;
  const LifeTimeHandle plain(LifeTime::Page);
  EXPECT_TRUE(home.IsMatchLifeTime(&homeToo));
  EXPECT_TRUE(any.IsMatchLifeTime(&anyToo));
  EXPECT_FALSE(home.IsMatchLifeTime(&empty));
  EXPECT_FALSE(empty.IsMatchLifeTime(&any));
  EXPECT_FALSE(home.IsMatchLifeTime(&plain));
  // The cast gives the null a handle pointer type, which selects the overload that compares
  // handles. A null handle is a mismatch, not an error.
  EXPECT_FALSE(home.IsMatchLifeTime(static_cast<const ILifeTimeHandle*>(nullptr)));
}

// --- boot parameter -------------------------------------------------------------------------------

class OtherParameter : public PageParameterBase {};

// Returns whatever result holds at the time of the call, so a test can change the outcome without
// registering the generator again.
class FixedGenerator : public GlobalPageParameterGenerator {
 public:
  std::shared_ptr<IPageParameter> result;
  std::shared_ptr<IPageParameter> Generate() override { return result; }
};

// Asking before a generator is set throws. Afterwards the caller's fallback is returned whenever
// the generated parameter is null or of another type. The comparisons are between shared pointers,
// so they check that the very same object comes back.
TEST(GlobalPageParameterContainerTest, GivesTheGeneratedParameterOnlyWhenItHasTheAskedType) {
  plat::Engine engine;
  GlobalPageParameterContainer container;
  const auto fallback = std::make_shared<TestPageParameter>("default");
  EXPECT_THROW((void)container.GetBootParameter<TestPageParameter>(fallback), std::logic_error);

  auto generator = plat::GameObject::Create("Generator")->AddComponent<FixedGenerator>();
  container.SetBootParameterGenerator(generator);
  EXPECT_EQ(container.GetBootParameter<TestPageParameter>(fallback), fallback);  // null result
  generator->result = std::make_shared<OtherParameter>();
  EXPECT_EQ(container.GetBootParameter<TestPageParameter>(fallback), fallback);
  const auto boot = std::make_shared<TestPageParameter>("boot");
  // The container picks this up without a new registration, which shows that it does not hold on
  // to the earlier answer.
  generator->result = boot;
  EXPECT_EQ(container.GetBootParameter<TestPageParameter>(fallback), boot);

  // The first generator still holds the boot parameter, so getting the fallback proves that the
  // replacement, whose result is null, is the one being asked.
  auto replacement = plat::GameObject::Create("Generator2")->AddComponent<FixedGenerator>();
  container.SetBootParameterGenerator(replacement);
  EXPECT_EQ(container.GetBootParameter<TestPageParameter>(fallback), fallback);
}

// The two defaults differ in kind: the main scene address is an empty string, while the additional
// list is a null pointer that must be checked before use.
TEST(PageParameterBaseTest, NamesNoScenesByDefault) {
  const PageParameterBase parameter;
  EXPECT_TRUE(parameter.MainSceneAddress().empty());
  EXPECT_EQ(parameter.AddSceneAddressList(), nullptr);
}

// --- the page map ----------------------------------------------------------------------------------

using PageSettingsTest = PageFixture;

TEST_F(PageSettingsTest, TheTreeRegistersItsEnabledPagesWithTheCategoryOfTheirNode) {
  std::vector<std::string> names;
  // The map is keyed by the hash of the page name, so key and page must agree for lookups by name
  // to work.
  for (const auto& [hash, page] : changer->AllPage()) {
    EXPECT_EQ(hash, Kiv::H(page->PageName()));
    names.push_back(page->PageName());
  }
  // Sorted so that the comparison does not depend on the iteration order of the map.
  std::sort(names.begin(), names.end());
  // Disabled, development and unset entries are skipped.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Page("A")->Category, "Main");
  EXPECT_EQ(Page("B")->Category, "Main");
  EXPECT_EQ(Page("C")->Category, "Shop");

  const auto a = Page("A");
  // Stops the test here on a wrong count, before the lookups below. Events are keyed by the hash
  // of their name, and the target page is stored as a hash too: "next" leads to the hash of "B".
  ASSERT_EQ(a->EventDataMap.size(), 5u);
  EXPECT_EQ(a->EventDataMap.at(Kiv::H("next")).NextPageNameHash, Kiv::H("B"));
  EXPECT_TRUE(a->EventDataMap.at(Kiv::H("open_shop")).pageEventData.isOverlay);
  EXPECT_EQ(a->EventDataMap.at(Kiv::H("over")).pageEventData.transitionType, PageTransitionType::OverWrite);
  EXPECT_EQ(a->EventDataMap.at(Kiv::H("back")).pageEventData.fadeName, "Color#Black");
  EXPECT_EQ(a->EventDataMap.at(Kiv::H("open_shop")).pageEventData.eventNameUp(), "OpenShop");
  EXPECT_EQ(a->PageSettings->pageLocalizeTable, plat::TableReference::ByName("APage"));
  // A page that was never opened has no load handles and no cancellation source, but its lifetime
  // handle already exists and is bound to its own name.
  EXPECT_FALSE(a->LoadUIHandle.IsValid());
  EXPECT_FALSE(a->LoadTaskHandle.IsValid());
  EXPECT_EQ(a->CancellationTokenSource, nullptr);
  EXPECT_TRUE(a->PageLifeTimeHandle->IsMatchLifeTime(PageEnd("A")));
  EXPECT_FALSE(a->PageLifeTimeHandle->IsMatchLifeTime(PageEnd("B")));

  const auto b = Page("B");
  EXPECT_TRUE(b->PageSettings->isCacheTemplate);
  EXPECT_TRUE(b->PageSettings->isChangeCameraBgColor);
  EXPECT_EQ(b->PageSettings->cameraBgColor, plat::Color(0.25f, 0.5f, 0.75f, 1.0f));
  // The additional settings are a pointer, so they are checked before the scene list is read
  // through them.
  ASSERT_NE(Page("C")->PageSettings->pageAddSettings, nullptr);
  EXPECT_EQ(Page("C")->PageSettings->pageAddSettings->addSceneList.size(), 2u);
  EXPECT_TRUE(Page("C")->PageSettings->pageAddSettings->addSceneList[1].isActive);

  EXPECT_EQ(changer->MainUILayerNameHash(), Kiv::H("Page"));
  EXPECT_EQ(changer->MainUIBackLayerNameHash(), Kiv::H("PageBack"));
  EXPECT_EQ(changer->DebugUILayerNameHash(), Kiv::H("Debug"));
}

// Both overloads must agree, and the text form is case-sensitive. Page B shows the negative answer
// for each.
TEST_F(PageSettingsTest, TagsAreFoundByTextAndByHash) {
  EXPECT_TRUE(Page("A")->ContainTag("WalletUITag"));
  EXPECT_TRUE(Page("A")->ContainTag(Kiv::H("WalletUITag")));
  EXPECT_FALSE(Page("A")->ContainTag("walletuitag"));
  EXPECT_FALSE(Page("B")->ContainTag(Kiv::H("WalletUITag")));
  EXPECT_FALSE(Page("B")->ContainTag("WalletUITag"));
}

// Before the first page the name is an empty string and the other accessors return null, so
// callers must test them before use.
TEST_F(PageSettingsTest, BeforeAnyPageThereIsNoCurrentPage) {
  EXPECT_EQ(changer->CurrentPageName(), "");
  EXPECT_EQ(changer->CurrentPageData(), nullptr);
  EXPECT_EQ(changer->PrevPageData(), nullptr);
  EXPECT_EQ(changer->CurrentPageParameter(), nullptr);
  EXPECT_EQ(changer->CurrentPageMainUI(), nullptr);
  EXPECT_EQ(changer->CurrentPageViewController(), nullptr);
  EXPECT_TRUE(changer->PageHistoryStack().empty());
  EXPECT_FALSE(changer->IsPageChanging());
}

TEST_F(PageSettingsTest, StartUpHandsPageDeletionToThePageChangerAndCountsServerUpdates) {
  EXPECT_TRUE(taskContainer->IsDisableLifeTimeDelete());
  EXPECT_TRUE(provider->IsDisableLifeTimeDelete);
  EXPECT_TRUE(changer->EventHandle().IsValid());
  KivEvent::Publish(KivFrameworkEvent::PostServerDataUpdate, KivFrameworkEvent::EventAtt);
  // Sits between two server updates to show that other framework events are not counted: three
  // events are published and the count is 2.
  KivEvent::Publish(KivFrameworkEvent::PostPageLoad, KivFrameworkEvent::EventAtt);
  KivEvent::Publish(KivFrameworkEvent::PostServerDataUpdate, KivFrameworkEvent::EventAtt);
  EXPECT_EQ(changer->ServerUpdateCount(), 2);
}

TEST_F(PageSettingsTest, DisposeWithoutPagesLeavesTheSubscriptionAndWithAPageCancelsIt) {
  // With no page open, Dispose changes nothing: the changer is not marked disposed and stays
  // subscribed. The same call takes full effect once a page has been pushed.
  changer->Dispose();
  EXPECT_FALSE(changer->IsDisposed());
  EXPECT_TRUE(changer->EventHandle().IsValid());

  PushPage("B");
  // Fetched before Dispose, so that the token the page was running with can be examined
  // afterwards.
  const auto token = Page("B")->PageToken();
  changer->Dispose();
  EXPECT_TRUE(token.IsCancellationRequested());
  EXPECT_TRUE(changer->IsDisposed());
  EXPECT_FALSE(changer->EventHandle().IsValid());
}

class UnstartedPageSettingsTest : public PageFixture {
 protected:
  // The flag is set in the constructor because googletest runs that before SetUp. The tests can
  // then replace the root asset or add assets before the page map is loaded.
  UnstartedPageSettingsTest() { startChanger = false; }

  /// Runs InitializeServiceAsync and returns its failure (null when it succeeded).
  std::exception_ptr Initialize() {
    auto init = changer->InitializeServiceAsync({});
    try {
      Run(init);
    } catch (...) {
      // Keeps the exception alive beyond the catch block, so a test can compare the result with
      // null instead of catching it itself.
      return std::current_exception();
    }
    return nullptr;
  }
};

// The first page in tree order wins, whatever finishes loading first. The path Root, Deep, Deeper,
// First is walked before Near, so the template is "first". The category is that of the innermost
// node, "Deeper", not "Deep" or "Top". The duplicate costs one warning and no error code.
TEST_F(UnstartedPageSettingsTest, DuplicatePageNamesResolveInTreeOrderAndAreLogged) {
  // The page listed first sits two levels deeper, so it finishes loading last.
  Put("Dup/Root.asset", nlohmann::json{{"$type", "PageTransitionSettings"},
                                       {"category", "Top"},
                                       {"pageTransitionDataList",
                                        {{{"pageSettings", "Dup/Deep.asset"}}, {{"pageSettings", "Dup/Near.asset"}}}}});
  Put("Dup/Deep.asset", nlohmann::json{{"$type", "PageTransitionSettings"},
                                       {"category", "Deep"},
                                       {"pageTransitionDataList", {{{"pageSettings", "Dup/Deeper.asset"}}}}});
  Put("Dup/Deeper.asset", nlohmann::json{{"$type", "PageTransitionSettings"},
                                         {"category", "Deeper"},
                                         {"pageTransitionDataList", {{{"pageSettings", "Dup/First.asset"}}}}});
  Put("Dup/First.asset", nlohmann::json{{"$type", "PageSettings"}, {"pageName", "Dup"}, {"templateName", "first"}});
  Put("Dup/Near.asset", nlohmann::json{{"$type", "PageSettings"}, {"pageName", "Dup"}, {"templateName", "second"}});
  changer->pageSettings = plat::AssetReference("Dup/Root.asset");
  // Created before the load so that it captures the warning raised during it.
  plat::MemoryLogSink log;

  ASSERT_EQ(Initialize(), nullptr);
  ASSERT_EQ(changer->AllPage().size(), 1u);
  EXPECT_EQ(Page("Dup")->PageSettings->templateName, "first");
  EXPECT_EQ(Page("Dup")->Category, "Deeper");
  const auto warnings = log.OfType(plat::LogType::Warning);
  // Must hold before the first entry is read.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].condition.find("\"Dup\""), std::string::npos);
  EXPECT_TRUE(errorCodes.empty());
}

// The root asset is a page itself, so no transition node supplies a category and the page falls
// back to "Root".
TEST_F(UnstartedPageSettingsTest, ARootThatIsAPageGetsTheRootCategory) {
  changer->pageSettings = plat::AssetReference("Page/B.asset");
  ASSERT_EQ(Initialize(), nullptr);
  ASSERT_EQ(changer->AllPage().size(), 1u);
  EXPECT_EQ(Page("B")->Category, "Root");
}

// An unset root is a valid, empty configuration: the start succeeds and reports no error code.
TEST_F(UnstartedPageSettingsTest, AnUnsetRootLeavesThePageMapEmpty) {
  changer->pageSettings = plat::AssetReference();
  ASSERT_EQ(Initialize(), nullptr);
  EXPECT_TRUE(changer->AllPage().empty());
  EXPECT_TRUE(errorCodes.empty());
}

// One bad child is enough to fail the whole start, although page A beside it is valid. The test
// asks for some failure and leaves its type open.
TEST_F(UnstartedPageSettingsTest, BrokenSettingsFailTheStart) {
  struct Case {
    const char* what;
    nlohmann::json child;
  };
  const std::vector<Case> cases = {
      {"a missing child asset", nlohmann::json{{"pageSettings", "Broken/Missing.asset"}}},
      {"two events of one name", nlohmann::json{{"pageSettings", "Broken/TwoEvents.asset"}}},
  };
  Put("Broken/TwoEvents.asset", nlohmann::json{{"$type", "PageSettings"},
                                               {"pageName", "Twice"},
                                               {"eventList", {{{"eventName", "next"}, {"pageName", "A"}},
                                                              {{"eventName", "next"}, {"pageName", "B"}}}}});
  for (const Case& c : cases) {
    // The first letter of the description picks the address: "a missing child asset" gives
    // Broken/RootMissing.asset and "two events of one name" gives Broken/RootTwice.asset. A new
    // case needs an address of its own as well.
    const std::string address = std::string("Broken/") + (c.what[0] == 'a' ? "RootMissing" : "RootTwice") + ".asset";
    Put(address, nlohmann::json{{"$type", "PageTransitionSettings"},
                                {"pageTransitionDataList", {{{"pageSettings", "Page/A.asset"}}, c.child}}});
    changer->pageSettings = plat::AssetReference(address);
    EXPECT_NE(Initialize(), nullptr) << c.what;
  }
}

// Each missing collaborator has its own code. When all three are missing the result is the single
// code F0004, so the task container is checked first and the start ends at the first failure.
TEST_F(UnstartedPageSettingsTest, AMissingCollaboratorEndsTheStartWithItsCode) {
  struct Case {
    bool task, ui, layer;
    const char* code;
  };
  const std::vector<Case> cases = {
      {false, true, true, "F0004"},
      {true, false, true, "F0005"},
      {true, true, false, "F0009"},
      {false, false, false, "F0004"},
  };
  for (const Case& c : cases) {
    // The codes collect in a shared list, so each case must start from an empty one for the exact
    // comparison below.
    errorCodes.clear();
    // A fresh changer per case, so that no collaborator carries over from the one before.
    auto other = plat::GameObject::Create("OtherChanger")->AddComponent<PageChanger>();
    other->Construct(c.task ? taskContainer : nullptr, c.ui ? provider : nullptr, c.layer ? layer : nullptr);
    auto start = other->OnAllServiceInitializedAsync({});
    EXPECT_THROW(Run(start), KivException) << c.code;
    EXPECT_EQ(errorCodes, (std::vector<std::string>{c.code}));
  }
}

// --- fade names and the page cache ---------------------------------------------------------------

TEST(PageChangerFadeNameTest, SplitsAtHashesKeepingEmptyParts) {
  // An empty name yields the default "Color", but the default does not fill gaps: "#x" keeps its
  // empty first part. Adjacent hashes keep the position of later parts, so "Wipe##0.5" still has
  // "0.5" as its third.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"", {"Color"}},
      {"Color", {"Color"}},
      {"Color#Black", {"Color", "Black"}},
      {"Wipe##0.5", {"Wipe", "", "0.5"}},
      {"#x", {"", "x"}},
  };
  for (const auto& [name, parts] : cases) EXPECT_EQ(PageChanger::SplitFadeName(name), parts) << name;
}

// The repository is static and shared by the whole process, so the test clears it at both ends. An
// empty cache counts as enabled although IsExist is false; the two answer different questions.
TEST(PageCacheDataRepositoryTest, IsUsableOnlyWhileEveryEntryHasSettings) {
  PageCacheDataRepository::Clear();
  EXPECT_TRUE(PageCacheDataRepository::CheckCacheEnable());
  EXPECT_FALSE(PageCacheDataRepository::IsExist());
  auto settings = std::make_shared<PageSettings>();
  settings->pageName = "Home";
  PageCacheDataRepository::Add("Main", settings);
  EXPECT_TRUE(PageCacheDataRepository::CheckCacheEnable());
  // The entry without settings is still stored, giving a list of two, and that alone makes the
  // cache unusable.
  PageCacheDataRepository::Add("Shop", nullptr);
  EXPECT_FALSE(PageCacheDataRepository::CheckCacheEnable());
  ASSERT_EQ(PageCacheDataRepository::GetPageDataList().size(), 2u);
  const auto saved = nlohmann::json::parse(PageCacheDataRepository::Save());
  // Entries are saved in the order they were added, and saving works even while one of them lacks
  // settings.
  EXPECT_EQ(saved["CacheList"][0]["PageName"], "Home");
  PageCacheDataRepository::Clear();
}

}  // namespace
}  // namespace kiv::test
