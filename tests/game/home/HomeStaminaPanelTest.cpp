// The home page's stamina panel on stepped frames: the first draw counts up over half a
// second and later draws wait for it; the full, "Empty" and refill lines with their
// localised times; the zero mode; the opening and closing clips.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/home/parts/UIHomePartViewModels.h"
#include "game/home/parts/UIHomeStaminaInfo.h"
#include "game/ui/controls/gauge/UIGauge.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/text/DateTimeFormatter.h"
#include "platform/time/UtcClock.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/RichText.h"
#include "tests/game/ui/CardTestSupport.h"

namespace nerolu {
namespace {

// The date is fixed and the kind is UTC, so times made here differ in hour and minute alone and
// can be compared with the clock below.
plat::DateTime StaminaPanelAt(int hour, int minute) {
  return plat::DateTime(2025, 3, 1, hour, minute, 0, 0, plat::DateTimeKind::Utc);
}

// Builds the localisation, then a panel with its texts, gauge and two line containers linked by
// hand. A test fills the model, initialises the panel, lets the count-up finish where it needs
// settled values, and then changes the model and redraws.
class HomeStaminaPanelTest : public test::CardViewFixture {
 protected:
  void SetUp() override {
    CardViewFixture::SetUp();
    StartTexts();
    root = plat::GameObject::CreateUI("Stamina");
    panel = root->AddComponent<UIHomeStaminaInfo>();
    deckNum = Text("DeckNum", root.get());
    panel->deckNumTxt.Set(deckNum);
    auto gaugeObject = plat::GameObject::CreateUI("Gauge", root.get());
    auto gauge = gaugeObject->AddComponent<UIGauge>();
    // Kept as a member because Fill() reads the gauge's level back from this image.
    current = plat::GameObject::CreateUI("Current", gaugeObject.get())->AddComponent<plat::Image>();
    gauge->currentValue.Set(current);
    gauge->addValue.Set(plat::GameObject::CreateUI("Add", gaugeObject.get())->AddComponent<plat::Image>());
    panel->deckNumGauge.Set(gauge);
    // The full line and the not-full line each have a container with their texts as children.
    // Hiding a container leaves the texts' own flags alone, so the tests check containers and
    // texts separately.
    fullRect = Rect("Full", panel->fullDisplayRect);
    fullText = Text("FullText", fullRect.get());
    panel->fullDisplayTxt.Set(fullText);
    notFullRect = Rect("NotFull", panel->notFullDisplayRect);
    hoursText = Text("Hours", notFullRect.get());
    minutesText = Text("Minutes", notFullRect.get());
    fullTimeText = Text("FullTime", notFullRect.get());
    panel->notFullDisplayValueTxt.Set(hoursText);
    panel->notFullDisplayValueTxtMinOnly.Set(minutesText);
    panel->notFullDisplayFullValueTxt.Set(fullTimeText);
    // Two forms of the refill time: one with hours and minutes, the other for times under an hour.
    // Each belongs to its own text control, and the panel shows one of the two.
    panel->notFullDisplayTimeLocalizeStringEvent = Localized("StaminaRefillTime");
    panel->notFullDisplayTimeLocalizeStringMinOnlyEvent = Localized("StaminaRefillTimeMin");
    initGame = Text("InitGame", root.get());
    panel->initGameTxt.Set(initGame);
  }

