// The UI facade's core: the provider slots (unset, bound, destroyed, disposed), the
// "Confirming" display against the landed loading provider, the season text, the whale
// ids, the UTC date texts against `date -u` in two time zones, and the app-review record
// on the real save layer (files read back with `openssl enc -d`).

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/facade/KivUI.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/loading/UILoadingBase.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/assets/ComponentRegistry.h"
#include "tests/framework/ui/UIProviderTestSupport.h"
#include "tests/game/protocol/save/SaveTestSupport.h"
#include "tests/platform/crypto/CryptoTestSupport.h"

namespace nerolu {
namespace {

// Key made from the name "Loading", so it has to match that entry's name in the settings JSON that
// SetUp writes, or the lookups by this key find no overlay.
constexpr std::int64_t kCoreLoading = kiv::Kiv::H("Loading");

// Switches the process's time zone for one scope and puts the old one back at the end. TZ belongs
// to the whole process, so two of these have to end in the reverse order of their start, which
// plain local variables give.
class CoreTimeZone {
 public:
  explicit CoreTimeZone(const char* zone) {
    // The value is copied into a string before setenv runs, since the pointer from getenv may not
    // survive a change to the environment.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~CoreTimeZone() {
    // An unset TZ and an empty one mean different zones to the C library, so the optional
    // remembers which it was and an unset variable is removed again. The tzset that follows makes
    // the library read the restored value.
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  // A copy would restore the zone a second time, possibly in the middle of another scope.
  CoreTimeZone(const CoreTimeZone&) = delete;
  CoreTimeZone& operator=(const CoreTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

/// The landed loading provider with "Loading" and "Confirming", and a facade over it.
class CoreLoadingFixture : public kiv::test::ProviderFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    // The registered name has to equal the "$type" in the prefab below. It is registered before
    // the provider starts and taken out again in TearDown, so it doesn't leak into other tests.
    plat::ComponentRegistry::Register<kiv::UILoading>("UILoading", [](kiv::UILoading& ui, const nlohmann::json& j) {
      kiv::UILoadingBase::ReadTemplateFields(ui, j);
    });
    const nlohmann::json display = {{"name", "Display"}, {"rect", true}};
    Put("UI/Loading.prefab", nlohmann::json{{"name", "LoadingOverlay"},
                                            {"rect", true},
                                            {"components", {{{"$type", "UILoading"}, {"loadingDisplayObject", "Display"}}}},
                                            {"children", {display}}});
    // Both entries use the same prefab, so the two overlays differ by their key alone and a test
    // can tell which of them is open.
    Put("Settings/Loading.json",
        nlohmann::json{{"loadingSettingsDataList",
                        {{{"name", "Loading"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}},
                         {{"name", "Confirming"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}}}}});
    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<kiv::UILayer>();
    layer->uiLayerList().push_back(
        {plat::GameObject::CreateUI("Overlay", layerObject.get())->GetComponent<plat::RectTransform>()});
    // Order matters here: the layer is running and the provider has its settings, layer name and
    // layer before the provider itself is started.
    StartServices(layer);
    loading = plat::GameObject::Create("UILoadingProvider")->AddComponent<kiv::UILoadingProvider>();
    loading->SettingsList().emplace_back("Settings/Loading.json");
    loading->SetUILayerName("Overlay");
    loading->SetUILayer(layer);
    StartServices(loading);
    kivUI = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.loadingProvider = loading});
  }
  void TearDown() override {
    // The facade was built last and goes first. Without these resets both objects would live until
    // the fixture is destroyed, which is after the base's TearDown.
    facade.reset();
    kivUI.reset();
    plat::ComponentRegistry::Unregister("UILoading");
    ProviderFixture::TearDown();
  }
  [[nodiscard]] bool Shown(std::int64_t key) const { return loading->Get(key)->IsOpen(); }
  // Looks at the "Display" child's own active flag, apart from whether the overlay is open: an
  // overlay can be open with its display hidden. The key has to be one from the settings, as the
  // result of Get is used unchecked.
  [[nodiscard]] bool DisplayShown(std::int64_t key) const {
    return loading->Get(key)->gameObject().transform().Find("Display")->gameObject().activeSelf();
  }

