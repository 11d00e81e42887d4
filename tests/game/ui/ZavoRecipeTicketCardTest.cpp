// The zavo card and tab, the zavo count rows and their group, the four recipe cards and
// the ticket card on the stepped clock: weights as the localised text's argument, the
// all-zavo tab that loads nothing, the owned/needed texts and pictures by mode and by
// whether the zavo was seen, rebuilds in order (a second replaces the first, even while
// the first runs), the craft rule decided after the loads, and the ticket amounts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/app/sound/PlayCommonSoundComponent.h"
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "game/ui/card/ticket/UITicketDetailInfo.h"
#include "game/ui/card/zavo/UIZavoCountDisplay.h"
#include "game/ui/card/zavo/UIZavoDetailInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "tests/game/ui/CardTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

/// Pictures as asset sprites: a seen zavo's and the secret one.
class ZavoCardTest : public CardViewFixture {
 protected:
  void SetUp() override {
    // The secret picture is stored under the very address the row code uses, so a row for an
    // unseen zavo has something to load and its texture can be checked.
    for (const std::string& name : {std::string("Zavo/seen.png"), std::string(UIZavoCountDisplay::kSecretZavoAddress)}) {
      const std::vector<std::uint8_t> rgba(2 * 2 * 4, 0x7F);
      const auto png = plat::EncodePng(2, 2, rgba);
      Put(name, std::string(png.begin(), png.end()));
    }
    nlohmann::json entries;
    // The number takes the place of {0}: the argument "12.5" gives "12.5 kg" in the en-US text,
    // which is the one the tests expect.
    entries["Weight"] = {{"en-US", "{0} kg"}, {"ja", "{0} キロ"}};
    Put("Localization/ZavoString.json", nlohmann::json{{"name", "ZavoString"}, {"entries", entries}});
    StartLocalization();
  }
};

TEST_F(ZavoCardTest, TheZavoCardWritesItsWeightAsTheLocalisedArgumentAndBindsOnlyOnceDrawn) {
  struct Case {
    float weight;
    const char* argument;
  };
  // The cases fix the number format: no trailing zeros (3.0 gives "3"), rounding at the fifth
  // decimal (0.123456 gives "0.12346"), and zero written as "0" rather than left empty.
  for (const Case c : {Case{12.5f, "12.5"}, Case{3.0f, "3"}, Case{0.123456f, "0.12346"}, Case{0.0f, "0"}}) {
    // Each case builds its own card, so a text or argument left from the previous weight can't
    // satisfy the checks.
    auto object = plat::GameObject::CreateUI("Zavo");
    auto card = object->AddComponent<UIZavoDetailInfo>();
    auto name = MakeText("Name", 300.0f, object.get());
    auto weight = MakeText("Weight", 300.0f, object.get());
    card->zavoNameTxt.Set(name.control);
    card->weightTxt.Set(weight.control);
    auto newIcon = LinkedChild(*object, "New", card->imgNewIcon);
    card->weightLocalizeStringEvent = std::make_shared<plat::LocalizeStringEvent>();
    card->weightLocalizeStringEvent->table = plat::TableReference::ByName("ZavoString");
    card->weightLocalizeStringEvent->key = "Weight";
    engine.RunFrame(kStep);
    auto model = std::make_shared<UIZavoDetailInfoViewModel>();
    model->ZavoName = "Blue Zavo";
    model->Weight = c.weight;
    // Ties the new mark to the weight only to cover both states in the same loop: shown for 12.5
    // and 3, hidden for 0.123456 and 0.
    model->IsDisplayNewIcon = c.weight > 1.0f;
    auto init = card->InitializeAsync(model, {});
    engine.RunUntilComplete(init);
    // The argument and the finished text are checked apart: this one covers how the card formats
    // the weight, the next how the localised text reaches the label.
    EXPECT_EQ(card->weightLocalizeStringEvent->arguments, std::vector<std::string>{c.argument});
    EXPECT_EQ(weight.control->GetText(), std::string(c.argument) + " kg");
    EXPECT_EQ(name.control->GetText(), "Blue Zavo");
    EXPECT_EQ(newIcon->activeSelf(), c.weight > 1.0f);
    EXPECT_EQ(card->CurrentViewModel(), model);
    // The model is altered after the draw and announces it, then a frame and an update pass. The
    // old name has to survive, so showing a new name takes another InitializeAsync().
    model->ZavoName = "changed";
    model->SetChanged();
    FrameAndUpdate();
    EXPECT_EQ(name.control->GetText(), "Blue Zavo") << "a change redraws nothing";
  }
}

