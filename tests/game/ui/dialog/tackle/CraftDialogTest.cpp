// The four craft confirmations' own rules, opened through UIUtil: the decision takes
// presses only when the server's preview says the recipe can be performed (Cancel closes
// either way); the item recipe's skill part, hidden without a skill, its effect's help
// text by effect type (empty for a type without one) in a balloon the information button
// shows and hides; the names and the zavo rows, the zavo element's children shown.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/ui/dialog/craft/UIAvatarCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UICapsuleCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UIItemCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UITokenCraftDialogViewModel.h"
#include "tests/game/ui/dialog/tackle/TackleDialogTestSupport.h"

namespace nerolu {
namespace {

// The dialogs' results are hashes of the button names, so these two are what a finished opening is
// compared with.
const std::int64_t kCraftDecision = kiv::Kiv::H("Decision");
const std::int64_t kCraftCancel = kiv::Kiv::H("Cancel");

/// With the game's asset loader, through which the skill parts load their icons.
class CraftDialogTest : public test::TackleDialogFixture {
 protected:
  // The order matters: the base fixture first, then the loader, whose start is run to its end
  // before AssetUtil is built on it and before a test opens a dialog.
  void SetUp() override {
    TackleDialogFixture::SetUp();
    loaderObject = plat::GameObject::Create("Loader");
    assetLoader = loaderObject->AddComponent<AssetLoader>();
    auto started = assetLoader->OnAllServiceInitializedAsync({});
    RunToEnd(started);
    assets = std::make_unique<AssetUtil>(assetLoader);
  }
  // Undoes SetUp backwards: the AssetUtil goes before the loader it was built on is disposed, and
  // the base fixture goes last.
  void TearDown() override {
    assets.reset();
    assetLoader->Dispose();
    TackleDialogFixture::TearDown();
  }