  std::shared_ptr<kiv::UILayer> layer;
  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::unique_ptr<kiv::KivUI> kivUI;
  std::unique_ptr<UIUtil> facade;
};

TEST_F(CoreLoadingFixture, ProvidersAreMissingWhenUnsetDisposedOrDestroyed) {
  EXPECT_EQ(UIUtil::LoadingProvider(), nullptr);
  facade = std::make_unique<UIUtil>(nullptr, nullptr, nullptr, loading);
  EXPECT_EQ(UIUtil::LoadingProvider(), loading);
  EXPECT_EQ(UIUtil::DialogProvider(), nullptr);
  // Disposes the facade while the object still exists, so the slot has to be emptied by Dispose
  // itself and not just by the destructor.
  facade->Dispose();
  EXPECT_EQ(UIUtil::LoadingProvider(), nullptr);
  UIUtil::OpenConfirmingLoading();  // nothing without a provider
  EXPECT_EQ(loading->OpenCounter(), 0);

  // A later instance binds anew; an earlier one ending late leaves it bound.
  auto earlier = std::make_unique<UIUtil>(nullptr, nullptr, nullptr, loading);
  // make_unique builds the new instance before the assignment destroys the disposed one, so two
  // older instances end after the new one has bound: the disposed one here and `earlier` on the
  // next line. Neither may clear the slot.
  facade = std::make_unique<UIUtil>(nullptr, nullptr, nullptr, loading);
  earlier.reset();
  EXPECT_EQ(UIUtil::LoadingProvider(), loading);

  // The fixture's shared pointer keeps the provider's memory alive past this, so a null result
  // below shows that the facade checks for a destroyed object and not merely for an expired
  // pointer.
  plat::Object::Destroy(&loading->gameObject());
  engine.StepFrames(1);
  EXPECT_EQ(UIUtil::LoadingProvider(), nullptr);
  // Nothing is expected of these two calls except that they return quietly with a destroyed
  // provider bound.
  UIUtil::SetLoadingDisplayEnable(false);
  UIUtil::CloseConfirmingLoading(true);
}

// Three normal opens bring the counter to 3. Opening "Confirming" closes the normal overlay
// without three matching closes and leaves the counter at 1, not 4, so a single close brings it to
// 0.
TEST_F(CoreLoadingFixture, ConfirmingClosesTheNormalOverlayAtOnceAndTakesTheCounter) {
  facade = std::make_unique<UIUtil>(nullptr, nullptr, nullptr, loading);
  for (int i = 0; i < 3; ++i) kiv::KivUI::OpenLoading();
  ASSERT_TRUE(Shown(kCoreLoading));
  EXPECT_EQ(loading->OpenCounter(), 3);

  UIUtil::OpenConfirmingLoading();
  EXPECT_FALSE(Shown(kCoreLoading));
  EXPECT_TRUE(Shown(UIUtil::ConfirmingLoadingKey));
  EXPECT_EQ(loading->OpenCounter(), 1);
  UIUtil::CloseConfirmingLoading(false);
  EXPECT_FALSE(Shown(UIUtil::ConfirmingLoadingKey));
  EXPECT_EQ(loading->OpenCounter(), 0);

  // The display flag reaches the next first open; the forced form shows it at once.
  UIUtil::SetLoadingDisplayEnable(false);
  // The counter is back at 0, so this counts as a first open and picks up the flag set just
  // before: the overlay opens with its display hidden.
  UIUtil::OpenConfirmingLoading();
  EXPECT_TRUE(Shown(UIUtil::ConfirmingLoadingKey));
  EXPECT_FALSE(DisplayShown(UIUtil::ConfirmingLoadingKey));
  UIUtil::SetLoadingDisplayEnableForce(true);
  EXPECT_TRUE(DisplayShown(UIUtil::ConfirmingLoadingKey));
  EXPECT_FALSE(loading->IsDisplayEnable());  // the stored flag stays
  UIUtil::CloseConfirmingLoading(true);
  EXPECT_FALSE(Shown(UIUtil::ConfirmingLoadingKey));
}

// The text is split at spaces, a piece made wholly of the digits 0-9 gets the size tag in front,
// and the pieces are joined without the spaces. "Season 3 of 2024" gives Season, 3, of, 2024, of
// which the second and fourth are tagged. Empty pieces, as in "a  b" or " 7 ", add nothing, and
// "3a" stays plain because of its letter.
TEST(UIUtilCoreText, SeasonTextTagsEveryPieceOfAsciiDigits) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"2024", "<size=68>2024"},
      {"Season 3 of 2024", "Season<size=68>3of<size=68>2024"},
      {"a  b", "ab"},
      {"3a 12", "3a<size=68>12"},
      {"12\n", "12\n"},                          // a trailing line break is no digit
      {"\xD9\xA3", "\xD9\xA3"},                  // ARABIC-INDIC DIGIT THREE is not 0-9
      {" 7 ", "<size=68>7"},
  };
  for (const auto& c : cases) EXPECT_EQ(UIUtil::SetSeasonText(c.text), c.expected) << c.text;
}

