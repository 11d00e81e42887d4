// The tackle rows on the stepped clock: one or two cards per row, the card mode by the
// kind the row template serves, the selected mark restored as the list's selection,
// refused data and lists, a row model without entries; and a scripted scroll over 1,000
// rows of cards filled from decoded tackle records whose drawing takes frames, with random
// jumps and taps: no row shows another row's cards, no tap passes from a half-bound row
// and every shown row ends its binding.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/protocol/TackleRecords.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/list/ScrollRect.h"
#include "platform/ui/list/VirtualList.h"

namespace nerolu::test {
namespace {

using Mode = UITackleDetailInfo::DisplayMode;
// RunFrame gets this step in every frame of these tests. The cards' waits are counted in frames,
// not seconds, so a longer or shorter step leaves the order in which cards finish as it is.
constexpr float kFrame = 0.05f;

/// A tackle card whose drawing waits 0 to 3 frames (by its tackle id) before it draws.
class SlowCard : public plat::Cloneable<SlowCard, UITackleDetailInfo> {
 public:
  SlowCard() = default;
  SlowCard(const SlowCard& other) = default;
  // The wait comes before the base class draws, so the row stays in its binding for those frames.
  // The token goes to both the wait and the drawing, so a cancelled bind can end at either.
  plat::Task<> UpdateViewAsync(std::int32_t flag, plat::CancellationToken token) override {
    const auto model = CurrentViewModel();
    // Ids in a pair differ by one, so its two cards wait a different number of frames: 10002 waits
    // 2 and 10003 waits 3, while 10000 draws at once. No model or no id counts as 0. An id that
    // doesn't start with a number would make stoul throw.
    const int frames = model ? static_cast<int>(std::stoul(model->TackleId.Value.value_or("0")) % 4) : 0;
    if (frames > 0) co_await plat::DelayFrame(frames, token);
    plat::Task<> draw = UITackleDetailInfo::UpdateViewAsync(flag, token);
    co_await draw;
  }
};

// Builds a card by hand with the parts these tests touch: background, select button and selected
// mark. The template argument lets RowRig use the plain card and ScrollRig the slow one with the
// same parts.
template <class Card>
std::shared_ptr<Card> MakeCard(const std::string& name, plat::GameObject* parent) {
  auto object = plat::GameObject::CreateUI(name, parent);
  auto card = object->AddComponent<Card>();
  // Creates a named child under the card's object and returns its rectangle, which is what the
  // card's links take.
  const auto child = [&object](const char* n) {
    return plat::GameObject::CreateUI(n, object.get())->template GetComponent<plat::RectTransform>();
  };
  card->bgRect.Set(child("Bg"));
  const auto select = child("Select");
  card->selectButtonRect.Set(select);
  // The button component sits on the same object as the button's rectangle, so both links lead to
  // the "Select" child.
  card->selectExpansionButton.Set(select->gameObject().template AddComponent<kiv::KivExpansionButton>());
  card->selectedRect.Set(child("Selected"));
  return card;
}

// Reads the mark object's own active flag, so the answer does not depend on whether the row above
// it is shown.
bool Marked(const UITackleDetailInfo& card) { return card.selectedRect.Get(card)->gameObject().activeSelf(); }

// Fills the card model by way of JSON text and the tackle reader, so the cards hold decoded
// records and not fields set by hand. The id is written as a string. The level is the remainder by
// 50, so id 10007 gets level 7.
std::shared_ptr<UITackleDetailInfoViewModel> CardModel(int id) {
  const nlohmann::json record = {{"id", std::to_string(id)}, {"rarity", "EPIC"}, {"level", id % 50},
                                 {"notifications", nlohmann::json::array()}, {"lureType", "BUG"}, {"reelType", "MANUAL"},
                                 {"lurePoint", "2"}, {"initialLurePoint", "1"}, {"attributePointLimit", "40"}};
  auto model = std::make_shared<UITackleDetailInfoViewModel>();
  model->SetTackle(*Tackle::ReadJsonText(record.dump()));
  return model;
}

// Makes one entry with its own card model for each id and sets no limit on their number, which
// lets a test pass three entries to a row that has two cards.
std::shared_ptr<UICommonTackleListItemViewModel> RowModel(std::vector<int> ids) {
  std::vector<UICommonTackleListItemViewModel::ListData> entries;
  for (const int id : ids) entries.push_back({CardModel(id)});
  return std::make_shared<UICommonTackleListItemViewModel>(std::move(entries));
}

// A card without a model and a card without an id both give an empty string, so a comparison with
// a real id fails for either.
std::string IdOf(const UITackleDetailInfo& card) {
  const auto model = card.CurrentViewModel();
  return model ? model->TackleId.Value.value_or("") : "";
}

// One row under a list, with no virtual list between them: tests call the row's binding themselves
// and decide when frames run. The kind is set on the row in the constructor, before any binding
// can read it.
struct RowRig {
  std::shared_ptr<plat::GameObject> listObject, rowObject;
  std::shared_ptr<UICommonTackleList> list;
  std::shared_ptr<UICommonTackleListItem> row;
  std::shared_ptr<UITackleDetailInfo> left, right;

