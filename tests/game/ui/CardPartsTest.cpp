// The small card parts on the stepped clock: rarity stars and their colours for every
// rarity and display type, the star reveal; the sell label's listing age in local
// calendar days (in a zone far from UTC, so that a UTC reading would be a day off); the
// durability hearts in quarter stages with their clips, the animated update and its
// wait for the object to be switched on; the level and hearts of the tackle status.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/status/UITackleHp.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/image/ImageCodec.h"
#include "platform/time/UtcClock.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

// Builds each card part from bare engine objects, gives it a view model and compares the visible
// result: which objects are on, their colours, sprites, texts and running clips. Every fixture
// here rests on CardPartsFixture, which registers one colour for each style name, so a colour read
// back from an image tells which style entry the part looked up. Rig structs wire the parts and
// condense their state into a count or a short string. A draw is started first and the engine then
// run until it ends, while eased changes are followed by stepping the clock. Fixtures that load
// icons also write the PNG files and start an AssetLoader.
constexpr plat::Color kCommon{0.5f, 0.5f, 0.5f, 1};
constexpr plat::Color kUncommon{0, 1, 0, 1};
constexpr plat::Color kRare{0, 0, 1, 1};
constexpr plat::Color kEpic{0.5f, 0, 0.5f, 1};
constexpr plat::Color kLegendary{1, 0.8f, 0, 1};
constexpr plat::Color kTransparent{0, 0, 0, 0};
constexpr plat::Color kHp{1, 0, 0, 1};
constexpr plat::Color kBrokenHp{0.3f, 0.3f, 0.3f, 1};
constexpr plat::Color kHpBlank{0.9f, 0.9f, 0.9f, 1};
constexpr plat::Color kWhite{1, 1, 1, 1};
// Matches no registered style, so finding it after a draw proves that the draw left the colour
// alone.
constexpr plat::Color kUntouched{0.1f, 0.2f, 0.3f, 1};
constexpr plat::Color kBigZavo{0, 0.5f, 1, 1};
constexpr plat::Color kAutomatic{1, 0.5f, 0, 1};
// Shared by the lure and reel styles that no case expects, so that picking a wrong entry shows up
// as a wrong colour.
constexpr plat::Color kOtherPart{0.2f, 0.2f, 0.2f, 1};

/// Style settings with the rarity and heart colours.
class CardPartsFixture : public kiv::testing::PresentationEventFixture {
 protected:
  void SetUp() override {
    repository = root->AddComponent<StyleSettingsRepository>();
    repository->imgColorStyleSettings.colorStyleSettingList = {
        {"Rarity_Common", kCommon}, {"Rarity_Uncommon", kUncommon}, {"Rarity_Rare", kRare},
        {"Rarity_Epic", kEpic},     {"Rarity_Legendary", kLegendary}, {"Transparent", kTransparent},
        {"HpColor", kHp},           {"BrokenHpColor", kBrokenHp},   {"HpBlankColor", kHpBlank},
        {"BigZavoColor", kBigZavo}, {"MidZavoColor", kOtherPart},   {"SmallZavoColor", kOtherPart},
        {"AutomaticReelColor", kAutomatic}, {"ManualReelColor", kOtherPart}, {"HybridReelColor", kOtherPart}};
    // The repository is filled before it is started, and Style is built on it only after that.
    Start(repository);
    style = std::make_unique<Style>(repository);
  }
  void TearDown() override { style.reset(); }

  std::shared_ptr<StyleSettingsRepository> repository;
  std::unique_ptr<Style> style;
};

// --- rarity symbols -------------------------------------------------------------------------

struct SymbolRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIRaritySymbol> symbol;
  std::shared_ptr<plat::Image> background;
  std::vector<std::shared_ptr<plat::Image>> stars;

  // Counts each star's own switch, so the result does not depend on whether the parent object is
  // on.
  [[nodiscard]] int Shown() const {
    int n = 0;
    for (const auto& star : stars) n += star->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
};

/// Each star is its own object carrying its image.
SymbolRig MakeSymbol() {
  SymbolRig rig;
  rig.object = plat::GameObject::CreateUI("Rarity");
  rig.symbol = rig.object->AddComponent<UIRaritySymbol>();
  rig.background = plat::GameObject::CreateUI("Bg", rig.object.get())->AddComponent<plat::Image>();
  rig.symbol->imgBg.Set(rig.background);
  for (int i = 0; i < 5; ++i) {
    auto star = plat::GameObject::CreateUI("Star" + std::to_string(i), rig.object.get());
    rig.stars.push_back(star->AddComponent<plat::Image>());
    // The star objects are given by path and their images by reference. Both lists run in step:
    // index i in either one is the star named "Star" plus i.
    rig.symbol->stars.emplace_back().SetPath("Star" + std::to_string(i));
    rig.symbol->rarityImageArray.emplace_back().Set(rig.stars.back());
  }
  return rig;
}

class RaritySymbolTest : public CardPartsFixture {};

