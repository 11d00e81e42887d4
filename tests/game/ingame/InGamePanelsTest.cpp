// The in-game panels: their number texts as a table (counts, three-decimal points, signed
// skill percentages with "-" for values approximately zero), the set display's values and
// colours, its item card only with an item, the tab it keeps over closing, idempotent open
// and close, its title naming the cell, the confirmation display's buttons, and the
// caught-zavo slots' texts, colours and icons from the asset folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/app/style/StyleSettings.h"
#include "game/ingame/frame/panels/UIInGamePanels.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/RichText.h"
#include "tests/game/ingame/InGameTestSupport.h"

namespace nerolu {
namespace {

// The table fixes three formats. A count is a plain number after "×", without grouping. A point
// value is rounded to three decimals with half going up, so 12.34567 gives 12.346 and 0.0005 gives
// 0.001. A skill value has at most two decimals and drops trailing zeros, so 99.999 rounds to
// "+100%", and a negative one starts with a space where the plus would stand.
TEST(InGamePanelTextsTest, NumberTextsFollowTheirFormats) {
  // Both strings are filled while the table is built, so the formatters have all run before the
  // first comparison.
  struct Case {
    std::string got;
    std::string want;
  };
  const std::vector<Case> cases{
      {InGamePanelTexts::ZavoCount(0), "×0"},
      {InGamePanelTexts::ZavoCount(3), "×3"},
      {InGamePanelTexts::ZavoCount(1234), "×1234"},
      {InGamePanelTexts::PointValue(plat::Decimal::Zero), "0.000"},
      {InGamePanelTexts::PointValue(plat::Decimal::Parse("1.5")), "1.500"},
      {InGamePanelTexts::PointValue(plat::Decimal::Parse("12.34567")), "12.346"},
      // The server's tokens exactly, beyond a float's 24 bits and with eighteen places.
      {InGamePanelTexts::PointValue(plat::Decimal::Parse("16777217")), "16777217.000"},
      {InGamePanelTexts::PointValue(plat::Decimal::Parse("123456789.123")), "123456789.123"},
      {InGamePanelTexts::PointValue(plat::Decimal::Parse("0.000000000000000001")), "0.000"},
      {InGamePanelTexts::PointValue(plat::Decimal::Parse("0.0005")), "0.001"},
      {InGamePanelTexts::SkillValue(12.5f), "+12.5%"},
      {InGamePanelTexts::SkillValue(25.0f), "+25%"},
      {InGamePanelTexts::SkillValue(3.14159f), "+3.14%"},
      {InGamePanelTexts::SkillValue(99.999f), "+100%"},
      {InGamePanelTexts::SkillValue(-7.25f), " -7.25%"},
      {InGamePanelTexts::SkillValue(0.0f), "-"},
      {InGamePanelTexts::SkillValue(-0.0f), "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  // Seven times the smallest float, about 9.8e-45, still counts as zero while 1e-30 does not. The
  // limit has to lie between them; a looser one such as 1e-6 would turn tiny real values into "-".
  EXPECT_TRUE(InGamePanelTexts::IsApproximatelyZero(std::numeric_limits<float>::denorm_min() * 7));
  EXPECT_FALSE(InGamePanelTexts::IsApproximatelyZero(1.0e-30f));
}

// Wires a set display by hand: six value texts, three parts, an item card and a view model shared
// with the test. The constructor only connects them, so a test fills the model first and then
// calls Initialize.
class InGamePanelsTest : public ingame_test::InGameFixture {
 protected:
  InGamePanelsTest() {
    root = plat::GameObject::CreateUI("SetDisplay");
    display = root->AddComponent<UIInGameSetDisplay>();
    // The order of this list gives the index into texts: bonus, auto repair, shield, reel, lure,
    // revival. The expected strings of the value test are written in the same order.
    for (auto* link : {&display->bonusValueText, &display->autoRepairValueText, &display->shieldValueText,
                       &display->reelValueText, &display->lureValueText, &display->revivalValueText}) {
      auto object = plat::GameObject::CreateUI("Value", root.get());
      auto label = object->AddComponent<plat::RichText>();
      auto text = object->AddComponent<UIText>();
      // The UIText reaches its label through this link, so the RichText has to be added first.
      text->text.Set(label);
      link->Set(text);
      texts.push_back(text);
    }
    for (auto* link : {&display->statusObject, &display->skillObject, &display->loadingObject}) {
      auto object = plat::GameObject::CreateUI("Part", root.get());
      // This aliasing pointer shares ownership of the game object but points at its transform,
      // which has no shared owner of its own. The link therefore keeps the whole object alive.
      link->Set(std::shared_ptr<plat::Transform>(object, &object->transform()));
      parts.push_back(object);
    }
    auto itemObject = plat::GameObject::CreateUI("Item", root.get());
    item = itemObject->AddComponent<UIItemDetailInfo>();
    display->itemDetailInfo.Set(item);
    // Display and test hold the same model object, so a value changed after Initialize is there
    // for the display at its next refresh.
    display->_viewModel = model;
    // The two callbacks write to one log, 0 for the status tab and 1 for the skill tab, so
    // selected gives both the number and the order of tab selections.
    model->OnSelectStatusAction = [this] { selected.push_back(0); };
    model->OnSelectSkillAction = [this] { selected.push_back(1); };
  }
  void Initialize() {
    plat::Task<> init = display->InitializeAsync({});
    engine.RunUntilComplete(init, 20);
    // An ASSERT in a helper returns from the helper only. If initialising fails, the test body
    // still runs on and may report further failures.
    ASSERT_TRUE(init.IsCompletedSuccessfully());
  }
  // Takes the index into parts: 0 is status, 1 is skill and 2 is loading.
  [[nodiscard]] bool Active(int part) const { return parts[static_cast<std::size_t>(part)]->activeSelf(); }

  std::shared_ptr<plat::GameObject> root;
  std::shared_ptr<UIInGameSetDisplay> display;
  std::shared_ptr<UIInGameSetDisplayViewModel> model = std::make_shared<UIInGameSetDisplayViewModel>();
  std::vector<std::shared_ptr<UIText>> texts;
  std::vector<std::shared_ptr<plat::GameObject>> parts;  // status, skill, loading
  std::shared_ptr<UIItemDetailInfo> item;
  std::vector<int> selected;
};

// Only bonus and shield are set, so indexes 0 and 2 carry a percentage and the other four show the
// "-" of a zero value.
TEST_F(InGamePanelsTest, TheSetDisplayShowsTheCellsValuesAndHidesAMissingItem) {
  model->BonusValue = 25.0f;
  model->ShieldValue = 12.5f;
  Initialize();
  EXPECT_FALSE(Active(2)) << "loaded";
  EXPECT_FALSE(item->gameObject().activeSelf()) << "no item, no item card";
  const std::vector<std::string> want{"+25%", "-", "+12.5%", "-", "-", "-"};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i]->GetText(), want[i]) << i;
    // The wanted colour is derived from the wanted text: a "-" goes with the none style, a
    // positive percentage with the plus style.
    const std::int64_t style = want[i] == "-" ? UIInGameSetDisplay::NoneColorStyle : UIInGameSetDisplay::PlusColorStyle;
    EXPECT_EQ(texts[i]->GetColor(), Style::GetTextColor(style)) << i;
  }
  display->SetLoading();
  EXPECT_TRUE(Active(2));
  // Loading replaces the two percentages shown before as well, so no value of the previous cell
  // stays visible while the next one loads.
  for (const auto& text : texts) EXPECT_EQ(text->GetText(), "-");
}

TEST_F(InGamePanelsTest, TheTabSurvivesClosingAndOpenAndCloseAreIdempotent) {
  Initialize();
  EXPECT_TRUE(Active(0));
  EXPECT_FALSE(Active(1));
  display->OnSelectSkill();
  EXPECT_EQ(model->DisplayMode, UIInGameSetDisplayDisplayMode::SkillMode);
  // Drops what initialising and the tab choice have logged, so the checks below see just the
  // entries that closing and opening add.
  selected.clear();

  // No engine frame runs from here to the end of the test. Closing and opening must take effect
  // within the call itself, before any wait inside the task.
  plat::Task<> close = display->CloseAsync({});
  EXPECT_FALSE(display->IsOpen());
  EXPECT_FALSE(Active(0) || Active(1));
  plat::Task<> closeAgain = display->CloseAsync({});
  EXPECT_TRUE(selected.empty());

  plat::Task<> open = display->OpenAsync({});
  EXPECT_TRUE(display->IsOpen());
  EXPECT_TRUE(Active(1)) << "the skill tab again";
  EXPECT_FALSE(Active(0));
  plat::Task<> openAgain = display->OpenAsync({});
  // Two opens leave exactly one entry. The first selects the remembered skill tab again, the
  // second finds the panel open and must not call the action.
  EXPECT_EQ(selected, std::vector<int>{1}) << "opening an open panel changes nothing";

  display->SetDisplayMode(7);
  EXPECT_TRUE(Active(1)) << "an unknown mode changes nothing";
}

TEST_F(InGamePanelsTest, TheTitleNamesTheCellThroughItsLocalisedPattern) {
  auto titleObject = plat::GameObject::CreateUI("Title", root.get());
  titleObject->AddComponent<plat::RichText>();
  auto title = titleObject->AddComponent<UIText>();
  title->text.Set(titleObject->GetComponent<plat::RichText>());
  display->deckSetTitleText.Set(title);
  // The localise event is an optional part of the display, so it has to be created before its key
  // can be set.
  display->deckSetLocalizeStringEvent.emplace();
  display->deckSetLocalizeStringEvent->key = "Cell {0}";  // without a table the key stands for the pattern
  model->DeckPosition = DeckPosition(12);
  Initialize();
  EXPECT_EQ(title->GetText(), "Cell 12");
  model->DeckPosition = DeckPosition(3);
  // Position 3 must give "Cell 3" from the same pattern. Had the first refresh stored its finished
  // text "Cell 12" as the pattern, there would be no {0} left to fill here.
  plat::Task<> update = display->UpdateViewAsync(0, {});
  engine.RunUntilComplete(update, 20);
  EXPECT_EQ(title->GetText(), "Cell 3") << "each refresh names the cell shown";
}

TEST_F(InGamePanelsTest, TheConfirmationButtonsCallTheirActionsWhenSet) {
  auto object = plat::GameObject::CreateUI("Confirmation");
  auto confirmation = object->AddComponent<UIInGameConfirmationDisplay>();
  auto confirmationModel = std::make_shared<UIInGameConfirmationDisplayViewModel>();
  confirmation->_viewModel = confirmationModel;
  plat::Task<> init = confirmation->InitializeAsync({});
  engine.RunUntilComplete(init, 5);
  // Both actions of the model are still unset, so the handler has to check for that and return
  // without a call.
  confirmation->OnClickConfirmBtn();  // nothing bound yet
  std::vector<std::string> clicks;
  confirmationModel->OnClickConfirmAction = [&] { clicks.push_back("confirm"); };
  confirmationModel->OnClickContinueAction = [&] { clicks.push_back("continue"); };
  // The buttons are pressed in the reverse of the order in which the actions were set, so swapped
  // handlers would show up in clicks.
  confirmation->OnClickContinueBtn();
  confirmation->OnClickConfirmBtn();
  EXPECT_EQ(clicks, (std::vector<std::string>{"continue", "confirm"}));
}

// The four slots over an asset folder with the four icons and a style with four colours.
class InGameZavoStatusTest : public ingame_test::InGameFixture {
 protected:
  InGameZavoStatusTest() {
    // Two by two pixels of four bytes make 16 bytes. The four files get the same picture, so the
    // test tells icons apart by sprite name and not by content.
    const std::vector<std::uint8_t> rgba(2 * 2 * 4, 0x7F);
    const auto png = plat::EncodePng(2, 2, rgba);
    for (const char* file : {"common_icon_smallfish_s.png", "common_icon_midfish_s.png", "common_icon_bigfish_s.png",
                             "common_icon_squid_s.png"}) {
      // The path starts at the same root folder that the store member was given; in another folder
      // the loader would not find the icons.
      const auto path = folder.path() / "root" / AssetLoader::LocalAssetRootDir / "Common/Texture/Common" / file;
      // An output stream does not create directories, so they must exist before the file is
      // opened.
      std::filesystem::create_directories(path.parent_path());
      // The stream is a temporary and closes at the end of this statement, so each icon is
      // completely written before the loader starts.
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                  static_cast<std::streamsize>(png.size()));
    }
    host = plat::GameObject::Create("Loader");
    assetLoader = host->AddComponent<AssetLoader>();
    plat::Task<> started = assetLoader->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(started);
    assetUtil = std::make_unique<AssetUtil>(assetLoader);
    repository = host->AddComponent<StyleSettingsRepository>();
    // The colours are in place before the repository is initialised, and the style is built from
    // it after that. The names follow the order of kColors: small, mid, big, squid.
    repository->imgColorStyleSettings.colorStyleSettingList = {
        {"SmallZavoColor", kColors[0]}, {"MidZavoColor", kColors[1]}, {"BigZavoColor", kColors[2]},
        {"SquidColor", kColors[3]}};
    plat::Task<> styled = repository->InitializeServiceAsync({});
    engine.RunUntilComplete(styled);
    style = std::make_unique<Style>(repository);