  explicit RowRig(CommonListType kind = CommonListType::Tackle) {
    listObject = plat::GameObject::CreateUI("List");
    list = listObject->AddComponent<UICommonTackleList>();
    list->CommonListSetting = std::make_shared<UICommonListSetting>();
    rowObject = plat::GameObject::CreateUI("Row", listObject.get());
    row = rowObject->AddComponent<UICommonTackleListItem>();
    row->displayListType = kind;
    left = MakeCard<UITackleDetailInfo>("Left", rowObject.get());
    right = MakeCard<UITackleDetailInfo>("Right", rowObject.get());
    row->tackleDetailLeft.Set(left);
    row->tackleDetailRight.Set(right);
  }
  // Starts the binding and hands back its task without waiting, so the caller has to run the
  // engine until it completes. Without an owner the rig's own list is used, which is the kind of
  // owner the row accepts.
  plat::Task<> Bind(std::any data, std::shared_ptr<plat::Component> owner = nullptr) {
    return row->UpdateItemData(std::move(data), owner ? owner : list, {});
  }
};

TEST(TackleRowTest, RowsShowOneOrTwoCardsAndHideTheRightOneAgainForASingleEntry) {
  plat::Engine engine;
  RowRig rig;
  // One frame runs before the first binding, so the components the rig has just added are not
  // bound in the frame they were made.
  engine.RunFrame(kFrame);
  // The pair comes first on purpose: it shows the right card, so the single entry bound next has
  // to hide it again and can't pass on an untouched card.
  auto two = rig.Bind(RowModel({1, 2}));
  engine.RunUntilComplete(two);
  EXPECT_TRUE(rig.rowObject->activeSelf());
  EXPECT_FALSE(rig.row->IsLoading());
  EXPECT_EQ(IdOf(*rig.left), "1");
  EXPECT_EQ(IdOf(*rig.right), "2");
  EXPECT_TRUE(rig.right->gameObject().activeSelf());
  EXPECT_EQ(rig.row->Owner(), rig.list);
  ASSERT_TRUE(rig.row->CurrentViewModel());
  auto one = rig.Bind(RowModel({3}));
  engine.RunUntilComplete(one);
  EXPECT_EQ(IdOf(*rig.left), "3");
  EXPECT_FALSE(rig.right->gameObject().activeSelf()) << "the odd last row hides its right card";
  // Three entries hide the right card just as one does, so the card is shown for exactly two
  // entries and not for two or more.
  auto three = rig.Bind(RowModel({4, 5, 6}));
  engine.RunUntilComplete(three);
  EXPECT_EQ(IdOf(*rig.left), "4");
  EXPECT_FALSE(rig.right->gameObject().activeSelf()) << "a third entry is never shown";
}

TEST(TackleRowTest, TheKindTheTemplateServesPicksTheCardMode) {
  struct Case {
    CommonListType kind;
    Mode mode;
  };
  // The first four kinds each have a mode of their own. Land and TackleBox stand for the kinds
  // without one and end in AssetIdMode.
  const Case cases[] = {{CommonListType::Tackle, Mode::PointValueMode},    {CommonListType::TackleRepair, Mode::LevelMode},
                        {CommonListType::TackleMint, Mode::MintMode},      {CommonListType::MarketTackle, Mode::MarketMode},
                        {CommonListType::Land, Mode::AssetIdMode},         {CommonListType::TackleBox, Mode::AssetIdMode}};
  // Each kind gets a new engine and rig, so no mode set by the case before can make the next one
  // pass.
  for (const Case& c : cases) {
    plat::Engine engine;
    RowRig rig(c.kind);
    engine.RunFrame(kFrame);
    auto bind = rig.Bind(RowModel({1, 2}));
    engine.RunUntilComplete(bind);
    EXPECT_EQ(rig.left->CurrentDisplayMode(), c.mode) << static_cast<int>(c.kind);
    EXPECT_EQ(rig.right->CurrentDisplayMode(), c.mode) << static_cast<int>(c.kind);
    EXPECT_EQ(rig.row->CurrentDisplayMode(), c.mode) << static_cast<int>(c.kind);
  }
  // A kind outside the four keeps the mode the cards had from the row.
  plat::Engine engine;
  RowRig rig(CommonListType::Other);
  // The card is given TradeMode before the binding, yet AssetIdMode is expected afterwards: a mode
  // set on the card alone does not survive, because the binding gives the card the row's mode.
  rig.left->SetDisplayMode(Mode::TradeMode);
  engine.RunFrame(kFrame);
  auto bind = rig.Bind(RowModel({1}));
  engine.RunUntilComplete(bind);
  EXPECT_EQ(rig.left->CurrentDisplayMode(), Mode::AssetIdMode);
}

TEST(TackleRowTest, ASelectedCardBecomesTheListsSelectionAndTapsReachTheListWithTheCard) {
  plat::Engine engine;
  RowRig rig;
  std::vector<std::string> reports;
  // Turns each report into one line, such as "1 long after 2", which holds the selected card, the
  // kind of tap and the card selected before. The casts rely on the rig having only tackle cards.
  // The list data stays empty because the row is bound by hand.
  rig.list->SetListData({}, [&reports](UICommonListBase::CardPtr selected, bool isLong, UICommonListBase::CardPtr previous) {
    reports.push_back(IdOf(static_cast<UITackleDetailInfo&>(*selected)) + (isLong ? " long" : "") + " after " +
                      (previous ? IdOf(static_cast<UITackleDetailInfo&>(*previous)) : "none"));
    return plat::Task<>::CompletedTask();
  });
  engine.RunFrame(kFrame);
  auto model = RowModel({1, 2});
  (*model->TackleDetailDataList)[0].DetailInfo->IsDisplaySelected = true;
  auto bind = rig.Bind(model);
  engine.RunUntilComplete(bind);
  // Binding a model marked as selected makes its card the list's selection without a report: the
  // first line in reports comes from the tap below, and it already names card 1 as the previous
  // one.
  EXPECT_EQ(rig.list->CurrentSelectInfo(), rig.left);
  EXPECT_TRUE(Marked(*rig.left));
  EXPECT_FALSE(Marked(*rig.right));
  rig.right->OnClick();
  EXPECT_FALSE(Marked(*rig.left)) << "the restored selection's mark goes at the next tap";
  EXPECT_TRUE(Marked(*rig.right));
  // Ten frames of 0.05 s give the tap half a second of game time to be dealt with before the next
  // one.
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  rig.left->OnLongDown();
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  rig.right->OnBackClick();
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  // A back click is reported like a plain tap, without "long". The previous card is the one from
  // the report before, so the three lines chain: 1 to 2, 2 to 1, 1 to 2.
  EXPECT_EQ(reports, (std::vector<std::string>{"2 after 1", "1 long after 2", "2 after 1"}));
}

TEST(TackleRowTest, RefusedDataAndListsAndARowWithoutEntriesLeaveNoTapAndAnEmptyRowStaysHidden) {
  plat::Engine engine;
  RowRig rig;
  engine.RunFrame(kFrame);
  auto bind = rig.Bind(RowModel({1, 2}));
  engine.RunUntilComplete(bind);
  auto otherList = rig.listObject->AddComponent<UICommonTackleList>();

  struct Case {
    const char* name;
    std::any data;
    bool otherOwner;
  };
  const Case cases[] = {
      {"a number", std::any(7), false},
      {"another view model class", std::any(std::make_shared<UITackleDetailInfoViewModel>()), false},
      {"a null row model", std::any(std::shared_ptr<UICommonTackleListItemViewModel>()), false},
      {"a row model without a list", std::any(std::make_shared<UICommonTackleListItemViewModel>()), false},
      {"a list of another kind", std::any(RowModel({8})), true},
  };
  for (const Case& c : cases) {
    // A good binding comes before each refusal because the refusal clears the tap actions. Without
    // it, every case after the first would find them cleared already and prove nothing.
    auto again = rig.Bind(RowModel({1, 2}));
    engine.RunUntilComplete(again);
    ASSERT_TRUE(rig.left->OnSelectAction);
    std::shared_ptr<plat::Component> owner = rig.list;
    // Here the data is a valid row with id 8 and only the owner is wrong: a row component, not a
    // tackle list. The left card must still show 1, so the owner alone is enough to refuse the
    // data.
    if (c.otherOwner) owner = rig.rowObject->AddComponent<UICommonTackleListItem>();
    auto refused = rig.row->UpdateItemData(c.data, owner, {});
    engine.RunUntilComplete(refused);
    // A refusal takes away the select and long-select actions, so a tap on the old cards can't
    // report data the row was not given. The two checks look at one action on each side.
    EXPECT_FALSE(rig.left->OnSelectAction) << c.name;
    EXPECT_FALSE(rig.right->OnLongSelectAction) << c.name;
    EXPECT_TRUE(rig.right->OnBackClickAction) << c.name << ": back clicks stay";
    EXPECT_EQ(IdOf(*rig.left), "1") << c.name << ": the row keeps what it showed";
    EXPECT_TRUE(rig.rowObject->activeSelf()) << c.name;
  }
  (void)otherList;

  auto empty = rig.Bind(std::make_shared<UICommonTackleListItemViewModel>(std::vector<UICommonTackleListItemViewModel::ListData>{}));
  // A list with no entries is not refused like a missing list: the row starts its binding and
  // fails on the first entry. The exception comes out when the task is run, not from the Bind call
  // above.
  EXPECT_THROW(engine.RunUntilComplete(empty), std::out_of_range);
  EXPECT_FALSE(rig.rowObject->activeSelf()) << "a row without entries stays hidden";
  // The failed binding never reached its end, so the row still counts as loading and
  // SetActiveIfLoaded below must leave it hidden.
  EXPECT_TRUE(rig.row->IsLoading());
  rig.row->SetActiveIfLoaded();
  EXPECT_FALSE(rig.rowObject->activeSelf());
}

// --- a scripted scroll ------------------------------------------------------------------------

struct ScrollRig {
  // Row r holds ids 10000 + 2r and 10001 + 2r, so an id tells its row: 10007 belongs to row 3. The
  // last row, 999, holds only 11998.
  static constexpr int kRows = 1000;
  static constexpr int kIdBase = 10000;