  /// The common table with "Empty" and the home table with the full line and the two times.
  void StartTexts() {
    // Turns key and text pairs into the table's JSON shape, with each text filed under the single
    // locale "en-US" that is selected below.
    const auto entries = [](std::initializer_list<std::pair<const char*, const char*>> list) {
      nlohmann::json out = nlohmann::json::object();
      for (const auto& [key, text] : list) out[key] = {{"en-US", text}};
      return out;
    };
    Put("Localization/CommonString.json",
        nlohmann::json{{"name", "CommonString"}, {"entries", entries({{"Empty", "No tackle set"}})}});
    // With these formats, 65 minutes reads "1h 05m", the minutes padded to two digits, and 40
    // minutes reads "40m" without an hour part.
    Put("Localization/HomeString.json",
        nlohmann::json{{"name", "HomeString"},
                       {"entries", entries({{"FullRefill", "Stamina full"},
                                            {"StaminaRefillTime", "{0}h {1:00}m"},
                                            {"StaminaRefillTimeMin", "{0}m"}})}});
    auto object = plat::GameObject::Create("Localization");
    localizeController = object->AddComponent<kiv::LocalizeController>();
    localizeController->commonTableName = "CommonString";
    localizeController->commonLocalizeStringTables = {plat::TableReference::ByName("CommonString"),
                                                      plat::TableReference::ByName("HomeString")};
    localizeFacade = std::make_unique<kiv::KivLocalize>(localizeController);
    Start(localizeController);
    SelectLocale("en-US");
  }
  static plat::LocalizeStringEvent Localized(const char* key) {
    plat::LocalizeStringEvent text;
    text.table = plat::TableReference::ByName("HomeString");
    text.key = key;
    return text;
  }
  std::shared_ptr<UIText> Text(const char* name, plat::GameObject* parent) {
    auto object = plat::GameObject::CreateUI(name, parent);
    auto label = plat::GameObject::CreateUI("Label", object.get())->AddComponent<plat::RichText>();
    auto text = object->AddComponent<UIText>();
    text->text.Set(label);
    text->SetIsSkipAdjustWidth(true);
    return text;
  }
  std::shared_ptr<plat::GameObject> Rect(const char* name, kiv::ComponentLink<plat::RectTransform>& link) {
    auto object = plat::GameObject::CreateUI(name, root.get());
    link.Set(object->GetComponent<plat::RectTransform>());
    return object;
  }
  // Parses the numbers from strings, so that a midpoint such as 12.25 is an exact decimal when it
  // comes to be rounded. It changes the model but draws nothing; Redraw() has to follow once the
  // panel is initialised.
  void Model(const char* value, const char* max) {
    model->DeckNumGaugeValue = Stamina(plat::Decimal::Parse(value));
    model->DeckNumGaugeMaxValue = Stamina(plat::Decimal::Parse(max));
  }
  void Initialize() {
    plat::Task<> init = panel->InitializeAsync(model, {});
    engine.RunUntilComplete(init, 100);
  }
  /// Marks the model changed and lets the updater redraw the panel.
  void Redraw() {
    model->SetChanged();
    FrameAndUpdate();
  }
  /// Runs frames until the count-up has ended.
  void FinishCount() {
    // The limit of 20 frames is far more than half a second of count-up needs, as two frames make
    // a quarter of a second. A count that never ends therefore fails the check below instead of
    // looping for ever.
    for (int i = 0; i < 20 && panel->IsAnimationPlaying(); ++i) FrameAndUpdate();
    ASSERT_FALSE(panel->IsAnimationPlaying());
  }
  [[nodiscard]] float Fill() const {
    // The level is the image's right anchor as a fraction of the gauge's width, so 10 of 40 reads
    // 0.25. A hidden image counts as zero, whatever its anchor says.
    return current->gameObject().activeSelf() ? current->rectTransform()->anchorMax.x : 0.0f;
  }
  [[nodiscard]] static bool Shown(const std::shared_ptr<plat::GameObject>& object) { return object->activeSelf(); }
  // Looks at the object's own flag and not at its parents, so a text inside a hidden container can
  // still count as shown.
  [[nodiscard]] static bool Shown(const std::shared_ptr<UIText>& text) { return text->gameObject().activeSelf(); }