// Runs five rarities, two display types and two kinds of owner, 20 draws in all.
TEST_F(RaritySymbolTest, EveryRarityAndDisplayTypeDrawsItsStarsAndColours) {
  struct Case {
    ETackleRarity rarity;
    int stars;
    plat::Color color;
  };
  const Case cases[] = {{ETackleRarity::COMMON, 1, kCommon},
                        {ETackleRarity::UNCOMMON, 2, kUncommon},
                        {ETackleRarity::RARE, 3, kRare},
                        {ETackleRarity::EPIC, 4, kEpic},
                        {ETackleRarity::LEGENDARY, 5, kLegendary}};
  for (const auto display : {EUIRaritySymbolDisplayType::Default, EUIRaritySymbolDisplayType::StarOnly}) {
    for (const Case& c : cases) {
      for (const bool box : {false, true}) {
        // Each case gets a new rig whose five stars start switched on, so a draw has to hide the
        // surplus ones itself and nothing carries over from the case before.
        SymbolRig rig = MakeSymbol();
        // The box rarity is cast from the tackle rarity, so the two enums must give the same
        // number to the same name. If one of them is reordered, this cast picks a wrong rarity.
        const auto model = box ? std::make_shared<UIRaritySymbolViewModel>(static_cast<ETackleBoxRarity>(c.rarity), display)
                               : std::make_shared<UIRaritySymbolViewModel>(c.rarity, display);
        EXPECT_EQ(model->RaritySymbolType, box ? EUIRaritySymbolType::TackleBox : EUIRaritySymbolType::Tackle);
        auto init = rig.symbol->InitializeAsync(model, {});
        engine.RunUntilComplete(init);
        const std::string what = model->RarityType + (box ? " box " : " ") + std::to_string(static_cast<int>(display));
        EXPECT_EQ(rig.Shown(), c.stars) << what;
        // Stars fill from the front: RARE has three, so indexes 0 to 2 are on and 3 and 4 are off.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(rig.stars[i]->gameObject().activeSelf(), i < c.stars) << what << " star " << i;
        const bool starOnly = display == EUIRaritySymbolDisplayType::StarOnly;
        // StarOnly hides the background through the image's enabled flag, and the rarity colour
        // then moves from the background to the stars, which are white in the default display.
        EXPECT_EQ(rig.background->enabled(), !starOnly) << what;
        if (!starOnly) {
          EXPECT_EQ(rig.background->color(), c.color) << what;
        }
        for (const auto& star : rig.stars) EXPECT_EQ(star->color(), starOnly ? c.color : kWhite) << what << ": hidden stars too";
        EXPECT_EQ(rig.symbol->CurrentViewModel(), model);
      }
    }
  }
}

TEST_F(RaritySymbolTest, StarCountsNameTheirRarityAndOtherCountsReadAsCommon) {
  // Counts outside 1 to 5 are not clamped to the nearest rarity: 7 reads as COMMON and not as
  // LEGENDARY, just as 0 and -3 do.
  const std::pair<int, const char*> cases[] = {{1, "COMMON"}, {0, "COMMON"}, {7, "COMMON"}, {-3, "COMMON"}, {2, "UNCOMMON"},
                                               {3, "RARE"},   {4, "EPIC"},   {5, "LEGENDARY"}};
  for (const auto& [stars, name] : cases) {
    const UIRaritySymbolViewModel model(stars, EUIRaritySymbolDisplayType::Default);
    EXPECT_EQ(model.RarityType, name) << stars;
    EXPECT_EQ(model.RaritySymbolType, EUIRaritySymbolType::Stars);
  }
  SymbolRig rig = MakeSymbol();
  auto init = rig.symbol->InitializeAsync(std::make_shared<UIRaritySymbolViewModel>(7, EUIRaritySymbolDisplayType::Default), {});
  engine.RunUntilComplete(init);
  // The fallback reaches the drawing too: a count of 7 shows the single star of COMMON, not all
  // five.
  EXPECT_EQ(rig.Shown(), 1);
}

TEST_F(RaritySymbolTest, RaritiesWithoutStarsShowNoneInTheTransparentColourAndANullModelDrawsNothing) {
  for (const auto rarity : {ETackleRarity::DEFAULT, ETackleRarity::NUM}) {
    SymbolRig rig = MakeSymbol();
    auto init = rig.symbol->InitializeAsync(std::make_shared<UIRaritySymbolViewModel>(rarity, EUIRaritySymbolDisplayType::Default), {});
    engine.RunUntilComplete(init);
    EXPECT_EQ(rig.Shown(), 0) << static_cast<int>(rarity);
    EXPECT_EQ(rig.background->color(), kTransparent);
  }
  SymbolRig rig = MakeSymbol();
  // Painted beforehand so that a draw which wrote any style colour would be noticed.
  rig.background->set_color(kUntouched);
  auto init = rig.symbol->InitializeAsync(nullptr, {});
  engine.RunUntilComplete(init);
  // All five stars are still on, as they were created; a null model neither hides stars nor binds.
  EXPECT_EQ(rig.Shown(), 5);
  EXPECT_EQ(rig.background->color(), kUntouched);
  EXPECT_FALSE(rig.symbol->CurrentViewModel());
}

TEST_F(RaritySymbolTest, TemplateCopiesDrawTheirOwnStars) {
  SymbolRig rig = MakeSymbol();
  // The copy is made from a rig already wired to the template's own images, so this checks that
  // the copy's references lead to its own children.
  auto copy = plat::GameObject::Instantiate(*rig.object);
  const auto symbol = copy->GetComponent<UIRaritySymbol>();
  ASSERT_TRUE(symbol);
  auto init = symbol->InitializeAsync(std::make_shared<UIRaritySymbolViewModel>(ETackleRarity::RARE, EUIRaritySymbolDisplayType::StarOnly), {});
  engine.RunUntilComplete(init);
  // The copy has switched two of its stars off by now; had it reached the template's objects,
  // fewer than five would be left here.
  EXPECT_EQ(rig.Shown(), 5) << "the template is untouched";
  int shown = 0;
  for (int i = 0; i < 5; ++i) {
    const auto star = copy->transform().Find("Star" + std::to_string(i));
    ASSERT_NE(star, nullptr);
    shown += star->gameObject().activeSelf() ? 1 : 0;
    // Covers the two hidden stars as well, since the tint goes to every star image.
    EXPECT_EQ(star->gameObject().GetComponent<plat::Image>()->color(), kRare);
  }
  EXPECT_EQ(shown, 3);
}

struct RevealRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIRaritySymbolDirection> reveal;
  std::vector<std::shared_ptr<plat::Image>> stars;
};

// The number of images can be chosen, so that a reveal may ask for more stars than there are.
RevealRig MakeReveal(int images) {
  RevealRig rig;
  rig.object = plat::GameObject::CreateUI("Reveal");
  rig.reveal = rig.object->AddComponent<UIRaritySymbolDirection>();
  for (int i = 0; i < images; ++i) {
    rig.stars.push_back(plat::GameObject::CreateUI("Star" + std::to_string(i), rig.object.get())->AddComponent<plat::Image>());
    rig.stars.back()->set_color(kUntouched);
    rig.reveal->stars.emplace_back().Set(rig.stars.back());
  }
  return rig;
}