TEST_F(ZavoCardTest, TheAllZavoTabLoadsNoPictureASpeciesTabDoesAndOnlyATabWithASoundListensForClicks) {
  for (const bool withSound : {true, false}) {
    auto object = plat::GameObject::CreateUI("Tab");
    // Kept inactive while it is put together, so that whatever the tab does on activation finds
    // the button, the picture, the label and, in the first round, the sound component already
    // there.
    object->SetActive(false);
    auto button = object->AddComponent<plat::Button>();
    if (withSound) object->AddComponent<PlayCommonSoundComponent>();
    auto tab = object->AddComponent<UIZavoTabButton>();
    tab->button.Set(button);
    auto pictureObject = plat::GameObject::CreateUI("Picture", object.get());
    auto picture = pictureObject->AddComponent<UIUrlImage>();
    tab->urlImage.Set(picture);
    auto label = MakeText("All", 200.0f, object.get());
    tab->allText.Set(label.control);
    object->SetActive(true);
    // The tab subscribes to the button only if there is a sound to play: one listener in the first
    // round, none in the second.
    EXPECT_EQ(button->onClick().GetRuntimeListenerCount(), withSound ? 1 : 0);

    auto all = std::make_shared<UIZavoTabButtonViewModel>();
    all->IsAll = true;
    all->IsEnableSelect = true;
    // The all-zavo model gets a picture on purpose. That the picture stays unloaded is then due to
    // IsAll, not to a missing address.
    all->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>("Zavo/seen.png");
    auto init = tab->InitializeAsync(all, {});
    engine.RunUntilComplete(init);
    EXPECT_TRUE(label.object->activeSelf());
    EXPECT_FALSE(pictureObject->activeSelf());
    // The picture control having no view model shows that the tab never handed it one, which is
    // stronger than finding the object hidden.
    EXPECT_FALSE(picture->CurrentViewModel()) << "the all-zavo tab never loads a picture";
    EXPECT_TRUE(tab->IsEnableSelect());

    // Drawn on the same tab, so the label and the picture must both be switched back; a draw that
    // only turned things on would leave "All" visible. IsAll is left at its default.
    auto species = std::make_shared<UIZavoTabButtonViewModel>();
    species->Id = 4;
    species->UrlImageViewModel = all->UrlImageViewModel;
    auto again = tab->InitializeAsync(species, {});
    engine.RunUntilComplete(again);
    EXPECT_FALSE(label.object->activeSelf());
    EXPECT_TRUE(pictureObject->activeSelf());
    // Compares pointers: the picture control receives the very model object that the tab's model
    // holds.
    EXPECT_EQ(picture->CurrentViewModel(), species->UrlImageViewModel);
    EXPECT_EQ(tab->CurrentViewModel()->Id, 4u);
  }
}

/// A zavo row: its picture loader over four pictures, two count texts, two frames.
struct ZavoRowParts {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIZavoCountDisplay> row;
  // The index combines mode and sight: 0 is DetailInfo seen, 1 Dialog seen, 2 DetailInfo unseen, 3
  // Dialog unseen. The order in which MakeZavoRow() adds them is therefore part of the setup.
  std::vector<std::shared_ptr<plat::RawImage>> pictures;
  // For the counts and the frames the index is the mode alone: 0 for DetailInfo, 1 for Dialog.
  std::vector<TextRig> counts;
  std::vector<std::shared_ptr<plat::GameObject>> frames;
};