  // Stands at 05:00, the same instant from which the refill cases count their minutes.
  plat::ManualUtcClock clock{StaminaPanelAt(5, 0)};
  std::shared_ptr<plat::GameObject> root;
  std::shared_ptr<UIHomeStaminaInfo> panel;
  std::shared_ptr<UIText> deckNum;
  std::shared_ptr<plat::Image> current;
  std::shared_ptr<plat::GameObject> fullRect;
  std::shared_ptr<UIText> fullText;
  std::shared_ptr<plat::GameObject> notFullRect;
  std::shared_ptr<UIText> hoursText;
  std::shared_ptr<UIText> minutesText;
  std::shared_ptr<UIText> fullTimeText;
  std::shared_ptr<UIText> initGame;
  std::shared_ptr<UIHomeStaminaInfoViewModel> model = std::make_shared<UIHomeStaminaInfoViewModel>();
};

TEST_F(HomeStaminaPanelTest, TheFirstDrawCountsUpOverHalfASecondAndDirectDrawsWaitForIt) {
  // Filled in before the initialisation, because the first draw counts up to the values it finds
  // then.
  Model("10", "40");
  model->IsSetDeckTackle = model->IsHaveTackle = true;
  Initialize();
  EXPECT_TRUE(panel->IsAnimationPlaying());
  FrameAndUpdate();
  FrameAndUpdate();  // a quarter of a second: about half way
  const std::string midway = deckNum->GetText();
  // The exact number halfway is left open. The count must have left 0.0 and not yet reached 10.0,
  // while the maximum after the slash already reads 40.0.
  EXPECT_NE(midway, "0.0/40.0");
  EXPECT_NE(midway, "10.0/40.0");
  EXPECT_EQ(midway.substr(midway.find('/')), "/40.0");
  // A direct draw during the count leaves the text and the gauge to it.
  Model("30", "40");
  Redraw();
  EXPECT_NE(deckNum->GetText(), "30.0/40.0");
  FinishCount();
  EXPECT_EQ(deckNum->GetText(), "10.0/40.0") << "counted to the value of the first draw";
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
  // The model has held 30 since the draw that was held back, so marking it changed again is enough
  // to bring the new value on screen: 30 of 40 fills 0.75.
  Redraw();
  EXPECT_EQ(deckNum->GetText(), "30.0/40.0");
  EXPECT_FLOAT_EQ(Fill(), 0.75f);
  // A value with more decimals is rounded to one, midpoints away from zero.
  Model("12.25", "40");
  Redraw();
  // 12.25 lies midway between 12.2 and 12.3; rounding to the even digit would give 12.2 instead.
  EXPECT_EQ(deckNum->GetText(), "12.3/40.0");
}

TEST_F(HomeStaminaPanelTest, TheLineTellsFullEmptyOrTheTimeToTheNextRefill) {
  const plat::DateTime now = StaminaPanelAt(5, 0);
  const struct {
    const char* name;
    bool setDeckTackle;
    int refillMinutes;  // from now
    int fullMinutes;    // from now
    bool fullShown;
    const char* fullLine;
    bool notFullShown;
    bool hoursShown;
    const char* timeText;  // in the shown time text
  } cases[] = {
      {"no tackle on the deck", false, 65, 150, true, "No tackle set", false, false, ""},
      {"next refill 1 h 5 min away", true, 65, 150, false, "Stamina full", true, true, "1h 05m"},
      {"next refill 0 h 40 min away", true, 40, 150, false, "Stamina full", true, false, "40m"},
      {"full now", true, 0, 0, true, "Stamina full", false, false, "0m"},
      {"both times already past", true, -5, -30, true, "Stamina full", false, false, "0m"},
  };
  Model("10", "40");
  model->IsHaveTackle = true;
  Initialize();
  // Direct draws wait for the count-up, so it has to be over before the cases redraw the panel.
  FinishCount();
  // One panel goes through all the rows, so each redraw must also undo what the row before it
  // left. The second row, for example, has to hide the full container that the first one showed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model->IsSetDeckTackle = c.setDeckTackle;
    model->StaminaRefillTime = now + plat::TimeSpan::FromMinutes(c.refillMinutes);
    model->StaminaMaxTime = now + plat::TimeSpan::FromMinutes(c.fullMinutes);
    // Hidden by hand before the redraw, so that finding it shown afterwards proves that the draw
    // switched it on.
    fullText->gameObject().SetActive(false);
    Redraw();
    EXPECT_EQ(Shown(fullRect), c.fullShown);
    EXPECT_EQ(Shown(notFullRect), c.notFullShown);
    EXPECT_TRUE(Shown(fullText));
    EXPECT_EQ(fullText->GetText(), c.fullLine);
    EXPECT_FALSE(Shown(initGame));
    // Without a tackle on the deck the time texts are in a hidden container, and their content is
    // not checked.
    if (!c.setDeckTackle) continue;
    // Exactly one of the two time texts is on. 65 minutes has an hour part and takes the hours
    // text; 40 minutes has none and takes the minutes text, as do times already past, which read
    // "0m" and not a negative number.
    EXPECT_EQ(Shown(hoursText), c.hoursShown);
    EXPECT_EQ(Shown(minutesText), !c.hoursShown);
    EXPECT_EQ((c.hoursShown ? hoursText : minutesText)->GetText(), c.timeText);
    // In the rows with 150 minutes the full time is 07:30 UTC, while the refill comes at 06:05 or
    // 05:40, so a mix-up of the two would show. The expected text is converted to local time as
    // well, which keeps the check independent of the machine's time zone.
    EXPECT_EQ(fullTimeText->GetText(), plat::FormatDateTime(model->StaminaMaxTime.ToLocalTime(), "hh:mm tt"))
        << "the full time, not the refill time, in local time";
  }
  panel->ClearText();
  EXPECT_FALSE(Shown(fullText));
}

TEST_F(HomeStaminaPanelTest, WithoutTacklesTheZeroModeShowsItsTextAndFillsNothing) {
  Model("10", "40");
  model->IsSetDeckTackle = model->IsHaveTackle = true;
  model->StaminaMaxTime = model->StaminaRefillTime = StaminaPanelAt(6, 0);
  Initialize();
  FinishCount();
  model->IsSetDeckTackle = model->IsHaveTackle = false;
  model->DisplayMode = UIHomeStaminaInfoDisplayMode::StaminaZero;
  Redraw();
  EXPECT_TRUE(Shown(initGame));
  EXPECT_FALSE(Shown(fullRect));
  EXPECT_FALSE(Shown(notFullRect));
  // The test left 10 and 40 in the model, so these zeros were written there by the panel when it
  // drew the zero mode.
  EXPECT_EQ(model->DeckNumGaugeValue.Value, plat::Decimal(0));
  EXPECT_EQ(model->DeckNumGaugeMaxValue.Value, plat::Decimal(0));
  EXPECT_EQ(deckNum->GetText(), "0.0/0.0");
  EXPECT_FLOAT_EQ(Fill(), 0.0f) << "zero over zero fills nothing";
  // Tackles again: the values come from the next load; the zero text goes away.
  model->IsSetDeckTackle = model->IsHaveTackle = true;
  model->DisplayMode = UIHomeStaminaInfoDisplayMode::Default;
  // The zero mode has overwritten both numbers in the model, so they must be set again before the
  // redraw; 20 of 40 then fills half the gauge.
  Model("20", "40");
  Redraw();
  EXPECT_FALSE(Shown(initGame));
  EXPECT_EQ(deckNum->GetText(), "20.0/40.0");
  EXPECT_FLOAT_EQ(Fill(), 0.5f);
}

TEST_F(HomeStaminaPanelTest, OpeningAndClosingPlayTheirClipToTheEndAndSwitchThePlayerOff) {
  // SetUp() links no clip player, so this test adds one with an opening and a closing state of
  // different lengths.
  auto player = root->AddComponent<plat::ClipAnimation>();
  player->AddState(UIHomeStaminaInfo::EntryAnimState, 0.5f);
  player->AddState(UIHomeStaminaInfo::ExistAnimState, 0.25f);
  panel->simpleAnimation.Set(player);
  using Play = std::function<plat::Task<>()>;
  const struct {
    const char* name;
    Play play;
    const char* state;
  } cases[] = {
      {"open", [&] { return panel->OpenAsync({}, {}); }, UIHomeStaminaInfo::EntryAnimState},
      {"back open", [&] { return panel->BackOpenAsync({}, {}); }, UIHomeStaminaInfo::EntryAnimState},
      {"close", [&] { return panel->CloseAsync(false, {}, {}); }, UIHomeStaminaInfo::ExistAnimState},
      {"back close", [&] { return panel->BackCloseAsync(true, {}, {}); }, UIHomeStaminaInfo::ExistAnimState},
  };
  // The cases share one player, and each ends with it switched off. The next case must therefore
  // switch it on again before its clip can play.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Task<> run = c.play();
    // One frame is shorter than even the closing clip of 0.25, so the task must still be waiting
    // here.
    FrameAndUpdate();
    EXPECT_FALSE(run.IsCompleted()) << "waits for the clip";
    EXPECT_TRUE(player->IsPlaying(c.state));
    engine.RunUntilComplete(run, 20);
    // A normalised time of 1 marks the end of the clip, so the task did not complete partway
    // through it.
    EXPECT_GE(player->GetState(c.state)->normalizedTime(), 1.0f);
    EXPECT_FALSE(player->enabled());
  }
}

}  // namespace
}  // namespace nerolu