// Ids are compared as whole strings without trimming, so a leading space is enough to miss. Num
// doubles as the answer for an absent, empty or unknown id.
TEST(UIUtilCoreText, WhaleTypesByExactId) {
  EXPECT_EQ(UIUtil::GetWhaleType("1416089823333989123"), WhaleType::BlueWhale);
  EXPECT_EQ(UIUtil::GetWhaleType("7760128887569784472"), WhaleType::SpermWhale);
  EXPECT_EQ(UIUtil::GetWhaleType(std::string("9972559094216680376")), WhaleType::Beluga);
  EXPECT_EQ(UIUtil::GetWhaleType(std::nullopt), WhaleType::Num);
  EXPECT_EQ(UIUtil::GetWhaleType(""), WhaleType::Num);
  EXPECT_EQ(UIUtil::GetWhaleType(" 1416089823333989123"), WhaleType::Num);
  EXPECT_EQ(static_cast<int>(WhaleType::Num), 3);
}

/// `date` of a text read in zone `tz`, printed with `date -u` as "o" with seven digits.
std::string DateUtcOf(const std::string& text, const std::string& tz) {
  // The text is read in the zone, the instant printed in UTC.
  const auto r = plat::test::RunCommand("s=$(TZ=" + tz + " date -d " + plat::test::Quote(text) +
                                        " +%s.%N) && date -u -d @$s +%Y-%m-%dT%H:%M:%S.%N");
  EXPECT_EQ(r.status, 0) << r.output;
  std::string out = r.output.substr(0, r.output.find('\n'));
  // A tick is 100 ns, so seven digits hold it exactly: a fraction of .123456700 loses its last two
  // digits and becomes .1234567Z.
  return out.substr(0, out.size() - 2) + "Z";  // nine digits to seven
}

// Texts with Z or an offset name the same instant in all three zones; the two without one are read
// as local time. "2024-01-15T08:00:00" is 13:00 UTC in New York but 23:00 UTC of the day before in
// Tokyo. The July text falls into New York's summer time, four hours behind UTC instead of five.
TEST(UIUtilCoreDates, TextsConvertToUtcInEveryZoneAsDateDoes) {
  for (const char* zone : {"UTC", "Asia/Tokyo", "America/New_York"}) {
    CoreTimeZone tz(zone);
    for (const char* text : {"2024-05-01T12:34:56.1234567Z", "2024-05-01T12:34:56+09:00", "2024-01-15T08:00:00",
                             "2024-07-04 23:59:59.5", "2023-12-31T23:30:00-05:00"}) {
      const plat::DateTime utc = UIUtil::ConvertStringToUtcDateTime(text);
      EXPECT_EQ(utc.Kind(), plat::DateTimeKind::Utc) << zone << " " << text;
      EXPECT_EQ(UIUtil::ConvertUtcDateTimeToString(utc), DateUtcOf(text, zone)) << zone << " " << text;
    }
  }
}