TEST_F(RaritySymbolTest, TheRevealShowsOneStarMoreThanItsArgumentAtScaleZeroWithinTheImages) {
  struct Case {
    int images;
    int argument;
    int shown;
    plat::Color color;
  };
  // The argument is a rarity counted from zero, so n asks for n + 1 stars, limited by the images.
  // Argument 4 on three images asks for five and shows three, still in the legendary colour.
  // Argument 7 asks for eight and shows five, but no rarity has that number, so the colour stays.
  // Argument -1 asks for none.
  const Case cases[] = {{5, 0, 1, kCommon}, {5, 2, 3, kRare}, {3, 4, 3, kLegendary}, {5, 7, 5, kUntouched}, {5, -1, 0, kUntouched}};
  for (const Case& c : cases) {
    RevealRig rig = MakeReveal(c.images);
    // The bound model says EPIC while the expected results follow the argument: SetStars goes by
    // what it is given, not by the bound rarity.
    auto init = rig.reveal->InitializeAsync(std::make_shared<UIRaritySymbolDirectionViewModel>(ETackleRarity::EPIC), {});
    engine.RunUntilComplete(init);
    for (const auto& star : rig.stars) EXPECT_FALSE(star->gameObject().activeSelf()) << "hidden until the reveal";
    rig.reveal->SetStars(c.argument);
    for (int i = 0; i < c.images; ++i) {
      const auto& star = rig.stars[static_cast<std::size_t>(i)];
      const std::string what = std::to_string(c.argument) + " on " + std::to_string(c.images) + ", star " + std::to_string(i);
      EXPECT_EQ(star->gameObject().activeSelf(), i < c.shown) << what;
      // Colour and scale are compared only on revealed stars.
      if (i < c.shown) {
        EXPECT_EQ(star->color(), c.color) << what;
        // The revealed stars are switched on at scale zero, so they stay invisible until something
        // scales them up.
        EXPECT_EQ(star->transform().localScale(), glm::vec3(0.0f)) << what;
      }
    }
  }
}

TEST_F(RaritySymbolTest, ShowStarsRevealsTheBoundRarityAndPlaysTheRewoundTimeline) {
  RevealRig rig = MakeReveal(5);
  const auto director = rig.object->AddComponent<plat::PlayableDirector>();
  // Starts away from zero so that the rewind can be seen.
  director->set_time(3.0);
  rig.reveal->playableDirector.Set(director);
  auto init = rig.reveal->InitializeAsync(std::make_shared<UIRaritySymbolDirectionViewModel>(4), {});
  engine.RunUntilComplete(init);
  // Checked before ShowStars is called, so it is InitializeAsync that rewinds the director.
  EXPECT_EQ(director->time(), 0.0);
  EXPECT_EQ(rig.reveal->CurrentViewModel()->RaritySymbolType, 3) << "four stars are rarity 3";
  rig.reveal->ShowStars();
  int shown = 0;
  for (const auto& star : rig.stars) shown += star->gameObject().activeSelf() ? 1 : 0;
  // The model was made from a count of four and keeps rarity 3; the reveal adds the one back and
  // shows four stars in the epic colour.
  EXPECT_EQ(shown, 4);
  EXPECT_EQ(rig.stars[0]->color(), kEpic);
}

// --- sell label -------------------------------------------------------------------------------

/// A sell label whose day text's entry stands for itself ("{0} days ago").
struct SellRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UISellLabel> label;
  TextRig price;
  std::shared_ptr<plat::GameObject> today;
  std::shared_ptr<plat::GameObject> notToday;

  SellRig() {
    object = plat::GameObject::CreateUI("SellLabel");
    label = object->AddComponent<UISellLabel>();
    price = MakeText("Price", 400.0f, object.get());
    today = plat::GameObject::CreateUI("Today", object.get());
    notToday = plat::GameObject::CreateUI("NotToday", object.get());
    label->priceValTxt.Set(price.control);
    label->soldDayTodayObj.Set(today->GetComponent<plat::RectTransform>());
    label->soldDayNotTodayObj.Set(notToday->GetComponent<plat::RectTransform>());
    // The event is made by hand rather than added as a component, and the label fills the day
    // count into the text of its key.
    label->soldDayLocalizeStringEvent = std::make_shared<plat::LocalizeStringEvent>();
    label->soldDayLocalizeStringEvent->key = "{0} days ago";
  }
  // Reads as empty while the label has no day count to show, which is what the cases for today and
  // for a missing listing time expect.
  [[nodiscard]] std::string Days() const { return label->soldDayLocalizeStringEvent->Text(); }
};

