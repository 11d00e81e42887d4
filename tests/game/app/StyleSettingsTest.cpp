// Style colours and formats by hashed name, rarity styles, and the chain colours
// published before each page's entry animation, on a live event bus.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/page/change/PageChangerEventParameter.h"
#include "framework/page/settings/PageSettings.h"
#include "game/app/style/StyleSettings.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"

namespace nerolu {
namespace {

using kiv::Kiv;

// Takes a style repository through its life: before its tables are built, after building, after a
// failed build and after its removal. The fixture fills the settings lists with small tables but
// does not initialise, so each test decides when the lookups are built. Static facade calls reach
// the repository while a Style object binds it. Chain and previous page are supplied through
// callbacks that read fixture fields, so a test sets those fields first and then enters a page,
// and the colour events that follow are recorded for checking.
constexpr plat::Color kRed{1, 0, 0, 1};
constexpr plat::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr plat::Color kClear{0, 0, 0, 0};

// The page name matters when the page is the previous one, the tags when it is being entered; see
// the table of cases in the last test.
std::shared_ptr<kiv::PageChangerPageData> Page(const std::string& name, std::vector<std::string> tags = {}) {
  auto settings = std::make_shared<kiv::PageSettings>();
  settings->pageName = name;
  settings->pageTagList = std::move(tags);
  return std::make_shared<kiv::PageChangerPageData>(settings, "Root");
}

// The order, main and then sub 1 to 4, has to match the repository's arrays, since they are
// compared element by element.
WalletColorArray ChainColors(ChangeColorChainEnum chain) {
  const auto& d = ChangeColorDefine::Get(chain);
  return {d.MainColor, d.SubColor1, d.SubColor2, d.SubColor3, d.SubColor4};
}

class StyleSettingsTest : public kiv::testing::PresentationEventFixture {
 protected:
  StyleSettingsTest() {
    repository = root->AddComponent<StyleSettingsRepository>();
    repository->textColorStyleSettings.colorStyleSettingList = {{"TextMainColor", kRed}, {"TextSub1Color", kGrey}};
    // There is no Rarity_Legendary entry on purpose: a later check needs a known rarity without a
    // style.
    repository->imgColorStyleSettings.colorStyleSettingList = {
        {"Rarity_Common", kGrey}, {"Rarity_Epic", kRed}, {"Transparent", kClear}};
    repository->textFormatStyleSettings.textFormatStyleList = {{"PriceFormat", "{0:N2} ETH"}};
    // Both callbacks read the field when called, so a test can change the answer after the
    // repository has started.
    repository->CurrentChainKindSource = [this] { return selected; };
    repository->PrevPageDataSource = [this] { return previous; };
    subscription = kiv::KivEvent::Subscribe(
        kiv::KivWeakOwner(root), [this](const kiv::EventParameter& ep) {
          const auto* p = dynamic_cast<const StyleSettingsEventParameter*>(&ep);
          // A failed assertion leaves only this lambda, so an event of another type is reported
          // and not recorded.
          ASSERT_NE(p, nullptr);
          // Both lists grow together, so the same index in each belongs to the same event.
          published.push_back(p->ChainEnum);
          publishedColors.push_back(p->UIColorArray);
        },
        ProjectEvent::EventAtt);
  }
  // Publishes the event sent ahead of a page's entry animation. `page` may be null, which is one
  // of the cases tested.
  void EnterPage(const std::shared_ptr<kiv::PageChangerPageData>& page) {
    kiv::PageChangerEventParameter ep(kiv::KivFrameworkEvent::PreUIPageEntryAnimation);
    ep.PageData = page;
    kiv::KivEvent::Publish(ep);
  }