TEST(UIUtilCoreDates, EmptyOrUnreadableTextsGiveTheMinimumAndTextsRoundTripToTheTick) {
  EXPECT_EQ(UIUtil::ConvertStringToUtcDateTime(""), plat::DateTime::MinValue());
  EXPECT_EQ(UIUtil::ConvertStringToUtcDateTime("no date"), plat::DateTime::MinValue());
  EXPECT_EQ(UIUtil::ConvertStringToUtcDateTime("2024-13-01T00:00:00Z"), plat::DateTime::MinValue());
  CoreTimeZone tz("Asia/Tokyo");
  // The value is 638500000123456789 ticks, whose fraction of a second is .3456789. All seven
  // digits are non-zero, so a text with fewer digits would fail the round trip.
  const plat::DateTime t(638'500'000'123'456'7LL * 100 + 89, plat::DateTimeKind::Utc);
  const std::string text = UIUtil::ConvertUtcDateTimeToString(t);
  EXPECT_EQ(text.back(), 'Z');
  EXPECT_EQ(UIUtil::ConvertStringToUtcDateTime(text).Ticks(), t.Ticks());
  // An unspecified value counts as local time: nine hours earlier in UTC.
  const plat::DateTime local(t.Ticks(), plat::DateTimeKind::Unspecified);
  EXPECT_EQ(UIUtil::ConvertStringToUtcDateTime(UIUtil::ConvertUtcDateTimeToString(local)).Ticks(),
            t.Ticks() - 9 * plat::TimeSpan::TicksPerHour);
}

// Adds nothing to the save fixture except a suite name of its own.
class CoreAppReviewFixture : public test::SaveDataFixture {};

TEST_F(CoreAppReviewFixture, LoadGivesTheDefaultThenSaveWritesTheSameInstance) {
  auto load = UIUtil::LoadAppReviewDataAsync({});
  const auto record = engine.RunUntilComplete(load);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->LastReviewDateStr.empty());
  EXPECT_FALSE(Exists("AppReviewDataSaveFileData"));

  // The record is changed in place and the save call takes no record, so the date reaches the file
  // only if the load handed out the very instance that is saved.
  record->LastReviewDateStr = UIUtil::ConvertUtcDateTimeToString(plat::DateTime(2024, 5, 1, 0, 0, 0, 0, plat::DateTimeKind::Utc));
  auto save = UIUtil::SaveAppReviewDataAsync({});
  engine.RunUntilComplete(save);
  const nlohmann::json stored = DecryptWithOpenssl("AppReviewDataSaveFileData");
  EXPECT_EQ(stored.at("LastReviewDateStr"), "2024-05-01T00:00:00.0000000Z");

  // Drops the record held in memory, so the next load has to get the date from the file.
  models.Clear<AppReviewData>();
  auto again = UIUtil::LoadAppReviewDataAsync({});
  EXPECT_EQ(engine.RunUntilComplete(again)->LastReviewDateStr, "2024-05-01T00:00:00.0000000Z");

  plat::CancellationTokenSource cancelled;
  cancelled.Cancel();
  // The call itself returns a task even with a cancelled token; the exception comes out when the
  // task is run.
  auto cancelledLoad = UIUtil::LoadAppReviewDataAsync(cancelled.Token());
  EXPECT_THROW(engine.RunUntilComplete(cancelledLoad), plat::OperationCanceledException);
}

}  // namespace
}  // namespace nerolu