/// Local time in UTC+9 (no daylight saving), so that a local day starts at 15:00 UTC.
class SellLabelTest : public CardPartsFixture {
 protected:
  void SetUp() override {
    // The old zone is kept before it is overwritten. An empty optional means that the variable was
    // not set at all, and TearDown then removes it instead of writing an empty value.
    if (const char* old = std::getenv("TZ")) saved_ = old;
    // In a POSIX zone string the sign counts west of UTC as positive, so "JST-9" is nine hours
    // ahead of UTC.
    setenv("TZ", "JST-9", 1);
    // The C library takes up the changed variable here; without this call local times could still
    // use the previous zone.
    tzset();
    CardPartsFixture::SetUp();
  }
  void TearDown() override {
    CardPartsFixture::TearDown();
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  /// Now: 2025-03-10 01:00 local (2025-03-09 16:00 UTC).
  plat::ManualUtcClock clock{plat::DateTime(2025, 3, 9, 16, 0, 0, 0, plat::DateTimeKind::Utc)};

 private:
  std::optional<std::string> saved_;
};

TEST_F(SellLabelTest, TheAgeCountsLocalCalendarDaysOfTheUtcListingTime) {
  struct Case {
    const char* what;
    plat::DateTime listed;  // UTC, as parsed from the record
    bool todayMarker;
    bool daysText;
    const char* days;
  };
  using plat::DateTime;
  using plat::DateTimeKind;
  // Both times are turned into local dates before they are subtracted, so hours do not count. The
  // last dated case is 2024-03-10 12:00 local; from that date to 2025-03-10 is 365 days, because
  // the leap day of 2024 came before it.
  const Case cases[] = {
      // 2025-03-10 00:30 local: the same local date, though the UTC date is the day before.
      {"today just after midnight", DateTime(2025, 3, 9, 15, 30, 0, 0, DateTimeKind::Utc), true, false, ""},
      {"today, later (a future time)", DateTime(2025, 3, 10, 10, 0, 0, 0, DateTimeKind::Utc), true, false, ""},
      // 2025-03-09 23:00 local: two hours ago, yet yesterday.
      {"yesterday evening", DateTime(2025, 3, 9, 14, 0, 0, 0, DateTimeKind::Utc), false, true, "1 days ago"},
      // 2025-03-07 12:00 local.
      {"three days ago at noon", DateTime(2025, 3, 7, 3, 0, 0, 0, DateTimeKind::Utc), false, true, "3 days ago"},
      {"a year ago", DateTime(2024, 3, 10, 3, 0, 0, 0, DateTimeKind::Utc), false, true, "365 days ago"},
      {"no listing time", DateTime(), false, false, ""},
  };
  for (const Case& c : cases) {
    SellRig rig;
    // Both markers start as the opposite of what is expected, so the label has to write each of
    // them, also when it only switches one off.
    rig.today->SetActive(!c.todayMarker);
    rig.notToday->SetActive(!c.daysText);
    rig.label->SetPriceAndSoldDayTxt("1,234.50", c.listed);
    EXPECT_EQ(rig.today->activeSelf(), c.todayMarker) << c.what;
    EXPECT_EQ(rig.notToday->activeSelf(), c.daysText) << c.what;
    EXPECT_EQ(rig.Days(), c.days) << c.what;
    EXPECT_EQ(rig.price.control->GetText(), "1,234.50") << c.what;
  }
  // These two calls sit on either side of local midnight: 15:30 UTC is 00:30 on the 10th, the
  // clock's date, while 14:59 UTC is 23:59 on the 9th.
  EXPECT_TRUE(UISellLabel::IsSoldToday(plat::DateTime(2025, 3, 9, 15, 30, 0, 0, plat::DateTimeKind::Utc)));
  EXPECT_FALSE(UISellLabel::IsSoldToday(plat::DateTime(2025, 3, 9, 14, 59, 0, 0, plat::DateTimeKind::Utc)));
}

TEST_F(SellLabelTest, InitializeShowsTheCurrencyPriceAndAgeAndARefreshRedrawsNothing) {
  const std::vector<std::uint8_t> rgba(4 * 4 * 4, 0x7F);
  const auto png = plat::EncodePng(4, 4, rgba);
  Put(std::string(AssetLoader::LocalAssetRootDir) + "/Common/Texture/Common/common_icon_coin_native.png",
      std::string(png.begin(), png.end()));
  auto host = plat::GameObject::Create("Loader");
  auto assetLoader = host->AddComponent<AssetLoader>();
  auto started = assetLoader->OnAllServiceInitializedAsync({});
  // The icon file is written and the loader started before the label draws, because the draw waits
  // for the icon.
  engine.RunUntilComplete(started);
  AssetUtil assets(assetLoader);
  SellRig rig;
  auto iconObject = plat::GameObject::CreateUI("Token", rig.object.get());
  const auto icon = iconObject->AddComponent<UITokenImg>();
  rig.label->tokenImg.Set(icon);
  auto model = std::make_shared<UISellLabelViewModel>();
  model->TokenType = ETokenType::NT;
  model->PriceValue = "0.000120";
  // Noon on 7 March in local time, three calendar days before the clock's local date of 10 March.
  model->SoldDay = plat::DateTime(2025, 3, 7, 3, 0, 0, 0, plat::DateTimeKind::Utc);
  icon->drawingImage.Set(iconObject->AddComponent<plat::Image>());
  auto init = rig.label->InitializeAsync(model, {});
  engine.RunUntilComplete(init);
  ASSERT_TRUE(icon->CurrentViewModel());
  EXPECT_EQ(icon->CurrentViewModel()->TokenType(), ETokenType::NT);
  EXPECT_EQ(rig.price.control->GetText(), "0.000120");
  EXPECT_EQ(rig.Days(), "3 days ago");
  EXPECT_EQ(rig.label->CurrentViewModel(), model);
  model->PriceValue = "9";
  // Announces the change and then lets half a second pass, so a label that redrew itself on a
  // change would show "9" by now.
  model->SetChanged();
  Step(0.5);
  EXPECT_EQ(rig.price.control->GetText(), "0.000120") << "callers rewrite the price themselves";
  EXPECT_NE(icon->CurrentViewModel()->CachedSprite, nullptr) << "the icon was shown before the label returned";
  assetLoader->Dispose();
}

// --- durability hearts ------------------------------------------------------------------------

struct HeartsRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UITackleHp> hearts;
  std::vector<std::shared_ptr<plat::Image>> images;
  std::vector<std::shared_ptr<plat::Image>> overlays;
  std::shared_ptr<plat::ClipAnimation> clips;

  /// The hearts coloured filled (in `color`), and the one overlay shown (its heart and stage).
  [[nodiscard]] int Filled(const plat::Color& color) const {
    // Compares colours exactly, which works because parts take them unchanged from the style list.
    // The same count serves for filled, broken and blank hearts.
    int n = 0;
    for (const auto& image : images) n += image->color() == color ? 1 : 0;
    return n;
  }
  // Writes each visible overlay as heart index, colon, sprite name and a space, for example
  // "2:stage1 ". A second overlay left on by mistake would lengthen the string and fail the
  // comparison.
  [[nodiscard]] std::string Overlay() const {
    std::string shown;
    for (std::size_t i = 0; i < overlays.size(); ++i)
      if (overlays[i]->gameObject().activeSelf()) shown += std::to_string(i) + ":" + overlays[i]->spriteName() + " ";
    return shown;
  }
  // Joins the names of all running clips, so two clips playing at once would also be noticed.
  [[nodiscard]] std::string Playing() const {
    std::string playing;
    for (int i = 1; i <= 5; ++i)
      if (clips->IsPlaying("Hp" + std::to_string(i))) playing += "Hp" + std::to_string(i);
    return playing;
  }
};