    panel = plat::GameObject::CreateUI("ZavoStatus")->AddComponent<UIInGameZavoStatus>();
    // The link order makes slots[0] to slots[3] the panel's slots 1 to 4, which the test matches
    // with kColors by index.
    for (auto* link : {&panel->zavoStatus1, &panel->zavoStatus2, &panel->zavoStatus3, &panel->zavoStatus4}) {
      auto slotObject = plat::GameObject::CreateUI("Slot", &panel->gameObject());
      auto slot = slotObject->AddComponent<UIGetZavoStatus>();
      const auto image = [&](kiv::ComponentLink<plat::Image>& field) {
        auto object = plat::GameObject::CreateUI("Image", slotObject.get());
        field.Set(object->AddComponent<plat::Image>());
      };
      image(slot->imgZavoIconBg);
      image(slot->imgZavoIconMain);
      const auto text = [&](kiv::ComponentLink<UIText>& field) {
        auto object = plat::GameObject::CreateUI("Text", slotObject.get());
        auto label = object->AddComponent<plat::RichText>();
        auto uiText = object->AddComponent<UIText>();
        uiText->text.Set(label);
        field.Set(uiText);
      };
      text(slot->txtZavoCount);
      text(slot->txtPointValue);
      link->Set(slot);
      slots.push_back(slot);
    }
  }
  // The body runs before any member is destroyed, so the style and then the asset helper go while
  // the repository, the loader and the panel still exist.
  ~InGameZavoStatusTest() override {
    style.reset();
    assetUtil.reset();
  }