ZavoRowParts MakeZavoRow(plat::GameObject* parent = nullptr) {
  ZavoRowParts parts;
  parts.object = plat::GameObject::CreateUI("ZavoRow", parent);
  parts.row = parts.object->AddComponent<UIZavoCountDisplay>();
  auto loader = plat::GameObject::CreateUI("Loader", parts.object.get());
  // The loader's target picture is not set here, so a texture that turns up on one of the four
  // pictures got there because the row chose it.
  auto image = loader->AddComponent<UIUrlImage>();
  image->loadingImage.Set(plat::GameObject::CreateUI("Loading", loader.get())->GetComponent<plat::Transform>());
  parts.row->urlImage.Set(image);
  for (int i = 0; i < 4; ++i) {
    parts.pictures.push_back(plat::GameObject::CreateUI("Picture" + std::to_string(i), parts.object.get())->AddComponent<plat::RawImage>());
    parts.row->zavoImage.emplace_back().Set(parts.pictures.back());
  }
  for (int i = 0; i < 2; ++i) {
    parts.counts.push_back(MakeText("Count" + std::to_string(i), 300.0f, parts.object.get()));
    parts.row->zavoCountTxt.emplace_back().Set(parts.counts.back().control);
    parts.frames.push_back(plat::GameObject::CreateUI("Frame" + std::to_string(i), parts.object.get()));
    parts.row->frameImage.emplace_back().Set(parts.frames.back()->GetComponent<plat::Transform>());
  }
  return parts;
}

// The picture model always names the seen picture, even with `seen` false, so an unseen row has to
// replace the address itself. Each call makes a new picture model, and such a replacement can't
// reach another row.
std::shared_ptr<UIZavoCountDisplayViewModel> ZavoRowModel(int owned, int needed, bool seen, UIZavoCountDisplayMode mode) {
  auto model = std::make_shared<UIZavoCountDisplayViewModel>();
  model->CurrentZavoCount = owned;
  model->NeededZavoCount = needed;
  model->IsFished = seen;
  model->ZavoCountDisplayMode = mode;
  model->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>("Zavo/seen.png");
  return model;
}

TEST_F(ZavoCardTest, ARowWritesItsCountsAndPicksItsPictureByModeAndBySight) {
  using M = UIZavoCountDisplayMode;
  // `cardText` belongs to count 0 and `dialogText` to count 1; "kept" means that the draw must not
  // write that text. `frame` and `picture` are the indexes of the only ones that may be active.
  struct Case {
    int owned, needed;
    bool seen;
    M mode;
    const char* cardText;
    const char* dialogText;
    int frame;
    int picture;
  };
  // With 1 of 2 the owned count turns red; 2 of 2 is enough and stays plain, and 1000 gets no
  // separator. The dialog writes just the needed count, so 1 of 3 gives "3" without any colour.
  const Case cases[] = {
      {1, 2, true, M::DetailInfo, "<color=#FF0000>1</color>/2", "kept", 0, 0},
      {2, 2, true, M::DetailInfo, "2/2", "kept", 0, 0},
      {1000, 5, false, M::DetailInfo, "1000/5", "kept", 0, 2},
      {1, 3, true, M::Dialog, "kept", "3", 1, 1},
      {1, 3, false, M::Dialog, "kept", "3", 1, 3},
  };
  for (const Case& c : cases) {
    auto parts = MakeZavoRow();
    engine.RunFrame(kStep);
    // Both texts are filled beforehand, so a text the row leaves alone can be told from one it
    // clears.
    for (auto& text : parts.counts) text.control->SetText("kept");
    auto model = ZavoRowModel(c.owned, c.needed, c.seen, c.mode);
    // Remembered before the draw because the row may change which picture the model names. A seen
    // zavo must keep this same object.
    const auto named = model->UrlImageViewModel;
    auto init = parts.row->InitializeAsync(model, {});
    engine.RunUntilComplete(init);
    // Leaves the picture time to load before its texture is checked.
    Step(0.5);
    EXPECT_EQ(parts.counts[0].control->GetText(), c.cardText) << c.owned << "/" << c.needed;
    EXPECT_EQ(parts.counts[1].control->GetText(), c.dialogText) << c.owned << "/" << c.needed;
    // Comparing every index with the expected one proves both that the right one is on and that
    // the others are off.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(parts.frames[i]->activeSelf(), i == c.frame);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(parts.pictures[i]->gameObject().activeSelf(), i == c.picture) << i;
    EXPECT_TRUE(parts.pictures[c.picture]->texture()) << "the picture loaded where the row drew it";
    if (c.seen) {
      EXPECT_EQ(model->UrlImageViewModel, named);
    } else {
      EXPECT_EQ(model->UrlImageViewModel->ImageUrl, UIZavoCountDisplay::kSecretZavoAddress) << "the model now names the secret";
    }
  }
}