// Makes five hearts but only as many stage overlays as asked for, counted from the first heart.
HeartsRig MakeHearts(int overlays = 5, plat::GameObject* parent = nullptr) {
  HeartsRig rig;
  rig.object = plat::GameObject::CreateUI("Hp", parent);
  rig.hearts = rig.object->AddComponent<UITackleHp>();
  rig.clips = rig.object->AddComponent<plat::ClipAnimation>();
  // Ten seconds is longer than any test here steps the clock, so a clip that was started is still
  // playing when it is checked.
  for (int i = 1; i <= 5; ++i) rig.clips->AddState("Hp" + std::to_string(i), 10.0f);
  rig.hearts->animationPlayer.Set(rig.clips);
  rig.hearts->hpStageSpriteArray = {"stage0", "stage1", "stage2", "stage3"};
  for (int i = 0; i < 5; ++i) {
    rig.images.push_back(plat::GameObject::CreateUI("Heart" + std::to_string(i), rig.object.get())->AddComponent<plat::Image>());
    rig.hearts->hpImageArray.emplace_back().Set(rig.images.back());
    // The heart's own image is already added at this point; only its overlay is left out.
    if (i >= overlays) continue;
    rig.overlays.push_back(plat::GameObject::CreateUI("Stage" + std::to_string(i), rig.object.get())->AddComponent<plat::Image>());
    rig.hearts->hpStageImageArray.emplace_back().Set(rig.overlays.back());
  }
  return rig;
}

class TackleHpTest : public CardPartsFixture {};

TEST_F(TackleHpTest, ValuesDrawWholeHeartsAndOneQuarterStagedOverlayWithTheNextHeartsClip) {
  struct Case {
    float hp;
    bool broken;
    int filled;
    const char* overlay;
    const char* clip;
  };
  // The whole part fills hearts, at most five, and the fraction picks a stage: times four, rounded
  // up, minus one. For 2.25 that is 1 - 1 = stage0, for 2.26 it is 1.04 rounded up to 2, so
  // stage1, and for 2.99 it is 3.96 rounded up to 4, so stage3. Whole values have no overlay, yet
  // the next heart's clip still plays: 2.0 plays Hp3. From five up there is no next heart. 1e30
  // does not fit an int, so it checks that huge values are limited.
  const Case cases[] = {
      {0.0f, false, 0, "", "Hp1"},
      {2.0f, false, 2, "", "Hp3"},
      {2.25f, false, 2, "2:stage0 ", "Hp3"},
      {2.26f, false, 2, "2:stage1 ", "Hp3"},
      {2.5f, false, 2, "2:stage1 ", "Hp3"},
      {2.51f, false, 2, "2:stage2 ", "Hp3"},
      {2.99f, false, 2, "2:stage3 ", "Hp3"},
      {3.4f, false, 3, "3:stage1 ", "Hp4"},
      {4.9f, false, 4, "4:stage3 ", "Hp5"},
      {5.0f, false, 5, "", ""},
      {7.5f, false, 5, "", ""},
      {1e30f, false, 5, "", ""},
      {1.5f, true, 1, "1:stage1 ", "Hp2"},
  };
  for (const Case& c : cases) {
    for (const bool animate : {false, true}) {
      HeartsRig rig = MakeHearts();
      // Draws within the call, so no frame has to run before the checks. The order of the
      // arguments is value, broken, animate.
      rig.hearts->SetHpImplement(c.hp, c.broken, animate);
      const plat::Color filled = c.broken ? kBrokenHp : kHp;
      const std::string what = std::to_string(c.hp) + (c.broken ? " broken" : "") + (animate ? " animated" : "");
      EXPECT_EQ(rig.Filled(filled), c.filled) << what;
      // The hearts that are not filled must carry the blank colour; together the two counts
      // account for all five.
      EXPECT_EQ(rig.Filled(kHpBlank), 5 - c.filled) << what;
      EXPECT_EQ(rig.Overlay(), c.overlay) << what;
      EXPECT_EQ(rig.hearts->IsShowHpStageImage(), *c.overlay != '\0') << what;
      for (const auto& overlay : rig.overlays)
        if (overlay->gameObject().activeSelf()) {
          // The overlay takes the colour of the filled hearts, including the broken one.
          EXPECT_EQ(overlay->color(), filled) << what;
        }
      EXPECT_EQ(rig.Playing(), animate ? c.clip : "") << what;
    }
  }
}

TEST_F(TackleHpTest, HeartsWithoutOverlaysAreColouredButNeverStagedOrAnimated) {
  HeartsRig rig = MakeHearts(3);
  // The fraction falls on heart index 3, but only indexes 0 to 2 have overlays. Three hearts are
  // filled as usual, and both the overlay and the clip are left out.
  rig.hearts->SetHpImplement(3.5f, false, true);
  EXPECT_EQ(rig.Filled(kHp), 3);
  EXPECT_EQ(rig.Overlay(), "");
  EXPECT_EQ(rig.Playing(), "");
  // Here the partly filled heart has an overlay: 0.75 times four is 3, minus one gives stage2, on
  // heart index 1 with clip Hp2.
  rig.hearts->SetHpImplement(1.75f, false, true);
  EXPECT_EQ(rig.Overlay(), "1:stage2 ");
  EXPECT_EQ(rig.Playing(), "Hp2");
  rig.hearts->SetHpImplement(2.0f, false, false);
  EXPECT_EQ(rig.Overlay(), "") << "every draw hides the previous overlay";
}

TEST_F(TackleHpTest, TheAnimatedUpdateEasesOverHalfASecondAndEndsAtTheNewValue) {
  HeartsRig rig = MakeHearts();
  // The second argument is the value the ease starts from, which is why no heart is filled right
  // after the call.
  rig.hearts->SetHp(4.0f, 0.0f, false);
  EXPECT_EQ(rig.Filled(kHp), 0);
  Step(0.25);
  EXPECT_GT(rig.Filled(kHp), 0);
  EXPECT_LT(rig.Filled(kHp), 4) << "part way at a quarter second";
  // Brings the total to 0.625 seconds, past the half second that the ease takes.
  Step(0.375);
  EXPECT_EQ(rig.Filled(kHp), 4);
  EXPECT_EQ(rig.Overlay(), "");
  // A newer update stops the running one where it stands.
  rig.hearts->SetHp(1.0f, 5.0f, false);
  // The third argument is the broken flag, as the broken colour below shows; SetHpImplement takes
  // that flag second. If the earlier ease towards 1.0 went on, it would repaint hearts in the
  // normal colour and spoil the count.
  rig.hearts->SetHp(2.5f, false, true);
  Step(1.0);
  EXPECT_EQ(rig.Filled(kBrokenHp), 2);
  EXPECT_EQ(rig.Overlay(), "2:stage1 ");
}