  static constexpr plat::Color kColors[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  // Members are initialised before the constructor body runs, so the store is created before the
  // icon files are written.
  plat::AssetStore store{plat::AssetStoreSettings{folder.path() / "root", folder.path() / "cache", nullptr}};
  std::shared_ptr<plat::GameObject> host;
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assetUtil;
  std::shared_ptr<StyleSettingsRepository> repository;
  std::unique_ptr<Style> style;
  std::shared_ptr<UIInGameZavoStatus> panel;
  std::vector<std::shared_ptr<UIGetZavoStatus>> slots;
};

TEST_F(InGameZavoStatusTest, EachSlotShowsItsSizesCountPointsColourAndIcon) {
  auto model = std::make_shared<UIInGameZavoStatusViewModel>();
  const EZavoType types[4] = {EZavoType::S, EZavoType::M, EZavoType::L, EZavoType::X};
  // Pointers to the four model fields let one loop give each slot a view model of its own. Sharing
  // one would make the four slots show the same type and count.
  std::shared_ptr<UIGetZavoStatusViewModel>* fields[4] = {&model->ZavoStatus1, &model->ZavoStatus2,
                                                          &model->ZavoStatus3, &model->ZavoStatus4};
  for (int i = 0; i < 4; ++i) {
    *fields[i] = std::make_shared<UIGetZavoStatusViewModel>();
    (*fields[i])->ZavoType = types[i];
  }
  // Only the second slot gets values. The others must stay at "×0" and "0.000", which shows that
  // no slot takes a neighbour's numbers.
  model->ZavoStatus2->ZavoCount = 3;
  model->ZavoStatus2->PointValue = plat::Decimal::Parse("1.5");
  panel->_viewModel = model;
  plat::Task<> init = panel->InitializeAsync({});
  engine.RunUntilComplete(init, 50);
  ASSERT_TRUE(init.IsCompletedSuccessfully());

  const std::string counts[4] = {"×0", "×3", "×0", "×0"};
  const std::string points[4] = {"0.000", "1.500", "0.000", "0.000"};
  std::vector<std::string> icons;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto& slot = *slots[static_cast<std::size_t>(i)];
    EXPECT_EQ(slot.txtZavoCount.Get(slot)->GetText(), counts[i]);
    EXPECT_EQ(slot.txtPointValue.Get(slot)->GetText(), points[i]);
    EXPECT_EQ(slot.imgZavoIconBg.Get(slot)->color(), kColors[i]);
    icons.push_back(slot.imgZavoIconMain.Get(slot)->spriteName());
    EXPECT_FALSE(icons.back().empty()) << "the size's icon is shown";
  }
  for (int i = 1; i < 4; ++i) EXPECT_NE(icons[static_cast<std::size_t>(i)], icons[0]) << "each size its own icon";

  // A refresh of the panel binds the slots again; a type outside S..X looks like S.
  model->ZavoStatus4->ZavoType = static_cast<EZavoType>(9);
  // The fourth slot showed "×0" and the squid colour until now. "×1" together with the first
  // colour and icon can therefore only come from the second binding.
  model->ZavoStatus4->ZavoCount = 1;
  plat::Task<> update = panel->UpdateViewAsync(0, {});
  engine.RunUntilComplete(update, 50);
  ASSERT_TRUE(update.IsCompletedSuccessfully());
  const auto& last = *slots[3];
  EXPECT_EQ(last.txtZavoCount.Get(last)->GetText(), "×1");
  EXPECT_EQ(last.imgZavoIconBg.Get(last)->color(), kColors[0]);
  EXPECT_EQ(last.imgZavoIconMain.Get(last)->spriteName(), icons[0]);
}

}  // namespace
}  // namespace nerolu