/// A group with a parent for its rows and an inactive row template beside it.
struct ZavoGroupRig {
  // The template sits beside `parent`, not under it. A rebuild removes every child of the parent,
  // so a template placed there would be lost with the old rows.
  std::shared_ptr<plat::GameObject> object, parent;
  std::shared_ptr<UIZavoCountDisplayGroup> group;
  ZavoRowParts templateRow;

  ZavoGroupRig() {
    object = plat::GameObject::CreateUI("Group");
    group = object->AddComponent<UIZavoCountDisplayGroup>();
    parent = LinkedChild(*object, "Rows", group->parentPrefab);
    templateRow = MakeZavoRow(object.get());
    templateRow.object->SetActive(false);
    group->zavoCountDisplayPrefab.Set(templateRow.row);
  }
  // Gives the DetailInfo text of the live rows in child order, so comparing the lists also checks
  // the order. Children that aren't rows, or are already destroyed, are left out; rows in Dialog
  // mode would give a text that their draw never wrote.
  [[nodiscard]] std::vector<std::string> Counts() const {
    std::vector<std::string> texts;
    auto& rows = parent->transform();
    for (int i = 0; i < rows.childCount(); ++i) {
      auto row = rows.GetChild(i).gameObject().GetComponent<UIZavoCountDisplay>();
      if (row && row->gameObject().IsAlive()) texts.push_back(row->zavoCountTxt[0].Get(*row)->GetText());
    }
    return texts;
  }
};

TEST_F(ZavoCardTest, AGroupRebuildsItsRowsInOrderAndASecondRebuildReplacesTheFirstEvenWhileItRuns) {
  ZavoGroupRig rig;
  engine.RunFrame(kStep);
  // An object without a row component, which Counts() would skip. Its own IsAlive() check below is
  // what shows that it was removed.
  auto stray = plat::GameObject::CreateUI("Stray", rig.parent.get());
  auto first = std::make_shared<UIZavoCountDisplayGroupViewModel>();
  first->ZavoCountDisplayViewModelList = {ZavoRowModel(3, 3, true, UIZavoCountDisplayMode::DetailInfo),
                                          ZavoRowModel(1, 2, false, UIZavoCountDisplayMode::DetailInfo)};
  auto init = rig.group->InitializeAsync(first, {});
  engine.RunUntilComplete(init);
  engine.RunFrame(kStep);
  EXPECT_EQ(rig.Counts(), (std::vector<std::string>{"3/3", "<color=#FF0000>1</color>/2"}));
  EXPECT_FALSE(stray->IsAlive()) << "every child of the parent goes";

  auto second = std::make_shared<UIZavoCountDisplayGroupViewModel>();
  second->ZavoCountDisplayViewModelList = {ZavoRowModel(7, 5, true, UIZavoCountDisplayMode::DetailInfo)};
  // Two rebuilds overlap: the first is not waited for before the second model is set and drawn. If
  // both added their rows, Counts() would list "3/3" and the red "1/2" next to "7/5".
  auto a = rig.group->UpdateViewAsync(0, {});
  rig.group->SetViewModel(second, false);
  auto b = rig.group->UpdateViewAsync(0, {});
  // The replaced rebuild may end normally or as cancelled, and both are accepted. Any other
  // exception still fails the test.
  try {
    engine.RunUntilComplete(a);
  } catch (const plat::OperationCanceledException&) {
  }
  engine.RunUntilComplete(b);
  engine.RunFrame(kStep);
  EXPECT_EQ(rig.Counts(), (std::vector<std::string>{"7/5"})) << "never both sets of rows";

  // An empty list is a real model: it removes the rows that are there and becomes the current one.
  auto empty = std::make_shared<UIZavoCountDisplayGroupViewModel>();
  auto none = rig.group->InitializeAsync(empty, {});
  engine.RunUntilComplete(none);
  engine.RunFrame(kStep);
  EXPECT_TRUE(rig.Counts().empty());
  // A null model is different: the draw completes, but the model set before stays current.
  auto keep = rig.group->InitializeAsync(nullptr, {});
  engine.RunUntilComplete(keep);
  EXPECT_EQ(rig.group->CurrentViewModel(), empty);
}