TEST_F(TackleHpTest, AnUpdateWhileSwitchedOffWaitsUntilTheObjectIsOnAndADestroyedHeartStops) {
  HeartsRig rig = MakeHearts();
  rig.object->SetActive(false);
  rig.hearts->SetHp(3.0f, true, false);
  // Twice the length of the ease passes while the object is off, so an update that ran regardless
  // would be complete by now.
  Step(1.0);
  EXPECT_EQ(rig.Filled(kHp), 0) << "waits while off";
  rig.object->SetActive(true);
  Step(1.0);
  EXPECT_EQ(rig.Filled(kHp), 3);

  HeartsRig gone = MakeHearts();
  gone.hearts->SetHp(5.0f, 0.0f, false);
  // Stops an eighth of a second into the ease, so that there is still something left to draw when
  // the object is destroyed.
  Step(0.125);
  plat::Object::Destroy(gone.object);
  engine.RunFrame(kStep);  // the object ends at the end of this frame
  // Counted only after the frame in which Destroy takes effect, since that frame may still draw.
  // The rig's pointers keep the images readable.
  const int drawn = gone.Filled(kHp);
  // Makes sure that the ease really was cut short; with five hearts already filled, the last check
  // would prove nothing.
  EXPECT_LT(drawn, 5);
  Step(1.0);
  EXPECT_EQ(gone.Filled(kHp), drawn) << "no draw after the heart's end";
}

TEST_F(TackleHpTest, TheStatusWritesTheLevelAndAnimatesTheHeartsFromEmpty) {
  auto object = plat::GameObject::CreateUI("Status");
  const auto status = object->AddComponent<UITackleStatus>();
  TextRig level = MakeText("Level", 200.0f, object.get());
  // The hearts hang below the status object and have a clip player of their own, apart from the
  // one for the level.
  HeartsRig hearts = MakeHearts(5, object.get());
  const auto levelClips = object->AddComponent<plat::ClipAnimation>();
  levelClips->AddState("AddLevel", 1.0f);
  status->levelTxt.Set(level.control);
  status->tackleHp.Set(hearts.hearts);
  status->animationPlayer.Set(levelClips);
  auto model = std::make_shared<UITackleStatusViewModel>();
  model->Level = 12;
  model->Hp = 3.4f;
  model->IsBroken = true;
  auto init = status->InitializeAsync(model, {});
  engine.RunUntilComplete(init);
  EXPECT_EQ(level.control->GetText(), "12");
  // InitializeAsync returns without waiting for the hearts, so the ease has to be stepped through
  // here.
  Step(0.625);
  EXPECT_EQ(hearts.Filled(kBrokenHp), 3);
  // For 3.4 the fraction gives 1.6, rounded up to 2, minus one: stage1 on heart index 3.
  EXPECT_EQ(hearts.Overlay(), "3:stage1 ");
  EXPECT_FALSE(levelClips->IsPlaying("AddLevel")) << "a refresh never plays the level clip";
  // A later refresh starts again from empty.
  model->Hp = 1.0f;
  model->SetChanged();
  auto again = status->UpdateViewAsync(0, {});
  engine.RunUntilComplete(again);
  // Zero although three hearts were filled a moment ago: the refresh restarts from empty instead
  // of easing from 3.4 down to 1.0.
  EXPECT_EQ(hearts.Filled(kBrokenHp), 0);
  Step(0.625);
  EXPECT_EQ(hearts.Filled(kBrokenHp), 1);
  // Writes the text directly without touching the model; the second argument asks for the level
  // clip.
  status->SetLevel(13, true);
  EXPECT_EQ(level.control->GetText(), "13");
  EXPECT_TRUE(levelClips->IsPlaying("AddLevel"));
}

}  // namespace
}  // namespace nerolu::test

namespace nerolu::test {
namespace {

// --- skill values and part icons --------------------------------------------------------------

class SkillValueTest : public CardPartsFixture {
 protected:
  void SetUp() override {
    CardPartsFixture::SetUp();
    const std::vector<std::uint8_t> rgba(2 * 2 * 4, 0x7F);
    const auto png = plat::EncodePng(2, 2, rgba);
    // Only icons that the tests below ask for are written. A new case with another icon needs its
    // file added here, before the loader starts.
    for (const char* file : {"common_icon_se_repair.png", "common_icon_se_lessen.png", "common_icon_sr_neighbor_cross.png",
                             "common_icon_sr_sameluretype_zavo.png", "common_icon_sr_sameluretype_shrimp.png"})
      Put(std::string(AssetLoader::LocalAssetRootDir) + "/Common/Texture/Common/" + file, std::string(png.begin(), png.end()));
    host = plat::GameObject::Create("Loader");
    assetLoader = host->AddComponent<AssetLoader>();
    auto started = assetLoader->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(started);
    assets = std::make_unique<AssetUtil>(assetLoader);
    object = plat::GameObject::CreateUI("Skill");
    view = object->AddComponent<UISkillValue>();
    icon = plat::GameObject::CreateUI("Icon", object.get())->AddComponent<plat::Image>();
    text = MakeText("Text", 400.0f, object.get());
    view->imgSkillValueIcon.Set(icon);
    view->txtSkillValue.Set(text.control);
  }
  void TearDown() override {
    // Released before the loader it was built from is disposed; the base fixture follows last.
    assets.reset();
    assetLoader->Dispose();
    CardPartsFixture::TearDown();
  }
  // Runs the draw to its end, icon load included. All calls in a test share one view, so each draw
  // starts from what the previous one left behind, which the power test relies on.
  void Init(std::shared_ptr<UISkillValueViewModel> model) {
    auto init = view->InitializeAsync(std::move(model), {});
    engine.RunUntilComplete(init);
  }

