/*
 * Checks how texts are looked up by table, key and locale, and how their tables are loaded and
 * released. Tests write JSON tables into a temporary folder, build a system over an asset store on
 * that folder, and then either look a text up directly, which loads the table at once, or preload
 * it over later frames. A lookup tries the locale, then its fallbacks, and finally yields a
 * formatted missing-entry text. Reference counts on the store's assets show when the system holds
 * or gives back a table.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/localization/LocalizationSystem.h"
#include "tests/platform/assets/AssetTestSupport.h"

namespace plat::testing {
namespace {

const TableReference kCommon = TableReference::ByName("CommonString");
const TableReference kHome = TableReference::ByName("HomeString");

// The gaps are deliberate: one entry exists only in English, one only in simplified Chinese, and
// one has an empty Japanese text. The line breaks are JSON escapes, since the raw string passes
// the backslashes on to the parser.
const nlohmann::json kCommonTable = nlohmann::json::parse(R"({
  "name": "CommonString",
  "entries": {
    "OK":      {"en-US": "OK", "ja": "はい", "zh-CN": "确定", "zh-Hant": "確定"},
    "Lines":   {"en-US": "one\r\ntwo\nthree", "ja": ""},
    "English": {"en-US": "only English"},
    "Chinese": {"zh-CN": "简体"}
  }
})");

class LocalizationSystemTest : public ::testing::Test {
 protected:
  void Put(const std::string& address, const std::string& content) { WriteFile(folder.path() / address, content); }
  // Tables go where the default address format looks for them. The file name comes from the
  // argument, not from the name field inside the table, so the two may differ.
  void PutTable(const std::string& name, const nlohmann::json& table) { Put("Localization/" + name + ".json", table.dump()); }

  // Replaces any earlier system, so references obtained from that one, including its locales, must
  // no longer be used. Tables are loaded on demand and can be written before or after this call.
  LocalizationSystem& System(LocalizationSettings settings = {}) {
    system.emplace(store, std::move(settings));
    return *system;
  }
  // Needs a system built by System(). A mistyped code throws here, which is easier to trace than a
  // null pointer in the middle of an assertion.
  const Locale& L(const char* code) {
    const Locale* locale = system->GetLocale(code);
    if (!locale) throw std::logic_error(std::string("no locale ") + code);
    return *locale;
  }
  template <class T>
  T Run(Task<T>& task) {
    // Preloads finish in later frames, so the engine has to keep running until the task is
    // complete.
    return engine.RunUntilComplete(task);
  }

  Engine engine;
  TemporaryFolder folder;
  // The store is declared before the system and so outlives it, which lets the system give its
  // table references back on destruction.
  AssetStore store{AssetStoreSettings{folder.path(), folder.path() / "cache", nullptr}};
  std::optional<LocalizationSystem> system;
};

TEST_F(LocalizationSystemTest, OffersTheFourLocalesAndFindsThemByExactCode) {
  auto& l10n = System();
  std::vector<std::string> codes;
  for (const auto& locale : l10n.GetAvailableLocales()) codes.push_back(locale.code);
  EXPECT_EQ(codes, (std::vector<std::string>{"en-US", "ja", "zh-CN", "zh-Hant"}));
  EXPECT_EQ(l10n.GetSelectedLocale().code, "en-US");
  EXPECT_EQ(l10n.GetSelectedLocale().name, "English (United States)");
  const struct {
    const char* code;
    // A code must match exactly, in letter case too, and a language alone such as "en" does not
    // find "en-US".
    bool found;
  } cases[] = {{"ja", true}, {"zh-Hant", true}, {"JA", false}, {"zh-hant", false}, {"en", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const Locale* locale = l10n.GetLocale(c.code);
    EXPECT_EQ(locale != nullptr, c.found);
    if (locale) {
      EXPECT_EQ(locale->code, c.code);
    }
  }
}

TEST_F(LocalizationSystemTest, ChangingTheSelectedLocaleChangesTheNextLookupAndTellsListenersOnce) {
  PutTable("CommonString", kCommonTable);
  auto& l10n = System();
  MemoryLogSink log;
  std::vector<std::string> told;
  // The throwing listener is added first, so the second one hearing anything proves that the
  // notification carries on after an exception.
  l10n.AddSelectedLocaleChangedListener([](const Locale&) { throw std::runtime_error("listener broke"); });
  const int id = l10n.AddSelectedLocaleChangedListener([&](const Locale& l) { told.push_back(l.code); });
  EXPECT_EQ(l10n.GetLocalizedString(kCommon, "OK"), "OK");
  l10n.SetSelectedLocale(L("ja"));
  EXPECT_EQ(l10n.GetLocalizedString(kCommon, "OK"), "はい");
  l10n.SetSelectedLocale(L("ja"));
  l10n.SetSelectedLocale(L("zh-Hant"));
  EXPECT_EQ(l10n.GetLocalizedString(kCommon, "OK"), "確定");
  EXPECT_EQ(l10n.GetLocalizedString(kCommon, "OK", L("zh-CN")), "确定") << "an explicit locale wins";
  EXPECT_EQ(told, (std::vector<std::string>{"ja", "zh-Hant"})) << "selecting the selected locale tells nobody";
  // Two real changes have happened so far, to ja and to zh-Hant, and the broken listener threw
  // once for each.
  EXPECT_EQ(log.OfType(LogType::Exception).size(), 2u) << "a throwing listener is logged, the others still run";
  l10n.RemoveSelectedLocaleChangedListener(id);
  l10n.SetSelectedLocale(L("en-US"));
  EXPECT_EQ(told.size(), 2u);
  // A locale that is not offered is refused before anything changes, so the selection stays as it
  // was.
  EXPECT_THROW(l10n.SetSelectedLocale(Locale{"fr", "French"}), std::invalid_argument);
  EXPECT_EQ(l10n.GetSelectedLocale().code, "en-US");
}

TEST_F(LocalizationSystemTest, MissingTextsFallBackToOtherLocalesThenToTheMissingEntryText) {
  PutTable("CommonString", kCommonTable);
  LocalizationSettings settings;
  // Fallbacks are followed in chains, and zh-Hant and zh-CN name each other, so the search must
  // not run in circles. For "English" in zh-Hant it passes zh-CN, which lacks it too, and finds
  // the text in en-US.
  settings.fallbacks = {{"zh-Hant", {"zh-CN"}}, {"zh-CN", {"en-US", "zh-Hant"}}, {"ja", {"en-US"}}};
  auto& l10n = System(settings);
  const struct {
    const char* locale;
    const TableReference* table;
    const char* key;
    const char* expected;
  } cases[] = {
      {"ja", &kCommon, "English", "only English"},
      {"zh-Hant", &kCommon, "Chinese", "简体"},
      {"zh-Hant", &kCommon, "English", "only English"},
      {"ja", &kCommon, "Lines", ""},
      {"en-US", &kCommon, "Chinese", "No text for \"Chinese\" in CommonString"},
      {"ja", &kCommon, "Nothing", "No text for \"Nothing\" in CommonString"},
      {"ja", &kHome, "OK", "No text for \"OK\" in HomeString"},
  };
  // The empty Japanese "Lines" counts as a text and stops the search. English has no fallback
  // here, so "Chinese" is missing for it. No HomeString file was written, and an absent table
  // yields the same text as an absent key.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.key);
    EXPECT_EQ(l10n.GetLocalizedString(*c.table, c.key, L(c.locale)), c.expected);
  }
  EXPECT_EQ(l10n.GetLocalizedString(kCommon, "Lines"), "one\r\ntwo\nthree") << "texts are kept as they are";
}

TEST_F(LocalizationSystemTest, MissingEntryTextAndTableAddressesFollowTheSettings) {
  Put("Tables/ja/CommonString.table", kCommonTable.dump());
  LocalizationSettings settings;
  settings.selectedLocale = "ja";
  settings.tableAddressFormat = "Tables/ja/{name}.table";
  // Without fallbacks the "English" entry is missing for Japanese, although the table holds it in
  // en-US.
  settings.fallbacks.clear();
  // A placeholder may occur more than once, and each occurrence is filled in.
  settings.missingEntryFormat = "[{table}:{key}:{key}]";
  auto& l10n = System(settings);
  EXPECT_EQ(l10n.GetLocalizedString(kCommon, "OK"), "はい");
  EXPECT_EQ(l10n.GetLocalizedString(kCommon, "English"), "[CommonString:English:English]");
  // Inserted values are not scanned again: the table is called {key}, and replacing in turn would
  // give [k:k:k].
  EXPECT_EQ(l10n.GetLocalizedString(TableReference::ByName("{key}"), "k"), "[{key}:k:k]")
      << "names are not read as placeholders";
}

TEST_F(LocalizationSystemTest, PreloadLoadsInLaterFramesAndReportsTablesThatFailed) {
  PutTable("CommonString", kCommonTable);
  // This table has no name field, and is still known by the name it was requested with.
  PutTable("HomeString", nlohmann::json{{"entries", {{"Title", {{"en-US", "Home"}}}}}});
  // An entry must be an object of texts by locale, so a bare string makes the whole table fail to
  // load.
  PutTable("Broken", nlohmann::json{{"entries", {{"Title", "not an object"}}}});
  auto& l10n = System();
  // The empty reference in the list is passed over and does not count as a failure.
  auto all = l10n.PreloadTablesAsync({kCommon, kHome, TableReference()});
  // No frame has run since the call, so nothing is loaded yet.
  EXPECT_FALSE(l10n.IsTableLoaded(kCommon));
  EXPECT_TRUE(Run(all));
  EXPECT_TRUE(l10n.IsTableLoaded(kCommon));
  EXPECT_TRUE(l10n.IsTableLoaded(kHome));

  const TableReference broken = TableReference::ByName("Broken");
  // One failure is enough for a false result, even though CommonString is already loaded. The
  // lookup in the failed table below gives the missing-entry text and does not throw.
  auto some = l10n.PreloadTablesAsync({broken, TableReference::ByName("Absent"), kCommon});
  EXPECT_FALSE(Run(some)) << "a failed preload is reported by the result, not thrown";
  EXPECT_FALSE(l10n.IsTableLoaded(broken));
  EXPECT_EQ(l10n.GetLocalizedString(broken, "Title"), "No text for \"Title\" in Broken");
}

TEST_F(LocalizationSystemTest, ReleasedTableIsLoadedAgainByTheNextLookup) {
  PutTable("HomeString", nlohmann::json{{"entries", {{"Title", {{"en-US", "Home"}}}}}});
  auto& l10n = System();
  auto preload = l10n.PreloadTablesAsync({kHome});
  ASSERT_TRUE(Run(preload));
  // A second handle to the same asset shares its operation, which makes the system's own reference
  // visible: 2 while it holds the table, 1 after the release.
  auto own = store.LoadAsset<StringTable>("Localization/HomeString.json");
  EXPECT_EQ(own.Operation()->ReferenceCount(), 2) << "the system holds one reference";
  l10n.ReleaseTable(kHome);
  EXPECT_FALSE(l10n.IsTableLoaded(kHome));
  EXPECT_EQ(own.Operation()->ReferenceCount(), 1);
  l10n.ReleaseTable(kHome);  // nothing left to release
  // Drops the last reference before the file is rewritten, so that the next load reads the new
  // text and does not share the old table.
  own.Release();

  PutTable("HomeString", nlohmann::json{{"entries", {{"Title", {{"en-US", "Home 2"}}}}}});
  EXPECT_EQ(l10n.GetLocalizedString(kHome, "Title"), "Home 2") << "the lookup loaded the table at once";
  EXPECT_TRUE(l10n.IsTableLoaded(kHome));
  // This handle is taken before the system is destroyed, so that the count can still be read
  // afterwards.
  auto again = store.LoadAsset<StringTable>("Localization/HomeString.json");
  system.reset();
  EXPECT_EQ(again.Operation()->ReferenceCount(), 1) << "the system gives its tables back when it goes";
}

TEST_F(LocalizationSystemTest, TablesReferencedByAssetIdAreKnownByTheirOwnName) {
  // The catalog leads from the asset id to the address. The file is called Wallet but the table
  // calls itself WalletString, so the lookup by name below can only succeed through the table that
  // is already loaded.
  Put("catalog.json", nlohmann::json{{"entries", {{{"address", "Localization/Wallet.json"},
                                                    {"guid", "a1b2c3d4e5f60718293a4b5c6d7e8f90"}}}}}
                          .dump());
  PutTable("Wallet", nlohmann::json{{"name", "WalletString"}, {"entries", {{"Send", {{"en-US", "Send"}}}}}});
  auto& l10n = System();
  const auto byId = TableReference::ByGuid("a1b2c3d4e5f60718293a4b5c6d7e8f90");
  auto preload = l10n.PreloadTablesAsync({byId});
  ASSERT_TRUE(Run(preload));
  EXPECT_TRUE(l10n.IsTableLoaded(byId));
  EXPECT_TRUE(l10n.IsTableLoaded(TableReference::ByName("WalletString")));
  EXPECT_EQ(l10n.GetLocalizedString(TableReference::ByName("WalletString"), "Send"), "Send");
  // Both references stand for one loaded table, so releasing it by id also removes it under its
  // name.
  l10n.ReleaseTable(byId);
  EXPECT_FALSE(l10n.IsTableLoaded(TableReference::ByName("WalletString")));
}

TEST_F(LocalizationSystemTest, CancelledPreloadKeepsNothingAndGivesItsLoadsBack) {
  PutTable("CommonString", kCommonTable);
  auto& l10n = System();
  CancellationTokenSource cts;
  auto preload = l10n.PreloadTablesAsync({kCommon}, cts.Token());
  // Cancels before any frame has run, while the load is still under way.
  cts.Cancel();
  // Waits for completion without asking for a result, so the cancelled state can be read from the
  // task itself.
  engine.RunUntil([&] { return preload.IsCompleted(); }, 10);
  EXPECT_TRUE(preload.IsCanceled());
  EXPECT_FALSE(l10n.IsTableLoaded(kCommon));
  auto own = store.LoadAsset<StringTable>("Localization/CommonString.json");
  // The one reference is the handle taken just above.
  EXPECT_EQ(own.Operation()->ReferenceCount(), 1) << "the cancelled preload holds no reference";
}

TEST_F(LocalizationSystemTest, SettingsMustSelectAnOfferedLocale) {
  LocalizationSettings unknown;
  unknown.selectedLocale = "fr";
  EXPECT_THROW(System(unknown), std::invalid_argument);
  LocalizationSettings none;
  // With no locales offered, even the default selection matches nothing, so the constructor
  // refuses these settings as well.
  none.locales.clear();
  EXPECT_THROW(System(none), std::invalid_argument);
}

TEST(TableReferenceTest, ReadsNamesAndAssetIdsFromJson) {
  // A bare string is a name, while an object carries a name or a guid. Both null and an empty
  // object give an empty reference and are not errors.
  const struct {
    const char* json;
    const char* name;
    const char* guid;
  } cases[] = {
      {R"("HomeString")", "HomeString", ""},
      {R"({"name": "HomeString"})", "HomeString", ""},
      {R"({"guid": "a1b2"})", "", "a1b2"},
      {"null", "", ""},
      {"{}", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto reference = nlohmann::json::parse(c.json).get<TableReference>();
    EXPECT_EQ(reference.TableName(), c.name);
    EXPECT_EQ(reference.TableGuid(), c.guid);
    EXPECT_EQ(reference.IsEmpty(), std::string(c.name).empty() && std::string(c.guid).empty());
  }
  // A number is neither of these forms and is rejected with the JSON library's own exception type.
  EXPECT_THROW((void)nlohmann::json(3).get<TableReference>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace plat::testing