// --- recipe cards -------------------------------------------------------------------------------

std::shared_ptr<UIZavoCountDisplayGroupViewModel> RowsOf(std::initializer_list<std::pair<int, int>> counts) {
  // Each pair is owned, then needed: {1, 2} is a row one zavo short. An empty list gives a group
  // model without rows, not a null one.
  auto rows = std::make_shared<UIZavoCountDisplayGroupViewModel>();
  for (const auto& [owned, needed] : counts) rows->ZavoCountDisplayViewModelList.push_back(ZavoRowModel(owned, needed, true, UIZavoCountDisplayMode::DetailInfo));
  return rows;
}

TEST_F(ZavoCardTest, TheCraftButtonIsInteractableExactlyWhenEveryRowHasEnoughAfterTheLoads) {
  struct Case {
    const char* name;
    std::shared_ptr<UIZavoCountDisplayGroupViewModel> rows;
    bool craftable;
  };
  // One short row is enough to forbid the craft, and a surplus such as 5 of 2 does no harm.
  // Without rows nothing is short, so the craft is allowed.
  const Case cases[] = {
      {"3/3 and 5/2", RowsOf({{3, 3}, {5, 2}}), true},
      {"3/3 and 1/2", RowsOf({{3, 3}, {1, 2}}), false},
      {"no rows", RowsOf({}), true},
  };
  for (const Case& c : cases) {
    // Every case has its own group, so rows from the case before can't influence the button.
    ZavoGroupRig groupRig;
    auto object = plat::GameObject::CreateUI("Capsule");
    auto card = object->AddComponent<UICapsuleCraftDetailInfo>();
    auto button = object->AddComponent<plat::Button>();
    card->craftButton.Set(button);
    card->zavoCountDisplayGroup.Set(groupRig.group);
    auto name = MakeText("Name", 300.0f, object.get());
    card->nameTxt.Set(name.control);
    engine.RunFrame(kStep);
    // Set to the opposite of what is expected, so the check passes only if the draw really changed
    // the button.
    button->set_interactable(!c.craftable);
    auto model = std::make_shared<UICapsuleCraftDetailInfoViewModel>();
    model->CapsuleName = "Gold Capsule";
    model->ZavoCountDisplayViewModelList = c.rows;
    auto init = card->InitializeAsync(model, {});
    engine.RunUntilComplete(init);
    EXPECT_EQ(button->interactable(), c.craftable) << c.name;
    EXPECT_EQ(name.control->GetText(), "Gold Capsule");
    // The same rule asked directly, without a card, so the button and CanCraft() can't drift apart
    // unnoticed.
    EXPECT_EQ(UIRecipeDetailInfoBase::CanCraft(c.rows.get()), c.craftable) << c.name;
  }
}

TEST_F(ZavoCardTest, ACancelledDrawLeavesTheCraftButtonOffAndTheItemCardSizesItsPictureBySkill) {
  ZavoGroupRig groupRig;
  auto object = plat::GameObject::CreateUI("ItemRecipe");
  auto card = object->AddComponent<UIItemCraftDetailInfo>();
  auto button = object->AddComponent<plat::Button>();
  card->craftButton.Set(button);
  card->zavoCountDisplayGroup.Set(groupRig.group);
  auto pictureObject = plat::GameObject::CreateUI("Picture", object.get());
  card->urlImageRect.Set(std::dynamic_pointer_cast<plat::RectTransform>(pictureObject->GetComponent<plat::Transform>()));
  auto skillArea = LinkedChild(*object, "SkillArea", card->skillArea);
  engine.RunFrame(kStep);

  // The first draw turns the button on with 2 of 1 and no skill. Without it, finding the button
  // off later would prove nothing, because it might never have been on.
  auto craftable = std::make_shared<UIItemCraftDetailInfoViewModel>();
  craftable->ZavoCountDisplayViewModelList = RowsOf({{2, 1}});
  auto init = card->InitializeAsync(craftable, {});
  engine.RunUntilComplete(init);
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(skillArea->activeSelf());
  EXPECT_EQ(card->urlImageRect.Get(*card)->sizeDelta, glm::vec2(200.0f, 200.0f));

  // An uncraftable recipe whose draw is cancelled before its rows are built.
  auto short_ = std::make_shared<UIItemCraftDetailInfoViewModel>();
  // One zavo is needed and none is owned, so the button must end up off even though the previous
  // recipe left it on.
  short_->ZavoCountDisplayViewModelList = RowsOf({{0, 1}});
  short_->HasSkill = true;
  plat::CancellationTokenSource source;
  // Cancelled before the draw starts, so the draw meets a cancelled token at its first check.
  source.Cancel();
  card->SetViewModel(short_, false);
  auto draw = card->UpdateViewAsync(0, source.Token());
  // How the cancelled draw ends is not the point here, so its exceptions are swallowed; the checks
  // below look at the state it leaves behind.
  try {
    engine.RunUntilComplete(draw);
  } catch (const plat::OperationCanceledException&) {
  } catch (const std::exception&) {
  }
  EXPECT_FALSE(button->interactable()) << "a cancelled draw never leaves the button on";
  // The skill area and the smaller picture are in place despite the cancellation, so the card has
  // to apply them before the point where a cancelled draw stops.
  EXPECT_TRUE(skillArea->activeSelf());
  EXPECT_EQ(card->urlImageRect.Get(*card)->sizeDelta, glm::vec2(160.0f, 160.0f));
}