  std::shared_ptr<plat::GameObject> loaderObject;
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assets;
};

// Each row holds 3 of the 2 needed, so no row is short of material. A decision that refuses a
// press therefore does so because of IsEnableCraft and not because of the counts.
std::shared_ptr<UIZavoCountDisplayGroupViewModel> CraftZavoRows(int count) {
  auto rows = std::make_shared<UIZavoCountDisplayGroupViewModel>();
  for (int i = 0; i < count; ++i) {
    auto row = std::make_shared<UIZavoCountDisplayViewModel>();
    row->ZavoName = "Zavo" + std::to_string(i);
    row->CurrentZavoCount = 3;
    row->NeededZavoCount = 2;
    row->ZavoCountDisplayMode = UIZavoCountDisplayMode::Dialog;
    rows->ZavoCountDisplayViewModelList.push_back(row);
  }
  return rows;
}

// Runs the four dialogs through the same steps, first refused and then allowed, so that a
// difference between them shows up as a failure in one named case.
TEST_F(CraftDialogTest, TheDecisionTakesPressesOnlyForAPerformableRecipeAndCancelClosesEither) {
  // Plain function pointers suffice, because the lambdas capture nothing and get the fixture as an
  // argument. `fill` must set everything its case relies on, since it runs before each opening.
  struct FamilyCase {
    const char* key;
    plat::Task<std::int64_t> (*open)(plat::CancellationToken);
    void (*fill)(CraftDialogTest&, bool performable);
    const char* nameLabel;
    const char* name;
  };
  const std::vector<FamilyCase> cases = {
      {"ItemCraft", &UIUtil::OpenItemCraftDialogAsync,
       [](CraftDialogTest& f, bool performable) {
         auto m = f.ModelOf<UIItemCraftDialogViewModel>();
         m->ItemCraftDetailInfoViewModel->ItemName = "Golden Float";
         m->ItemCraftDetailInfoViewModel->ZavoCountDisplayViewModelList = CraftZavoRows(2);
         m->IsEnableCraft = performable;
       },
       "Panel/Name/Label", "Golden Float"},
      {"TokenCraft", &UIUtil::OpenTokenCraftDialogAsync,
       [](CraftDialogTest& f, bool performable) {
         auto m = f.ModelOf<UITokenCraftDialogViewModel>();
         m->TokenCraftDetailInfoViewModel->Name = "100 UT";
         m->TokenCraftDetailInfoViewModel->ZavoCountDisplayViewModelList = CraftZavoRows(1);
         m->IsEnableCraft = performable;
       },
       "Panel/Name/Label", "100 UT"},
      {"CapsuleCraft", &UIUtil::OpenCapsuleCraftDialogAsync,
       [](CraftDialogTest& f, bool performable) {
         auto m = f.ModelOf<UICapsuleCraftDialogViewModel>();
         m->CapsuleCraftDetailInfoViewModel->CapsuleName = "Blue Capsule";
         m->CapsuleCraftDetailInfoViewModel->ZavoCountDisplayViewModelList = CraftZavoRows(3);
         m->IsEnableCraft = performable;
       },
       "Panel/Name/Label", "Blue Capsule"},
      {"AvatarCraft", &UIUtil::OpenAvatarCraftDialogAsync,
       [](CraftDialogTest& f, bool performable) {
         auto m = f.ModelOf<UIAvatarCraftDialogViewModel>();
         m->AvatarCraftDetailInfoViewModel->AvatarName = "Captain";
         m->AvatarCraftDetailInfoViewModel->ZavoCountDisplayViewModelList = CraftZavoRows(2);
         m->IsEnableCraft = performable;
       },
       "Panel/Name/Label", "Captain"},
  };
  for (const auto& c : cases) {
    // The refused round comes first and the allowed one reuses the same view model, so the second
    // also shows that the button is enabled again.
    for (const bool performable : {false, true}) {
      SCOPED_TRACE(std::string(c.key) + (performable ? " performable" : " not performable"));
      c.fill(*this, performable);
      auto opening = OpenShown(c.open, c.key);
      Frames(2);
      EXPECT_EQ(LabelText(c.key, c.nameLabel), c.name);
      // The look and the behaviour are checked apart: here the button's state, and below whether a
      // press is really taken, as told by Tap's return value.
      EXPECT_EQ(IsInteractable(c.key, "Buttons/Decision"), performable);
      // The token dialog is left out of this check; the other three must show the header of their
      // zavo area.
      if (std::string(c.key) != "TokenCraft") EXPECT_TRUE(IsObjectShown(c.key, "Panel/ZavoArea/Header")) << "the zavo element's children are shown";
      EXPECT_EQ(Tap(c.key, "Buttons/Decision"), performable);
      if (performable) {
        EXPECT_EQ(RunToEnd(opening), kCraftDecision);
      } else {
        // Gives a press that slipped through time to end the task, so the check after it means
        // something.
        Frames(3);
        EXPECT_FALSE(opening.IsCompleted());
        // A refused recipe must not trap the player: Cancel works and ends the opening with its
        // own result.
        EXPECT_TRUE(Tap(c.key, "Buttons/Cancel"));
        EXPECT_EQ(RunToEnd(opening), kCraftCancel);
      }
    }
  }
}

// One card is opened again with three effect types and once without a skill. The text is read from
// the view model, the balloon's state from the dialog.
TEST_F(CraftDialogTest, TheItemSkillsHelpTextFollowsItsEffectTypeAndTheBalloonToggles) {
  struct SkillCase {
    EItemSkillEffectType type;
    const char* firstLine;  // the help text's title line; empty for a type without text
  };
  // NUM stands for the types without a help text, whose text must be empty rather than missing.
  const std::vector<SkillCase> cases = {
      {EItemSkillEffectType::BONUS, "Bonus"},
      {EItemSkillEffectType::REVIVAL, "Revival"},
      {EItemSkillEffectType::NUM, ""},
  };
  auto m = Model<UIItemCraftDialogViewModel>();
  m->IsEnableCraft = true;
  // Refers to the object inside the shared view model, so changes made through it reach the next
  // opening. It would dangle if that object were replaced during the test.
  auto& card = *m->ItemCraftDetailInfoViewModel;
  card.HasSkill = true;
  card.SkillEffectData = std::make_shared<UISkillValueViewModel>(EItemSkillEffectType::BONUS);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstLine);
    // Changed before the opening, because the help text is expected to be ready as soon as the
    // dialog is shown.
    card.SkillEffectData->ItemSkillEffectType = c.type;
    auto opening = OpenShown(&UIUtil::OpenItemCraftDialogAsync, "ItemCraft");
    EXPECT_TRUE(IsObjectShown("ItemCraft", "Panel/Skill"));
    const std::string text = m->SkillEffectHelpPopupViewModel->PopupStringContent.value_or("<none>");
    // Takes the title line. When there is no line break, find gives npos and substr returns the
    // whole text, so an empty text gives "".
    EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine);
    // Needed besides the line above: a text that began with a line break would also have an empty
    // first line.
    if (!*c.firstLine) EXPECT_EQ(text, "");
    // The balloon starts hidden in each opening, although it was used in the one before.
    EXPECT_FALSE(IsObjectShown("ItemCraft", "Panel/Skill/EffectHelp"));
    EXPECT_TRUE(Tap("ItemCraft", "Panel/Skill/EffectInformation"));
    EXPECT_TRUE(IsObjectShown("ItemCraft", "Panel/Skill/EffectHelp"));
    Frames(3);
    EXPECT_TRUE(Tap("ItemCraft", "Panel/Skill/EffectInformation"));
    EXPECT_FALSE(IsObjectShown("ItemCraft", "Panel/Skill/EffectHelp"));
    EXPECT_TRUE(Tap("ItemCraft", "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(opening), kCraftCancel);
  }
  // Without a skill: the skill part is hidden, the help text left as it was.
  card.HasSkill = false;
  // A marker no effect type produces, so finding it again proves that the opening did not write
  // the text.
  m->SkillEffectHelpPopupViewModel->PopupStringContent = "kept";
  auto opening = OpenShown(&UIUtil::OpenItemCraftDialogAsync, "ItemCraft");
  EXPECT_FALSE(IsObjectShown("ItemCraft", "Panel/Skill"));
  EXPECT_EQ(m->SkillEffectHelpPopupViewModel->PopupStringContent.value_or("<none>"), "kept");
  EXPECT_TRUE(Tap("ItemCraft", "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(opening), kCraftCancel);
}

}  // namespace
}  // namespace nerolu