  std::shared_ptr<plat::GameObject> host;
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assets;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UISkillValue> view;
  std::shared_ptr<plat::Image> icon;
  TextRig text;
};

TEST_F(SkillValueTest, EachKindWritesItsTitleCasedNameAndShowsItsIconOnceInitialised) {
  struct Case {
    std::shared_ptr<UISkillValueViewModel> model;
    const char* text;
    const char* iconPart;
  };
  // The lure type matters only for SAME_LURE_TYPE, where ZAVO selects the zavo icon.
  // CROSS_NEIGHBOR is given BUG and still shows its own icon.
  const Case cases[] = {
      {std::make_shared<UISkillValueViewModel>(ETackleSkillEffectType::AUTO_REPAIR), "Auto Repair", "repair"},
      {std::make_shared<UISkillValueViewModel>(ETackleSkillRangeType::CROSS_NEIGHBOR, ELureType::BUG), "Cross Neighbor", "neighbor_cross"},
      {std::make_shared<UISkillValueViewModel>(ETackleSkillRangeType::SAME_LURE_TYPE, ELureType::ZAVO), "Same Lure Type", "sameluretype_zavo"},
      {std::make_shared<UISkillValueViewModel>(EItemSkillEffectType::SHIELD), "Shield", "lessen"},
      {std::make_shared<UISkillValueViewModel>(EItemSkillRangeType::SHRIMP_LURE_TYPE), "Shrimp Lure Type", "sameluretype_shrimp"},
  };
  for (const Case& c : cases) {
    Init(c.model);
    EXPECT_EQ(text.control->GetText(), c.text);
    // Looks for a part of the sprite name only, so the case does not depend on the rest of it.
    EXPECT_NE(icon->spriteName().find(c.iconPart), std::string::npos) << c.text << ": " << icon->spriteName();
  }
  // Underscores become spaces and each word keeps only its first letter in upper case.
  EXPECT_EQ(UISkillValue::GetTopUpperTypeName("ZAVO_LURE_TYPE"), "Zavo Lure Type");
  EXPECT_EQ(UISkillValue::GetTopUpperTypeName("BONUS"), "Bonus");
}

TEST_F(SkillValueTest, PowerTextsHaveOneDecimalAndLeaveTheIcon) {
  // Gives the view an icon first, so that the power draws have something they could wrongly
  // replace.
  Init(std::make_shared<UISkillValueViewModel>(ETackleSkillEffectType::SHIELD));
  const std::string shown = icon->spriteName();
  // The value is cut to one decimal, 12.34 becoming 12.3. The flag adds a leading plus and a
  // percent sign of normal size; without it there is no plus and a size tag makes the percent sign
  // smaller.
  const std::tuple<float, bool, const char*> cases[] = {
      {7.0f, true, "+7.0%"}, {12.34f, false, "12.3<size=0.82em>%"}, {12.5f, true, "+12.5%"}, {0.0f, false, "0.0<size=0.82em>%"}};
  for (const auto& [value, plus, expected] : cases) {
    Init(std::make_shared<UISkillValueViewModel>(value, plus));
    EXPECT_EQ(text.control->GetText(), expected);
    EXPECT_EQ(icon->spriteName(), shown);
  }
}

TEST_F(SkillValueTest, OnlyTheNewestDrawSetsTheIcon) {
  Init(std::make_shared<UISkillValueViewModel>(ETackleSkillEffectType::SHIELD));  // the shield icon is now cached
  // This draw still has to load its icon, while the one started next finds its icon cached and can
  // finish first. The late load must then not replace the newer icon.
  auto older = view->SetTackleSkillEffectAsync(ETackleSkillEffectType::AUTO_REPAIR, {});
  auto newer = view->SetTackleSkillEffectAsync(ETackleSkillEffectType::SHIELD, {});
  // Both draws are run to their end, so the older one has had its chance to write before the icon
  // is checked.
  engine.RunUntilComplete(older);
  engine.RunUntilComplete(newer);
  EXPECT_EQ(text.control->GetText(), "Shield");
  EXPECT_NE(icon->spriteName().find("lessen"), std::string::npos) << icon->spriteName();
}

struct PartsRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UITackleParts> parts;
  std::shared_ptr<plat::Image> icon;
  TextRig name;