TEST_F(ZavoCardTest, ThePressRunsTheCraftHandlerWithTheCardAndNothingWithoutOne) {
  auto object = plat::GameObject::CreateUI("Token");
  auto card = object->AddComponent<UITokenCraftDetailInfo>();
  auto name = MakeText("Name", 300.0f, object.get());
  card->nameText.Set(name.control);
  auto newIcon = LinkedChild(*object, "New", card->imgNewIcon);
  engine.RunFrame(kStep);
  auto model = std::make_shared<UITokenCraftDetailInfoViewModel>();
  model->Name = "Gold Token";
  model->IsDisplayNewIcon = true;
  model->ZavoTokenCount = plat::Decimal::Parse("12.5");
  auto init = card->InitializeAsync(model, {});
  engine.RunUntilComplete(init);
  EXPECT_EQ(name.control->GetText(), "Gold Token");
  EXPECT_TRUE(newIcon->activeSelf());
  // The model has no handler yet, so this press must pass quietly and must not count towards the
  // presses below.
  card->OnClickCraftBtn();  // no handler: nothing happens
  engine.RunFrame(kStep);
  int presses = 0;
  std::shared_ptr<UITokenCraftDetailInfo> pressed;
  // Set on the model after the draw and without a redraw. The presses still reach it, so the card
  // has to look up the handler when it is pressed, not when it is drawn. It captures the locals by
  // reference and must not run after they are gone.
  model->OnCraftButtonClicked = [&](std::shared_ptr<UITokenCraftDetailInfo> from) {
    ++presses;
    pressed = from;
    // The handler finishes at once, so no press is still running when the next one comes.
    return plat::Task<>::CompletedTask();
  };
  card->OnClickCraftBtn();
  // The second press comes with no frame in between and must be counted as well.
  card->OnClickCraftBtn();
  engine.RunFrame(kStep);
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(pressed, card);
}

// --- ticket card --------------------------------------------------------------------------------

