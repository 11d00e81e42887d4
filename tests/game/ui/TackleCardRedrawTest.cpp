// The tackle card and row when they are set up again: a mode set again after other modes
// still shows exactly its own areas (a fresh card's first mode is always applied), a model
// bound again after its fields changed is drawn anew, a model of a class derived from the
// card's is drawn while one of another class draws nothing, and a row bound for a list of a
// class derived from the tackle list binds like one bound for the tackle list itself.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/app/style/StyleSettings.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

using Mode = UITackleDetailInfo::DisplayMode;

// Fills the model passed in and returns the same pointer, so a caller can choose the class, as the
// derived-model step does. Only the id, level and mint count vary; the other fields must stay
// decodable, since the result is dereferenced directly.
std::shared_ptr<UITackleDetailInfoViewModel> Filled(std::shared_ptr<UITackleDetailInfoViewModel> model, int id, int level,
                                                    int mints) {
  const nlohmann::json record = {{"id", std::to_string(id)}, {"rarity", "EPIC"}, {"level", level}, {"mintingCount", mints},
                                 {"notifications", nlohmann::json::array()}, {"lureType", "BUG"}, {"reelType", "MANUAL"}};
  model->SetTackle(*Tackle::ReadJsonText(record.dump()));
  return model;
}

/// A model class of a screen's own, derived from the card's.
class DerivedTackleModel : public UITackleDetailInfoViewModel {};

/// A list class derived from the tackle list.
class DerivedTackleList : public plat::Cloneable<DerivedTackleList, UICommonTackleList> {
 public:
  // Declaring the copy constructor suppresses the implicit default one, which AddComponent needs
  // here to create the list without arguments.
  DerivedTackleList() = default;
  DerivedTackleList(const DerivedTackleList& other) = default;
};

/// A card with its mode areas (all shown, as a template may leave them), a level text and a
/// mint text.
struct CardRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UITackleDetailInfo> card;
  // Keeps the areas in the order they were linked, which is also the order of names in Shown().
  std::vector<std::pair<std::string, std::shared_ptr<plat::GameObject>>> areas;
  TextRig level, mint;

  // With no parent the card stands alone; the row test passes its row object, so both cards belong
  // to that row.
  explicit CardRig(plat::GameObject* parent = nullptr) {
    object = plat::GameObject::CreateUI("Card", parent);
    card = object->AddComponent<UITackleDetailInfo>();
    // The order of this table fixes the expected strings: "bg" comes before "mint", and "market"
    // before "buy". Moving an entry changes what the tests have to expect.
    const std::pair<const char*, kiv::ComponentLink<plat::Transform>*> links[] = {
        {"bg", &card->bg},       {"tradeBg", &card->tradeBg},     {"noneBg", &card->noneBg},
        {"id", &card->idArea},   {"level", &card->levelArea},     {"market", &card->marketStatusArea},
        {"point", &card->pointArea}, {"mint", &card->mintArea}, {"buy", &card->buyArea}};
    for (const auto& [name, link] : links) {
      auto child = plat::GameObject::CreateUI(name, object.get());
      link->Set(child->GetComponent<plat::Transform>());
      areas.emplace_back(name, child);
    }
    level = MakeText("Level", 200.0f, object.get());
    // Adds an empty link to the card's list and fills it in place; the card writes its level to
    // the texts linked there.
    card->levelValueList.emplace_back().Set(level.control);
    mint = MakeText("Mint", 200.0f, object.get());
    card->mintValueList.emplace_back().Set(mint.control);
  }
  // Puts a space after each name, the last included, so "bg mint " ends in one. The level and mint
  // texts aren't areas and don't appear.
  [[nodiscard]] std::string Shown() const {
    std::string shown;
    for (const auto& [name, area] : areas)
      if (area->activeSelf()) shown += name + " ";
    return shown;
  }
};

class TackleCardRedrawTest : public kiv::testing::PresentationEventFixture {
 protected:
  // The style is built from the repository, so the repository is added and started first.
  void SetUp() override {
    repository = root->AddComponent<StyleSettingsRepository>();
    Start(repository);
    style = std::make_unique<Style>(repository);
  }
  // Releases the style while the repository it was built from is still held by the fixture.
  void TearDown() override { style.reset(); }

  std::shared_ptr<StyleSettingsRepository> repository;
  std::unique_ptr<Style> style;
};

TEST_F(TackleCardRedrawTest, AModeSetAgainShowsExactlyItsOwnAreas) {
  struct Case {
    const char* name;
    std::vector<Mode> modes;
    const char* shown;
  };
  // Each row lists the modes in the order they are set, and only the last one may show. Level,
  // level, market must end as "bg market buy ", with nothing left of the level area.
  const Case cases[] = {
      {"a fresh card's own mode", {Mode::PointValueMode}, "bg level point "},
      {"the same mode twice", {Mode::MintMode, Mode::MintMode}, "bg mint "},
      {"back to a mode after another", {Mode::MintMode, Mode::TradeMode, Mode::MintMode}, "bg mint "},
      {"another mode after the same twice", {Mode::LevelMode, Mode::LevelMode, Mode::MarketMode}, "bg market buy "},
      {"none, then the first mode again", {Mode::PointValueMode, Mode::None, Mode::PointValueMode}, "bg level point "},
  };
  for (const Case& c : cases) {
    // A new card for each row matters because its areas all start shown. If a card took its first
    // mode for the one already set and skipped it, all nine names would remain.
    CardRig rig;
    engine.RunFrame(kStep);
    for (const Mode mode : c.modes) rig.card->SetDisplayMode(mode);
    EXPECT_EQ(rig.Shown(), c.shown) << c.name;
    EXPECT_EQ(rig.card->CurrentDisplayMode(), c.modes.back()) << c.name;
    // The card is removed and a frame is run before the next row builds its own, so the rows don't
    // pile up on the stage.
    plat::Object::Destroy(rig.object);
    engine.RunFrame(kStep);
  }
}