  PartsRig() {
    object = plat::GameObject::CreateUI("Part");
    parts = object->AddComponent<UITackleParts>();
    icon = plat::GameObject::CreateUI("Icon", object.get())->AddComponent<plat::Image>();
    name = MakeText("Name", 400.0f, object.get());
    parts->partsIcon.Set(icon);
    parts->partsName.Set(name.control);
    // The position in these arrays selects the icon: the cases expect the third lure sprite for
    // ZAVO and the second reel sprite for AUTOMATIC. Reordering a list changes which sprite a kind
    // shows.
    parts->lureIconSpriteArray = {"lure_bug", "lure_shrimp", "lure_zavo"};
    parts->reelIconSpriteArray = {"reel_manual", "reel_automatic", "reel_hybrid"};
    parts->effectIconSpriteArray = {"se_bonus", "se_repair", "se_shield"};
    parts->rangeIconSpriteArray = {"sr_self", "sr_nv", "sr_nh", "sr_v", "sr_h", "sr_cross", "sr_same", "sr_all", "sr_ncross"};
    parts->sameLureTypeIconSpriteArray = {"same_bug", "same_shrimp", "same_zavo"};
  }
};

TEST_F(SkillValueTest, PartsShowTheirIconTintAndNameByKind) {
  struct Case {
    std::shared_ptr<UITacklePartsViewModel> model;
    const char* sprite;
    plat::Color color;
    const char* name;
  };
  // The text beside a range type matters only for SAME_LURE_TYPE: "SHRIMP" picks from the icons by
  // lure type, and an empty text falls back to the general sr_same. CROSS_NEIGHBOR ignores its
  // "BUG".
  const Case cases[] = {
      {std::make_shared<UITacklePartsViewModel>(ELureType::ZAVO), "lure_zavo", kBigZavo, "Zavo"},
      {std::make_shared<UITacklePartsViewModel>(EReelType::AUTOMATIC), "reel_automatic", kAutomatic, "Automatic"},
      // Skill parts keep the colour and the name the part showed before.
      {std::make_shared<UITacklePartsViewModel>(ETackleSkillEffectType::SHIELD), "se_shield", kUntouched, "Before"},
      {std::make_shared<UITacklePartsViewModel>(ETackleSkillRangeType::SAME_LURE_TYPE, "SHRIMP"), "same_shrimp", kUntouched, "Before"},
      {std::make_shared<UITacklePartsViewModel>(ETackleSkillRangeType::SAME_LURE_TYPE, ""), "sr_same", kUntouched, "Before"},
      {std::make_shared<UITacklePartsViewModel>(ETackleSkillRangeType::CROSS_NEIGHBOR, "BUG"), "sr_ncross", kUntouched, "Before"},
  };
  for (const Case& c : cases) {
    PartsRig rig;
    rig.icon->set_color(kUntouched);
    rig.name.control->SetText("Before");
    // Switched off first, to show that drawing a part also switches its object on.
    rig.object->SetActive(false);
    auto init = rig.parts->InitializeAsync(c.model, {});
    engine.RunUntilComplete(init);
    EXPECT_EQ(rig.icon->spriteName(), c.sprite);
    EXPECT_EQ(rig.icon->color(), c.color) << c.sprite;
    EXPECT_EQ(rig.name.control->GetText(), c.name) << c.sprite;
    EXPECT_TRUE(rig.object->activeSelf()) << c.sprite;
  }
  // Unlike the function of the same name in UISkillValue, this one raises only the first letter of
  // the whole name and keeps the underscores.
  EXPECT_EQ(UITackleParts::GetTopUpperTypeName("SAME_LURE_TYPE"), "Same_lure_type");
}

TEST_F(SkillValueTest, AClearedPartShowsAgainAtTheNextRefreshAndUnknownNamesHaveNoIcon) {
  PartsRig rig;
  auto init = rig.parts->InitializeAsync(std::make_shared<UITacklePartsViewModel>(EReelType::HYBRID), {});
  engine.RunUntilComplete(init);
  rig.parts->Clear();
  EXPECT_EQ(rig.icon->spriteName(), "");
  EXPECT_EQ(rig.name.control->GetText(), "");
  EXPECT_FALSE(rig.object->activeSelf());
  // Clear empties the sprite and the name and hides the object but keeps the bound model, so a
  // plain refresh brings the hybrid reel back.
  auto again = rig.parts->UpdateViewAsync(0, {});
  engine.RunUntilComplete(again);
  EXPECT_EQ(rig.icon->spriteName(), "reel_hybrid");
  EXPECT_EQ(rig.name.control->GetText(), "Hybrid");
  EXPECT_TRUE(rig.object->activeSelf());
  // An unknown lure name is still written as text, "Num", while the sprite stays as it was because
  // no icon belongs to it.
  rig.parts->SetValue(ETacklePartsType::LURE, "NUM", "");
  EXPECT_EQ(rig.icon->spriteName(), "reel_hybrid") << "NUM is past the icons";
  rig.parts->SetValue(ETacklePartsType::LINE, "LINE", "");
  // "Num" is left over from the call before, which shows that the LINE kind did not write its own
  // name.
  EXPECT_EQ(rig.name.control->GetText(), "Num") << "a line draws nothing";
}

}  // namespace
}  // namespace nerolu::test

#include "game/ui/GameUIComponentRegistry.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu::test {
namespace {

// --- templates --------------------------------------------------------------------------------

TEST_F(RaritySymbolTest, ATemplateSymbolDrawsTheStarsOfEachCopy) {
  // The component types must be registered before the template is loaded, because the JSON names
  // them by their type strings.
  plat::UIComponentTypes::RegisterAll();
  GameUIComponentRegistry::RegisterAll();
  // This type gets a reader that ignores its JSON. It is registered for this test only and removed
  // again at the end.
  plat::ComponentRegistry::Register<plat::Image>("Image", [](plat::Image&, const nlohmann::json&) {});
  nlohmann::json children = nlohmann::json::array({{{"name", "Bg"}, {"rect", true}, {"components", {{{"$type", "Image"}}}}}});
  nlohmann::json stars = nlohmann::json::array();
  for (int i = 0; i < 5; ++i) {
    children.push_back({{"name", "Star" + std::to_string(i)}, {"rect", true}, {"components", {{{"$type", "Image"}}}}});
    // The same names serve as child object names and as the paths in the symbol's two lists, so
    // both have to be built in step.
    stars.push_back("Star" + std::to_string(i));
  }
  Put("UI/Rarity.prefab",
      nlohmann::json{{"name", "Rarity"},
                     {"rect", true},
                     {"components", {{{"$type", "UIRaritySymbol"}, {"imgBg", "Bg"}, {"stars", stars}, {"rarityImageArray", stars}}}},
                     {"children", children}});
  auto handle = store.LoadAsset<plat::GameObject>("UI/Rarity.prefab");
  // Fatal, because the result is dereferenced in the next lines.
  ASSERT_EQ(handle.Status(), plat::AsyncOperationStatus::Succeeded);
  const auto first = plat::GameObject::Instantiate(*handle.Result());
  const auto second = plat::GameObject::Instantiate(*handle.Result());
  // Both draws are started before either is run to its end, with different rarities and display
  // types. If the copies shared stars, one draw would overwrite the other and the counts of four
  // and two could not both hold.
  auto a = first->GetComponent<UIRaritySymbol>()->InitializeAsync(
      std::make_shared<UIRaritySymbolViewModel>(ETackleRarity::EPIC, EUIRaritySymbolDisplayType::StarOnly), {});
  auto b = second->GetComponent<UIRaritySymbol>()->InitializeAsync(
      std::make_shared<UIRaritySymbolViewModel>(ETackleRarity::UNCOMMON, EUIRaritySymbolDisplayType::Default), {});
  engine.RunUntilComplete(a);
  engine.RunUntilComplete(b);
  auto shown = [](const plat::GameObject& root) {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += root.transform().Find("Star" + std::to_string(i))->gameObject().activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(*first), 4);
  EXPECT_EQ(shown(*second), 2);
  // The first copy is StarOnly, so its stars carry the colour; the second uses the default
  // display, so its background does.
  EXPECT_EQ(first->transform().Find("Star0")->gameObject().GetComponent<plat::Image>()->color(), kEpic);
  EXPECT_EQ(second->transform().Find("Bg")->gameObject().GetComponent<plat::Image>()->color(), kUncommon);
  plat::ComponentRegistry::Unregister("Image");
}

}  // namespace
}  // namespace nerolu::test