  std::shared_ptr<StyleSettingsRepository> repository;
  ChangeColorChainEnum selected = ChangeColorChainEnum::NoChain;
  std::shared_ptr<kiv::PageChangerPageData> previous;
  kiv::Handle subscription;
  std::vector<ChangeColorChainEnum> published;
  std::vector<WalletColorArray> publishedColors;
};

TEST_F(StyleSettingsTest, LookupsAnswerDefaultsBeforeStartAndTheTablesAfter) {
  // Before start-up: white and empty text; the facade is magenta and empty while unbound.
  EXPECT_EQ(repository->GetTextColor(Kiv::H("TextMainColor")), (plat::Color{1, 1, 1, 1}));
  // Before the tables are built even an unknown name answers white; afterwards it throws.
  EXPECT_EQ(repository->GetImageColor(Kiv::H("Anything")), (plat::Color{1, 1, 1, 1}));
  EXPECT_EQ(repository->GetFormat(Kiv::H("PriceFormat")), "");
  // Magenta tells a missing repository apart from one that is bound but not yet built, which
  // answers white.
  EXPECT_EQ(Style::GetTextColor(Kiv::H("TextMainColor")), Style::Magenta);
  EXPECT_EQ(Style::GetImageColor("EPIC"), Style::Magenta);
  EXPECT_EQ(Style::GetFormat(Kiv::H("PriceFormat")), "");

  Start(repository);
  Style style(repository);
  EXPECT_EQ(Style::GetTextColor(Kiv::H("TextMainColor")), kRed);
  EXPECT_EQ(Style::GetTextColor(Kiv::H("TextSub1Color")), kGrey);
  EXPECT_EQ(Style::GetFormat(Kiv::H("PriceFormat")), "{0:N2} ETH");
  EXPECT_THROW((void)Style::GetTextColor(Kiv::H("Missing")), std::out_of_range) << "no fallback colour";
  EXPECT_THROW((void)Style::GetFormat(Kiv::H("Missing")), std::out_of_range);

  // The text is matched with its case: "EPIC" finds Rarity_Epic, while "epic", the empty text and
  // an unknown word get the colour of Transparent.
  const std::pair<const char*, plat::Color> rarities[] = {
      {"EPIC", kRed}, {"COMMON", kGrey}, {"epic", kClear}, {"", kClear}, {"MYTHIC", kClear}};
  for (const auto& [text, colour] : rarities) EXPECT_EQ(Style::GetImageColor(text), colour) << text;
  EXPECT_EQ(Style::GetImageColor("EPIC"), Style::GetImageColor(Kiv::H("Rarity_Epic")));
  // The Transparent fallback is for texts that are no rarity. A real rarity whose style is missing
  // throws instead.
  EXPECT_THROW((void)Style::GetImageColor("LEGENDARY"), std::out_of_range) << "not in this fixture's table";

  // With no chain the wallet uses the Base chain's colours, not those listed under NoChain.
  EXPECT_EQ(repository->GetWalletNoChainColor(), ChainColors(ChangeColorChainEnum::Base));
  selected = ChangeColorChainEnum::Polygon;
  EXPECT_EQ(Style::GetWalletColor(), ChainColors(ChangeColorChainEnum::Polygon));
  EXPECT_THROW((void)repository->GetWalletColor(static_cast<ChangeColorChainEnum>(7)), std::out_of_range);

  style.Dispose();
  EXPECT_EQ(Style::GetTextColor(Kiv::H("TextMainColor")), Style::Magenta);
  EXPECT_EQ(Style::GetFormat(Kiv::H("PriceFormat")), "");
  // Wallet colours have no neutral answer: without a repository the call throws, where colours
  // give magenta and formats give empty text.
  EXPECT_THROW((void)Style::GetWalletColor(), std::logic_error);
}

TEST_F(StyleSettingsTest, ARepeatedStyleNameFailsStartUpAtThatEntry) {
  // The second A stops the build. A keeps red from its first entry, B is already in, and C is
  // never reached.
  repository->textColorStyleSettings.colorStyleSettingList = {
      {"A", kRed}, {"B", kGrey}, {"A", kClear}, {"C", kGrey}};
  // The exception comes out of the call itself, with no need to run or await the returned task.
  EXPECT_THROW((void)repository->InitializeServiceAsync({}), std::invalid_argument);
  // The part built so far stays in use, so lookups answer from it and no longer give the white of
  // an unbuilt table.
  EXPECT_EQ(repository->GetTextColor(Kiv::H("B")), kGrey);
  EXPECT_EQ(repository->GetTextColor(Kiv::H("A")), kRed);
  EXPECT_THROW((void)repository->GetTextColor(Kiv::H("C")), std::out_of_range);
}

TEST_F(StyleSettingsTest, RarityColoursFollowTheImageTableEachTimeItIsBuilt) {
  (void)repository->InitializeServiceAsync({});
  Style style(repository);
  EXPECT_EQ(Style::GetImageColor("EPIC"), kRed);

  // Replaces the list while the facade stays bound. Epic changes from red to grey, Rare is new,
  // and Common and Transparent are dropped.
  repository->imgColorStyleSettings.colorStyleSettingList = {{"Rarity_Epic", kGrey}, {"Rarity_Rare", kRed}};
  (void)repository->InitializeServiceAsync({});
  EXPECT_EQ(Style::GetImageColor("EPIC"), kGrey);
  EXPECT_EQ(Style::GetImageColor("RARE"), kRed);
  EXPECT_THROW((void)Style::GetImageColor("COMMON"), std::out_of_range) << "gone from the new table";
  // An unknown text is sent to Transparent, so once that style is missing this path throws as
  // well.
  EXPECT_THROW((void)Style::GetImageColor("anything"), std::out_of_range) << "no Transparent style now";

  // A build that fails at a repeated name keeps the entries before it.
  repository->imgColorStyleSettings.colorStyleSettingList = {
      {"Rarity_Epic", kClear}, {"Rarity_Epic", kRed}, {"Rarity_Rare", kGrey}};
  EXPECT_THROW((void)repository->InitializeServiceAsync({}), std::invalid_argument);
  // The first Epic entry wins. Rare stands after the repeat and is not reached, and its red from
  // the previous build is gone too, so a rebuild starts from an empty table.
  EXPECT_EQ(Style::GetImageColor("EPIC"), kClear);
  EXPECT_THROW((void)Style::GetImageColor("RARE"), std::out_of_range);
}

TEST_F(StyleSettingsTest, TheFacadeAnswersMagentaOnceItsRepositoryIsGone) {
  // Destroyed and Freed differ in who still holds the repository: in the first the test keeps its
  // pointer, so the facade has to notice the destruction and cannot rely on the memory being
  // released.
  enum class Gone { Disposed, Destroyed, Freed };
  const std::pair<Gone, const char*> cases[] = {
      {Gone::Disposed, "disposed"}, {Gone::Destroyed, "destroyed"}, {Gone::Freed, "destroyed and freed"}};
  for (const auto& [gone, name] : cases) {
    // A new repository for each case, since each case ends by removing it. It borrows the
    // fixture's lists and is initialised on its own.
    auto live = root->AddComponent<StyleSettingsRepository>();
    live->textColorStyleSettings = repository->textColorStyleSettings;
    live->imgColorStyleSettings = repository->imgColorStyleSettings;
    (void)live->InitializeServiceAsync({});
    Style style(live);
    // Shows the facade working first, so the magenta below is known to come from the removal.
    ASSERT_EQ(Style::GetImageColor("EPIC"), kRed) << name;

    switch (gone) {
      case Gone::Disposed:
        live->Dispose();
        break;
      case Gone::Destroyed:
        plat::Object::DestroyImmediate(live);
        break;
      case Gone::Freed:
        plat::Object::DestroyImmediate(live);
        // Drops the test's own reference on top of the destruction.
        live.reset();
        break;
    }
    EXPECT_EQ(Style::GetImageColor("EPIC"), Style::Magenta) << name;
    EXPECT_EQ(Style::GetImageColor(Kiv::H("Rarity_Epic")), Style::Magenta) << name;
    EXPECT_EQ(Style::GetTextColor(Kiv::H("TextMainColor")), Style::Magenta) << name;
    EXPECT_EQ(Style::GetCurrentStyleSettingsEventParameter(), nullptr) << name;
  }
}

TEST_F(StyleSettingsTest, PagesPublishTheirChainColoursBeforeEntry) {
  Start(repository);
  Style style(repository);
  EXPECT_EQ(Style::GetCurrentStyleSettingsEventParameter(), nullptr) << "no chain before the first change";
  // Stays Polygon for all the cases, so a NoChain result comes from the page rules and not from
  // the selection.
  selected = ChangeColorChainEnum::Polygon;
  const auto wallet = Page("Wallet", {"WalletUITag"});

  struct Case {
    std::shared_ptr<kiv::PageChangerPageData> entering;
    std::shared_ptr<kiv::PageChangerPageData> prev;
    ChangeColorChainEnum expected;
  };
  // A page tagged WalletUITag takes the selected chain, unless the page before it is
  // SettingProfile, spelled exactly so: the lower-case name does not count. A missing previous
  // page is no obstacle. Pages without that tag, and a null page, get NoChain.
  const Case cases[] = {
      {wallet, Page("Home"), ChangeColorChainEnum::Polygon},
      {wallet, nullptr, ChangeColorChainEnum::Polygon},
      {wallet, Page("SettingProfile"), ChangeColorChainEnum::NoChain},
      {wallet, Page("settingprofile"), ChangeColorChainEnum::Polygon},
      {Page("Shop"), Page("Home"), ChangeColorChainEnum::NoChain},
      {Page("Shop", {"OtherTag"}), nullptr, ChangeColorChainEnum::NoChain},
      {nullptr, nullptr, ChangeColorChainEnum::NoChain},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so the count of one below is per entry. Neighbouring cases share a
    // chain and still publish, which shows that an unchanged chain is not skipped.
    published.clear();
    publishedColors.clear();
    // Must be set before entering, because the repository asks for it while handling the event.
    previous = c.prev;
    EnterPage(c.entering);
    // Stops the test here if nothing arrived, since the next lines read the first element.
    ASSERT_EQ(published.size(), 1U) << "published at once";
    EXPECT_EQ(published[0], c.expected);
    EXPECT_EQ(publishedColors[0], ChainColors(c.expected));
    EXPECT_EQ(repository->CurrentChainKind(), c.expected);
  }
  ASSERT_NE(Style::GetCurrentStyleSettingsEventParameter(), nullptr);

  // Other framework events publish nothing; a chain without colours publishes nothing.
  published.clear();
  kiv::KivEvent::Publish(kiv::KivFrameworkEvent::PostPageLoad, kiv::KivFrameworkEvent::EventAtt);
  // The colours are looked up before anything is sent, so an unknown chain throws and subscribers
  // hear nothing.
  EXPECT_THROW(repository->PublishChangeUIColorEvent(static_cast<ChangeColorChainEnum>(9)), std::out_of_range);
  EXPECT_TRUE(published.empty());
  // A direct call publishes the chain it is given, here Base, although Polygon is selected.
  repository->PublishChangeUIColorEvent(ChangeColorChainEnum::Base);
  EXPECT_EQ(published, (std::vector<ChangeColorChainEnum>{ChangeColorChainEnum::Base}));
}

}  // namespace
}  // namespace nerolu