  // Declared first, so it exists before the objects below are made and is destroyed after this
  // rig's references to them.
  plat::Engine engine;
  std::shared_ptr<plat::GameObject> root;
  std::shared_ptr<plat::VirtualList> virtualList;
  std::shared_ptr<plat::RectTransform> content;
  std::shared_ptr<UICommonTackleList> list;
  // Keeps the row models that were handed to the list, so a shown row can be checked by identity
  // and not only by its ids.
  std::vector<std::shared_ptr<UICommonTackleListItemViewModel>> rows;

  ScrollRig() {
    root = plat::GameObject::CreateUI("List");
    const auto scroll = root->AddComponent<plat::ScrollRect>();
    // The script moves the content itself, so the scroll rectangle must not pull it back at the
    // ends.
    scroll->set_movementType(plat::ScrollRect::MovementType::Unrestricted);
    auto contentObject = plat::GameObject::CreateUI("Content", root.get());
    content = contentObject->GetComponent<plat::RectTransform>();
    scroll->set_content(content);
    virtualList = root->AddComponent<plat::VirtualList>();
    virtualList->set_scrollRect(scroll);
    virtualList->rowHeight = 100.0f;
    // Six rows of 100 fill the view. A thousand rows are 100,000 high, so the last scroll position
    // is 100,000 - 600 = 99,400, the limit used in the script.
    virtualList->viewHeight = 600.0f;
    virtualList->rowTemplate = plat::GameObject::CreateTemplate("Row", true);
    auto row = virtualList->rowTemplate->AddComponent<UICommonTackleListItem>();
    // The slow cards go into the row template, so the pool's rows take some frames to bind and the
    // script can meet them half bound.
    row->tackleDetailLeft.Set(MakeCard<SlowCard>("Left", virtualList->rowTemplate.get()));
    row->tackleDetailRight.Set(MakeCard<SlowCard>("Right", virtualList->rowTemplate.get()));
    list = root->AddComponent<UICommonTackleList>();
    list->CommonListSetting = std::make_shared<UICommonListSetting>();
    // The virtual list is linked before SetListData below, which needs it to lay the items out.
    list->scrollRect = virtualList;
    // 1,999 tackles in pairs: the last row holds one.
    std::vector<std::any> items;
    for (int r = 0; r < kRows; ++r) {
      std::vector<int> ids{kIdBase + 2 * r};
      if (r + 1 < kRows) ids.push_back(kIdBase + 2 * r + 1);
      rows.push_back(RowModel(ids));
      items.emplace_back(rows.back());
    }
    list->SetListData(std::move(items), nullptr);
  }
  [[nodiscard]] std::shared_ptr<UICommonTackleListItem> Row(std::size_t pool) const {
    const auto object = virtualList->PoolRow(pool);
    return object ? object->GetComponent<UICommonTackleListItem>() : nullptr;
  }
  [[nodiscard]] std::shared_ptr<UITackleDetailInfo> Card(const UICommonTackleListItem& row, bool right) const {
    return (right ? row.tackleDetailRight : row.tackleDetailLeft).Get(row);
  }
  // Checks the pool row by row and passes over the hidden ones, which may be idle or still
  // binding. A failed ASSERT leaves only this method, so the caller has to look for failures
  // itself.
  void ExpectShownRowsShowTheirOwnCards(const char* when) const {
    for (std::size_t p = 0; p < virtualList->PoolSize(); ++p) {
      const auto row = Row(p);
      ASSERT_TRUE(row);
      if (!row->gameObject().activeSelf()) continue;
      EXPECT_FALSE(row->IsLoading()) << when << ": a binding row is never shown";
      const auto index = virtualList->IndexOfRow(p);
      ASSERT_TRUE(index.has_value()) << when << ": a shown row without an item";
      EXPECT_EQ(row->CurrentViewModel(), rows[*index]) << when << ", pool row " << p;
      // For item 7 the left card must show 10014 and the right one 10015. Old cards left from the
      // row's last item would show another pair.
      EXPECT_EQ(IdOf(*Card(*row, false)), std::to_string(kIdBase + 2 * static_cast<int>(*index))) << when;
      const bool pair = static_cast<int>(*index) + 1 < kRows;
      EXPECT_EQ(Card(*row, true)->gameObject().activeSelf(), pair) << when << ", row " << *index;
      if (pair) {
        EXPECT_EQ(IdOf(*Card(*row, true)), std::to_string(kIdBase + 2 * static_cast<int>(*index) + 1)) << when;
      }
    }
  }
};

TEST(TackleRowTest, AScriptedScrollOverAThousandRowsNeverShowsAnotherRowsCardsNorPassesATapFromABindingRow) {
  ScrollRig rig;
  // The fixed seed gives the same numbers on each run, so a failing step can be reached again.
  std::mt19937 random(39);
  std::uniform_int_distribution<int> jump(0, 99400);
  // Of the ten values, 0 jumps anywhere, 1 to 6 move on by one row, and 7 to 9 stay in place,
  // which gives bindings time to finish.
  std::uniform_int_distribution<int> kind(0, 9);
  // Needs a pool that is already filled, since the size is unsigned and 0 - 1 would wrap round.
  // The rig's constructor has set the list data by now.
  std::uniform_int_distribution<std::size_t> pool(0, rig.virtualList->PoolSize() - 1);
  std::uniform_int_distribution<int> side(0, 1);
  int accepted = 0;
  int refused = 0;
  float position = 0.0f;
  for (int step = 0; step < 800; ++step) {
    const int k = kind(random);
    if (k == 0) {
      position = static_cast<float>(jump(random));
      rig.list->SetScrollPosition(position);
    } else if (k < 7) {
      position = std::min(99400.0f, position + 100.0f);  // one row per frame
      // Moves the content directly, as a drag would, while a jump goes through the list's own
      // SetScrollPosition.
      rig.content->anchoredPosition.y = position;
    }
    rig.engine.RunFrame(kFrame);
    rig.ExpectShownRowsShowTheirOwnCards("while scrolling");
    // Stops at the first bad step; otherwise one fault could be reported again in each of the
    // steps left.
    if (::testing::Test::HasFailure()) return;

    // A tap on a card of a row that is binding, or of a shown row.
    const auto row = rig.Row(pool(random));
    const auto card = rig.Card(*row, side(random) == 1);
    const bool binding = row->IsLoading();
    const bool reachable = !binding && row->gameObject().activeSelf() && card->gameObject().activeSelf();
    // A row that isn't binding and whose card can't be seen could not be tapped, so nothing is
    // expected of it and the step ends here.
    if (!binding && !reachable) continue;
    const auto before = rig.list->CurrentSelectInfo();
    card->OnClick();
    // A tap on a binding row must leave the selection as it was, whatever it was. On a shown row,
    // the tapped card itself must become the selection.
    if (binding) {
      EXPECT_EQ(rig.list->CurrentSelectInfo().get(), before.get()) << "step " << step << ": a tap passed from a binding row";
      ++refused;
    } else {
      EXPECT_EQ(rig.list->CurrentSelectInfo().get(), card.get()) << "step " << step;
      ++accepted;
    }
  }
  // Without these two counts the test could pass on a script that never tapped one of the two
  // kinds of row.
  EXPECT_GT(accepted, 0) << "the script reached shown rows";
  EXPECT_GT(refused, 0) << "the script reached binding rows";
  // The longest wait of a card is 3 frames, so five frames without scrolling let the last bindings
  // end.
  for (int i = 0; i < 5; ++i) rig.engine.RunFrame(kFrame);
  for (std::size_t p = 0; p < rig.virtualList->PoolSize(); ++p) {
    // Pool rows without an item may stay hidden, so only those that hold one must be shown.
    if (!rig.virtualList->IndexOfRow(p)) continue;
    EXPECT_TRUE(rig.Row(p)->gameObject().activeSelf()) << "pool row " << p << " ended its binding";
  }
  rig.ExpectShownRowsShowTheirOwnCards("at rest");
}

}  // namespace
}  // namespace nerolu::test