TEST_F(TackleCardRedrawTest, AModelBoundAgainIsDrawnAnewAndOnlyTheCardsModelClassesDraw) {
  CardRig rig;
  engine.RunFrame(kStep);
  rig.card->SetDisplayMode(Mode::MintMode);
  const auto model = Filled(std::make_shared<UITackleDetailInfoViewModel>(), 1, 7, 2);
  struct Step {
    const char* name;
    std::shared_ptr<kiv::IViewModelBase> bound;
    // Runs just before the binding of its step, so changes fall between two bindings of the same
    // model.
    std::function<void()> change;
    const char* level;
    const char* mint;
  };
  // The steps share one card and build on each other, so their order counts. The foreign model
  // expects "12" and "5/7" because those texts are left from the step before it, and the last step
  // expects 8 and 3 because the first model kept its changed fields.
  const Step steps[] = {
      {"the first binding", model, [] {}, "7", "2/7"},
      {"the same model, its fields changed",
       model,
       [&model] {
         // Written straight to the fields with no change notice, so the new texts depend on the
         // card drawing again when it gets a model it already has.
         model->TackleStatusViewModel->Level = 8;
         model->MintValue = 3;
       },
       "8", "3/7"},
      {"the same model, nothing changed", model, [] {}, "8", "3/7"},
      {"a model of a derived class", Filled(std::make_shared<DerivedTackleModel>(), 2, 12, 5), [] {}, "12", "5/7"},
      {"a model of another class draws nothing", std::make_shared<kiv::ViewModelBase>(true), [] {}, "12", "5/7"},
      {"the first model again", model, [] {}, "8", "3/7"},
  };
  for (const Step& s : steps) {
    s.change();
    auto bind = rig.card->SetViewModelAsync(s.bound, {}, true);
    engine.RunUntilComplete(bind);
    // Holds for the foreign model too: the card draws nothing from it, but the binding must
    // neither fail nor refuse it, and ViewModel() must return it afterwards.
    ASSERT_TRUE(bind.IsCompletedSuccessfully()) << s.name;
    EXPECT_EQ(rig.card->ViewModel(), s.bound) << s.name;
    EXPECT_EQ(rig.level.control->GetText(), s.level) << s.name;
    EXPECT_EQ(rig.mint.control->GetText(), s.mint) << s.name;
  }
}

TEST_F(TackleCardRedrawTest, ARowBindsForAListOfADerivedClassAsForTheTackleList) {
  struct Case {
    const char* name;
    bool derived;
  };
  for (const Case c : {Case{"the tackle list", false}, Case{"a derived list", true}}) {
    auto listObject = plat::GameObject::CreateUI("List");
    // The two AddComponent calls give pointers to different classes, so one branch is converted
    // explicitly to give the conditional a single type.
    const std::shared_ptr<UICommonTackleList> list =
        c.derived ? std::shared_ptr<UICommonTackleList>(listObject->AddComponent<DerivedTackleList>())
                  : listObject->AddComponent<UICommonTackleList>();
    auto rowObject = plat::GameObject::CreateUI("Row", listObject.get());
    auto row = rowObject->AddComponent<UICommonTackleListItem>();
    // Set before the binding; with this list type both cards are expected to end in mint mode.
    row->displayListType = CommonListType::TackleMint;
    CardRig left(rowObject.get()), right(rowObject.get());
    row->tackleDetailLeft.Set(left.card);
    row->tackleDetailRight.Set(right.card);
    engine.RunFrame(kStep);

    std::vector<UICommonTackleListItemViewModel::ListData> entries;
    // The first entry goes to the left card and the second to the right. Their mint counts, 1 and
    // 6, differ so that swapped cards would show in the texts.
    entries.push_back({Filled(std::make_shared<UITackleDetailInfoViewModel>(), 1, 3, 1)});
    entries.push_back({Filled(std::make_shared<UITackleDetailInfoViewModel>(), 2, 4, 6)});
    const auto rowModel = std::make_shared<UICommonTackleListItemViewModel>(std::move(entries));
    // std::any gives back a value only under the exact type stored, here a shared pointer to the
    // row's view model class. Passing a base pointer instead would make it a different type.
    auto bind = row->UpdateItemData(std::any(rowModel), list, {});
    engine.RunUntilComplete(bind);
    ASSERT_TRUE(bind.IsCompletedSuccessfully()) << c.name;
    EXPECT_EQ(row->Owner(), list) << c.name;
    EXPECT_EQ(row->CurrentViewModel(), rowModel) << c.name;
    EXPECT_FALSE(row->IsLoading()) << c.name;
    EXPECT_TRUE(rowObject->activeSelf()) << c.name;
    EXPECT_EQ(left.Shown(), "bg mint ") << c.name;
    EXPECT_EQ(left.mint.control->GetText(), "1/7") << c.name;
    EXPECT_EQ(right.mint.control->GetText(), "6/7") << c.name;
    // The rig never sets this action, so it can only have come from the binding of the row.
    EXPECT_TRUE(static_cast<bool>(left.card->OnSelectAction)) << c.name;
    // The row and both cards are children of the list object, so this one call removes them all.
    plat::Object::Destroy(listObject);
    engine.RunFrame(kStep);
  }
}

}  // namespace
}  // namespace nerolu::test