namespace nerolu {
namespace {

class CoreSortFilterFixture : public test::SaveDataFixture {
 protected:
  // Takes the task by value, so a test can pass a loading call straight in and get its record back
  // in one expression.
  template <class T>
  std::shared_ptr<T> Load(plat::Task<std::shared_ptr<T>> task) {
    return engine.RunUntilComplete(task);
  }
};

TEST_F(CoreSortFilterFixture, SelectionsLoadTheStoresInstanceDefaultsAbsentMarketListsAndDeleteWithoutFiles) {
  // A first start: defaults everywhere, none kept.
  const auto home = Load(UIUtil::LoadHomeSortFilterTackleListDataAsync({}));
  EXPECT_EQ(home->SortDisplayOrder, "Collect");
  EXPECT_FLOAT_EQ(home->FilterDisplayMintTimesTop, 7.0f);
  EXPECT_FALSE(home->IsSaveFilter);
  EXPECT_EQ(Load(UIUtil::LoadHomeSortFilterLandListDataAsync({}))->SortDisplayOrder, "ItemID");
  EXPECT_EQ(Load(UIUtil::LoadTackleListSortFilterZavoListDataAsync({}))->SortDisplayOrder, "ZavoType");
  const auto market = Load(UIUtil::LoadSortFilterMarketTackleListDataAsync({}));
  EXPECT_FALSE(market->FilterDisplayLureList.has_value()) << "absent, not empty";
  EXPECT_FALSE(market->FilterDisplayRarityList.has_value());

  // Two selections of one record type share the store's one record.
  const auto tackleList = Load(UIUtil::LoadTackleListSortFilterTackleListDataAsync({}));
  // The second load replaced the record that `home` points to. Changes made through `home` would
  // no longer reach the store, so the edits below go through `tackleList`.
  EXPECT_EQ(kiv::KivDataModel::Get<UISortFilterTackleListData>(), tackleList);
  EXPECT_NE(kiv::KivDataModel::Get<UISortFilterTackleListData>(), home) << "the first instance is no longer the store's";

  // A kept selection reads back; deleting files that are not there is no error.
  tackleList->IsSaveFilter = true;
  tackleList->SortDisplayOrder = "Rarity";
  // The write gets a file name but no record: it saves the store's current one, which is why the
  // selection to be kept must be the one loaded last.
  auto write = std::make_shared<GameSaveWriteApi<UISortFilterTackleListData>>();
  write->FileName = SavaDataConst::TackleListSortFilterTackleListSaveFileName;
  Run(write);
  EXPECT_EQ(DecryptWithOpenssl(SavaDataConst::TackleListSortFilterTackleListSaveFileName).at("SortDisplayOrder"), "Rarity");
  models.Clear<UISortFilterTackleListData>();
  EXPECT_EQ(Load(UIUtil::LoadTackleListSortFilterTackleListDataAsync({}))->SortDisplayOrder, "Rarity");
  // Deleting removes both the file and the record in the store, as the two checks after it show.
  auto remove = UIUtil::DeleteTackleListSortFilterTackleListDataAsync({});
  engine.RunUntilComplete(remove);
  EXPECT_FALSE(Exists(SavaDataConst::TackleListSortFilterTackleListSaveFileName));
  EXPECT_FALSE(kiv::KivDataModel::Contains<UISortFilterTackleListData>());
  // These selections were not written in this test, so the deletes meet missing files. The list
  // holds plain function pointers, so the three functions must keep the same signature.
  for (auto* del : {&UIUtil::DeleteHomeSortFilterTackleListDataAsync, &UIUtil::DeleteSortFilterMarketTackleListDataAsync,
                    &UIUtil::DeleteAvatarCraftSortFilterTackleListDataAsync}) {
    auto again = del({});
    EXPECT_NO_THROW(engine.RunUntilComplete(again));
  }
}

}  // namespace
}  // namespace nerolu