TEST_F(ZavoCardTest, TheTicketCardShowsTheLockAreaOnlyAboveZeroAndKeepsItsOldNumberWhileHidden) {
  // One card serves all the cases below, because what a hidden lock area keeps can be seen only
  // across several draws.
  auto object = plat::GameObject::CreateUI("Ticket");
  auto card = object->AddComponent<UITicketDetailInfo>();
  auto name = MakeText("Name", 300.0f, object.get());
  auto amount = MakeText("Amount", 300.0f, object.get());
  auto lock = LinkedChild(*object, "Lock", card->lockAmountArea);
  auto lockAmount = MakeText("LockAmount", 300.0f, lock.get());
  card->nameTxt.Set(name.control);
  card->amountTxt.Set(amount.control);
  card->lockAmountTxt.Set(lockAmount.control);
  engine.RunFrame(kStep);
  struct Case {
    // `all` goes into the main amount and `limited` into the lock area; the two are never added
    // together.
    int all, limited;
    const char* amountText;
    bool lockShown;
    const char* lockText;
  };
  // The order matters. The first case expects "" because nothing has been written yet, the second
  // writes "2", and the third hides the area and still finds that "2". The main amount is written
  // even when it is 0, and 1200 gets no separator.
  const Case cases[] = {{3, 0, "3", false, ""}, {0, 2, "0", true, "2"}, {1200, 0, "1200", false, "2"}};
  for (const Case& c : cases) {
    auto model = std::make_shared<UITicketDetailInfoViewModel>();
    model->TicketName = "Gacha Ticket";
    model->AllPurposeAmount = c.all;
    model->PurposeLimitedAmount = c.limited;
    auto init = card->InitializeAsync(model, {});
    engine.RunUntilComplete(init);
    EXPECT_EQ(amount.control->GetText(), c.amountText);
    EXPECT_EQ(lock->activeSelf(), c.lockShown);
    EXPECT_EQ(lockAmount.control->GetText(), c.lockText);
    EXPECT_EQ(card->CurrentViewModel(), model);
  }
  // 2 → 0 on a redraw of the same model: the area hides and keeps its 2; the name stays.
  auto model = std::make_shared<UITicketDetailInfoViewModel>();
  // This new model names the ticket "Old" and has a limited amount of 2, so the lock area is shown
  // again before the redraw that hides it.
  model->TicketName = "Old";
  model->PurposeLimitedAmount = 2;
  auto init = card->InitializeAsync(model, {});
  engine.RunUntilComplete(init);
  EXPECT_TRUE(lock->activeSelf());
  // Both values change before the one announcement, so the same redraw has to take over the amount
  // and leave the name alone.
  model->PurposeLimitedAmount = 0;
  model->TicketName = "New";
  model->SetChanged();
  FrameAndUpdate();
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_EQ(lockAmount.control->GetText(), "2");
  EXPECT_EQ(name.control->GetText(), "Old") << "the name is drawn by InitializeAsync only";
}

// Both recipes are drawn on the same card and group, since only then can something from the first
// be left behind in the second.
TEST_F(ZavoCardTest, ARecipeCardDrawnFullThenSparseKeepsNoNewMarkNameOrOldRows) {
  ZavoGroupRig groupRig;
  auto object = plat::GameObject::CreateUI("AvatarRecipe");
  auto card = object->AddComponent<UIAvatarCraftDetailInfo>();
  auto button = object->AddComponent<plat::Button>();
  card->craftButton.Set(button);
  card->zavoCountDisplayGroup.Set(groupRig.group);
  auto name = MakeText("Name", 300.0f, object.get());
  card->nameTxt.Set(name.control);
  auto newIcon = LinkedChild(*object, "New", card->imgNewIcon);
  engine.RunFrame(kStep);
  auto full = std::make_shared<UIAvatarCraftDetailInfoViewModel>();
  full->AvatarName = "Captain";
  full->IsDisplayNewIcon = true;
  full->IsEnableSelect = true;
  // 0 of 4 is short while 1 of 1 is enough, so the button goes off and the group gets two rows to
  // clear later.
  full->ZavoCountDisplayViewModelList = RowsOf({{0, 4}, {1, 1}});
  auto init = card->InitializeAsync(full, {});
  engine.RunUntilComplete(init);
  engine.RunFrame(kStep);
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(groupRig.Counts().size(), 2U);

  // Only an empty row list is set and everything else keeps its default. The card must write these
  // defaults too: skipping an empty name would leave "Captain" on the label.
  auto sparse = std::make_shared<UIAvatarCraftDetailInfoViewModel>();
  sparse->ZavoCountDisplayViewModelList = RowsOf({});
  auto again = card->InitializeAsync(sparse, {});
  engine.RunUntilComplete(again);
  engine.RunFrame(kStep);
  // No rows means nothing is short, so the button that the full recipe turned off has to come back
  // on.
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(newIcon->activeSelf());
  EXPECT_EQ(name.control->GetText(), "");
  EXPECT_TRUE(groupRig.Counts().empty());
  // The card's selectable state follows the new model as well; the full recipe had set it to true.
  EXPECT_FALSE(card->IsEnableSelect());
}

}  // namespace
}  // namespace nerolu::test
