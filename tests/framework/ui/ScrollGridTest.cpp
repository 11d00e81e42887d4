/*
 * Checks a scrolling grid that shows a data list through a small pool of reused item objects. Each
 * test creates the engine first, then a fixture that wires grid, content and item template
 * together, then changes the grid's settings and hands over numbered entries. Because an entry's
 * number equals its index in the list, the tests can compare what an item shows with where it
 * sits. Tables of cases cover placement, recycling and drags; single tests cover looping, paging,
 * selection and cloning. Scrolling is checked by reading item positions back into cells, paging by
 * the order of recorded events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "framework/ui/scroll/ScrollGrid.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace kiv {
namespace {

using Grid = ScrollGrid;

/// An item that remembers the entry it shows and its selection marks.
class NumberItem : public plat::Cloneable<NumberItem, ScrollGridItem> {
 public:
  NumberItem() = default;
  // Only the base is copied. The members are left out of the initialiser list, so a clone starts
  // from their defaults (value -1, no marks, not selected) whatever the source was showing.
  NumberItem(const NumberItem& other) : Cloneable(other) {}
  int value = -1;
  int selectedMarks = 0;
  int deselectedMarks = 0;
  bool selected = false;

 protected:
  // The entry carries no type of its own here, so the cast holds only for entries that point to an
  // int, as those from Numbers do.
  void OnSetView(const ScrollGridData& data) override { value = *static_cast<int*>(data.get()); }
  void OnSelectedItem() override {
    ++selectedMarks;
    selected = true;
  }
  void OnDeselectItem() override {
    ++deselectedMarks;
    selected = false;
  }
};

// Entry i holds the number i, which lets a test compare an item's value directly with a list
// index. Each call allocates new objects, so two lists with equal numbers share no pointers.
std::vector<ScrollGridData> Numbers(int count) {
  std::vector<ScrollGridData> data;
  data.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) data.push_back(std::make_shared<int>(i));
  return data;
}

plat::RectTransform& Rect(const plat::GameObject& object) {
  // The reference form of dynamic_cast throws std::bad_cast if the object has some other kind of
  // transform, so a wrongly built object ends the test at once.
  return dynamic_cast<plat::RectTransform&>(object.transform());
}

class ScrollGridFixture {
 public:
  /// A grid with a viewport of `view` and items of `item` (pivot in the centre).
  ScrollGridFixture(glm::vec2 view, glm::vec2 item) {
    object = plat::GameObject::CreateUI("Grid");
    // The grid object is inactive while it is put together and is activated as the last step, so
    // whatever runs on activation finds both the content and the item template in place.
    object->SetActive(false);
    Rect(*object).sizeDelta = view;
    grid = object->AddComponent<Grid>();
    contentObject = plat::GameObject::CreateUI("Content", object.get());
    auto& content = Rect(*contentObject);
    // Anchors and pivot at the top left put the origin in that corner: x grows to the right and y
    // gets more negative going down. A 100 x 100 item in the first cell is therefore centred at
    // (50, -50).
    content.anchorMin = content.anchorMax = glm::vec2(0.0f, 1.0f);
    content.pivot = glm::vec2(0.0f, 1.0f);
    grid->set_content(std::dynamic_pointer_cast<plat::RectTransform>(contentObject->transform().SharedSelf()));
    templateObject = plat::GameObject::CreateTemplate("Item", true);
    Rect(*templateObject).sizeDelta = item;
    grid->SetItemTemplate(templateObject->AddComponent<NumberItem>());
    object->SetActive(true);
  }

  [[nodiscard]] std::vector<std::shared_ptr<NumberItem>> Active() const {
    std::vector<std::shared_ptr<NumberItem>> items;
    // Without an argument GetItemViews leaves out pool items that are switched off, so the result
    // can be shorter than the pool. With 6 entries in a pool of 8 it holds 6 items.
    for (const auto& item : grid->GetItemViews()) items.push_back(std::dynamic_pointer_cast<NumberItem>(item));
    return items;
  }

  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<plat::GameObject> contentObject;
  std::shared_ptr<plat::GameObject> templateObject;
  std::shared_ptr<Grid> grid;
};

// ---- placement formulas over a table of configurations ----------------------------------

struct LayoutCase {
  // Becomes part of the test name, so it must be unique within the table and made of letters and
  // digits. The table fills this struct by position, so a field that is moved or inserted shifts
  // the values after it.
  const char* name;
  Grid::ScrollType type;
  Grid::ItemAlignment alignment;
  bool loop;
  int linesPerSnapStep;
  glm::vec2 view;
  glm::vec2 item;
  Grid::GridInfo horizontal;
  float marginLeft;
  float marginRight;
  int count;
  // expectations
  glm::ivec2 perViewport;
  // Columns by rows of item objects. It exceeds the viewport by one line in the scroll direction,
  // or by two when looping: 3 x 2 visible gives 4 x 2, and 5 x 2 for a loop.
  glm::ivec2 pool;
  glm::ivec2 lines;
  glm::vec2 contentSize;
  std::vector<int> fill;  // list index of each pool slot
  int probeSlot;
  glm::vec2 probePosition;
  // Length of the list the grid works on. It equals count except in a loop with little data, where
  // the entries are repeated.
  int workingCount;
  // Number of snap positions; 0 for the types that scroll freely.
  int srcSteps;
  float pageStep;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Without it a failing case would be printed as raw bytes instead of by name.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class ScrollGridLayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  // Outlives the grid: the fixture is a local of the test body and is destroyed before this
  // member.
  plat::Engine engine;
};

TEST_P(ScrollGridLayoutTest, PlacesThePool) {
  const LayoutCase& c = GetParam();
  ScrollGridFixture f(c.view, c.item);
  f.grid->type = c.type;
  f.grid->alignment = c.alignment;
  f.grid->isLoop = c.loop;
  f.grid->linesPerSnapStep = c.linesPerSnapStep;
  f.grid->horizontalGridInfo = c.horizontal;
  f.grid->marginLeft = c.marginLeft;
  f.grid->marginRight = c.marginRight;
  // No other grid call follows the settings, so SetItems alone has to apply them and build the
  // pool.
  f.grid->SetItems(Numbers(c.count));

  EXPECT_EQ(f.grid->ItemsPerViewport(), c.perViewport);
  EXPECT_EQ(f.grid->BufferedItemCount(), c.pool);
  EXPECT_EQ(f.grid->DataLineCount(), c.lines);
  EXPECT_EQ(Rect(*f.contentObject).sizeDelta, c.contentSize);
  std::vector<int> fill;
  // Slots beyond the end of the data still get an index. With 7 entries and 2 x 4 slots,
  // VerticalRowFill expects index 7 in the last slot although the last entry is 6.
  for (const auto& info : f.grid->ItemObjectInfos()) fill.push_back(info.listIndex);
  EXPECT_EQ(fill, c.fill);
  EXPECT_EQ(f.contentObject->transform().childCount(), c.pool.x * c.pool.y);
  const glm::vec3 p = f.grid->GetItemPositionByIndex(c.probeSlot);
  EXPECT_FLOAT_EQ(p.x, c.probePosition.x);
  EXPECT_FLOAT_EQ(p.y, c.probePosition.y);
  // Passing true keeps the switched-off items in the result, so that the position in the vector is
  // the slot number. VerticalRowFill probes slot 7, which has no entry behind it.
  EXPECT_EQ(f.grid->GetItemViews(true)[static_cast<std::size_t>(c.probeSlot)]->transform().localPosition(), p);
  EXPECT_EQ(static_cast<int>(f.grid->GetItems().size()), c.workingCount);
  EXPECT_EQ(f.grid->SrcDataSnapSteps(), c.srcSteps);
  EXPECT_FLOAT_EQ(f.grid->GetPageScrollValueNormalized(), c.pageStep);
}

using ST = Grid::ScrollType;
using IA = Grid::ItemAlignment;
const Grid::GridInfo kAuto{};

// Gaps stand before, between and after the columns, so n columns take n + 1 gaps. AutoSpacing: 5 *
// 100 + 6 * 12.5 = 575, and column 1 is centred at 12.5 + 112.5 + 50 = 175. FixedSpaceWithMargins
// adds both margins: 20 + 500 + 6 * 20 = 640, with column 1 at 10 + 20 + 120 + 50 = 200. In
// HorizontalSnapPages the margins change nothing: 6 columns stay 600 wide.
INSTANTIATE_TEST_SUITE_P(
    Configurations, ScrollGridLayoutTest,
    ::testing::Values(
        // 3 x 2 per viewport, data down the columns: 4 x 2 objects, 5 content columns.
        LayoutCase{"HorizontalColumnFill", ST::Horizontal, IA::Vertical, false, 0, {300, 200}, {100, 100}, kAuto, 0, 0,
                   10, {3, 2}, {4, 2}, {5, 2}, {500, 200}, {0, 1, 2, 3, 4, 5, 6, 7}, 3, {150, -150}, 10, 0, 0},
        // Paged fill: one full page and a rest of 4 give min(4, 3) + 3 = 6 columns;
        // inside a page the data runs along rows.
        LayoutCase{"HorizontalPagedFill", ST::Horizontal, IA::Horizontal, false, 0, {300, 200}, {100, 100}, kAuto, 0,
                   0, 10, {3, 2}, {4, 2}, {6, 2}, {600, 200}, {0, 3, 1, 4, 2, 5, 6, 9}, 5, {250, -150}, 10, 0, 0},
        LayoutCase{"VerticalRowFill", ST::Vertical, IA::Horizontal, false, 0, {200, 300}, {100, 100}, kAuto, 0, 0, 7,
                   {2, 3}, {2, 4}, {2, 4}, {200, 400}, {0, 1, 2, 3, 4, 5, 6, 7}, 7, {150, -350}, 7, 0, 0},
        LayoutCase{"VerticalPagedFill", ST::Vertical, IA::Vertical, false, 0, {200, 300}, {100, 100}, kAuto, 0, 0, 7,
                   {2, 3}, {2, 4}, {2, 4}, {200, 400}, {0, 3, 1, 4, 2, 5, 6, 9}, 2, {50, -150}, 7, 0, 0},
        // Spare room is shared out as spacing: (350 - 300) / 4 across.
        LayoutCase{"AutoSpacing", ST::Horizontal, IA::Vertical, false, 0, {350, 200}, {100, 100}, kAuto, 0, 0, 10,
                   {3, 2}, {4, 2}, {5, 2}, {575, 200}, {0, 1, 2, 3, 4, 5, 6, 7}, 2, {175, -50}, 10, 0, 0},
        // Fixed spacing with margins: 280 / 120 + 1 = 3 columns at 20 apart.
        LayoutCase{"FixedSpaceWithMargins", ST::Horizontal, IA::Vertical, false, 0, {300, 200}, {100, 100},
                   Grid::GridInfo{Grid::SpacingType::FixedSpace, 20.0f, 1}, 10, 10, 10, {3, 2}, {4, 2}, {5, 2},
                   {640, 200}, {0, 1, 2, 3, 4, 5, 6, 7}, 3, {200, -150}, 10, 0, 0},
        LayoutCase{"FixedItemCount", ST::Horizontal, IA::Vertical, false, 0, {300, 200}, {50, 100},
                   Grid::GridInfo{Grid::SpacingType::FixedItemCount, 2.0f, 4}, 0, 0, 8, {4, 2}, {5, 2}, {4, 2},
                   {300, 200}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 2, {115, -50}, 8, 0, 0},
        // Two pages of 6; the last page is whole in the content.
        LayoutCase{"HorizontalSnapPages", ST::HorizontalSnap, IA::Horizontal, false, 0, {300, 200}, {100, 100}, kAuto,
                   10, 10, 10, {3, 2}, {4, 2}, {6, 2}, {600, 200}, {0, 3, 1, 4, 2, 5, 6, 9}, 2, {150, -50}, 10, 2,
                   1.0f},
        LayoutCase{"HorizontalSnapOneLineSteps", ST::HorizontalSnap, IA::Vertical, false, 1, {300, 200}, {100, 100},
                   kAuto, 0, 0, 10, {3, 2}, {4, 2}, {6, 2}, {600, 200}, {0, 1, 2, 3, 4, 5, 6, 7}, 0, {50, -50}, 10, 5,
                   0.5f},
        LayoutCase{"VerticalSnapPages", ST::VerticalSnap, IA::Horizontal, false, 0, {200, 300}, {100, 100}, kAuto, 0,
                   0, 13, {2, 3}, {2, 4}, {2, 9}, {200, 900}, {0, 1, 2, 3, 4, 5, 6, 7}, 3, {150, -150}, 13, 3, 0.5f},
        // Loop: 2 entries and 6 per page repeat to 8; the pool gets two extra lines.
        LayoutCase{"LoopRepeatsSmallData", ST::Horizontal, IA::Vertical, true, 0, {300, 200}, {100, 100}, kAuto, 0, 0,
                   2, {3, 2}, {5, 2}, {4, 2}, {400, 200}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, {450, -150}, 8, 0, 0}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// ---- recycling ---------------------------------------------------------------------------

/// Data index expected at a content cell (column, row) for each scroll direction and
/// fill, with 3 x 2 (horizontal) or 2 x 3 (vertical) items per viewport.
int ExpectedIndex(ST type, IA alignment, int column, int row) {
  // The paged fill counts whole pages of 6 first, then the place inside the page. Column 4, row 1
  // gives 1 * 6 + 1 * 3 + 1 = 10, while the plain fill gives 4 * 2 + 1 = 9. The vertical formulas
  // are the same with rows and columns swapped. Cells must not be negative, since / and % round
  // towards zero.
  if (type == ST::Horizontal) {
    return alignment == IA::Horizontal ? (column / 3) * 6 + row * 3 + column % 3 : column * 2 + row;
  }
  return alignment == IA::Vertical ? (row / 3) * 6 + column * 3 + row % 3 : row * 2 + column;
}

struct ScrollCase {
  const char* name;
  ST type;
  IA alignment;
  std::vector<int> lines;  // first visible line to scroll to, in turn
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class ScrollGridRecycleTest : public ::testing::TestWithParam<ScrollCase> {
 protected:
  plat::Engine engine;
};

TEST_P(ScrollGridRecycleTest, VisibleCellsShowTheirEntriesAfterEveryScroll) {
  const ScrollCase& c = GetParam();
  constexpr int kCount = 60;
  const bool horizontal = c.type == ST::Horizontal;
  ScrollGridFixture f(horizontal ? glm::vec2{300, 200} : glm::vec2{200, 300}, {100, 100});
  f.grid->type = c.type;
  f.grid->alignment = c.alignment;
  f.grid->SetItems(Numbers(kCount));
  // The distance a normalised value of 0 to 1 covers. 60 entries in lines of 2 make 3000 of
  // content, less 300 of viewport: 2700.
  const float range = f.grid->GetContentSize() - f.grid->GetViewPortSize();
  for (int line : c.lines) {
    const float value = (static_cast<float>(line) * 100.0f + 1.0f) / range;
    // Vertical positions run from 1 at the top to 0 at the bottom, hence the flip. No frame is
    // stepped before the items are read, so the recycling has to be finished when this call
    // returns.
    f.grid->SetScrollValueNormalized(horizontal ? value : 1.0f - value, true);
    std::set<int> firstLines;
    for (const auto& item : f.Active()) {
      const glm::vec3 p = item->transform().localPosition();
      // Undoes the placement: centres lie at 50 + 100 * column, so x = 750 is column 7. Rounding
      // to the nearest integer absorbs small float errors that truncation would turn into a wrong
      // cell.
      const int column = static_cast<int>(std::lround((p.x - 50.0f) / 100.0f));
      const int row = static_cast<int>(std::lround((-p.y - 50.0f) / 100.0f));
      const int expected = ExpectedIndex(c.type, c.alignment, column, row);
      EXPECT_EQ(item->ItemId(), expected) << "line " << line << " cell " << column << "," << row;
      // Checked apart from the id, because an item could be given a new index and position and
      // still show its former entry.
      EXPECT_EQ(item->value, expected);
      firstLines.insert(horizontal ? column : row);
    }
    EXPECT_EQ(*firstLines.begin(), line) << "the first pooled line follows the scroll";
    EXPECT_EQ(f.grid->GetItemViews(true).size(), 8u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fills, ScrollGridRecycleTest,
    ::testing::Values(
        ScrollCase{"HorizontalPlain", ST::Horizontal, IA::Vertical, {1, 2, 7, 3, 0, 15, 16, 5}},
        ScrollCase{"HorizontalPaged", ST::Horizontal, IA::Horizontal, {1, 2, 3, 4, 5, 6, 5, 2, 0, 9, 16, 1}},
        ScrollCase{"VerticalPlain", ST::Vertical, IA::Horizontal, {1, 4, 2, 0, 20, 26}},
        ScrollCase{"VerticalPaged", ST::Vertical, IA::Vertical, {1, 2, 3, 4, 5, 6, 7, 3, 0, 12, 16, 2}}),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

TEST(ScrollGridTest, LongListKeepsAFixedPool) {
  plat::Engine engine;
  ScrollGridFixture f({200, 300}, {100, 100});
  f.grid->type = ST::Vertical;
  f.grid->alignment = IA::Horizontal;
  f.grid->SetItems(Numbers(10000));
  ASSERT_EQ(f.grid->BufferedItemCount(), glm::ivec2(2, 4));
  const float range = f.grid->GetContentSize() - f.grid->GetViewPortSize();
  for (int row : {2, 2500, 4996, 1, 3000}) {
    // The content is 500000 high here, so a float step just below 1 is worth about 0.03 pixels.
    // The extra pixel leaves ample room for that.
    f.grid->SetScrollValueNormalized(1.0f - (static_cast<float>(row) * 100.0f + 1.0f) / range, true);
    std::set<int> ids;
    for (const auto& item : f.Active()) {
      ids.insert(item->ItemId());
      // Two entries share a row, so the id alone fixes the height: id 5001 is in row 2500, centred
      // at y = -250050.
      EXPECT_FLOAT_EQ(item->transform().localPosition().y, -(50.0f + 100.0f * static_cast<float>(item->ItemId() / 2)));
    }
    std::set<int> expected;
    // Four pooled rows of two give 8 ids from the first visible row on. For row 4996 that is 9992
    // to 9999, which ends exactly at the last entry.
    for (int i = row * 2; i < std::min(row * 2 + 8, 10000); ++i) expected.insert(i);
    EXPECT_EQ(ids, expected) << "row " << row;
    EXPECT_EQ(f.contentObject->transform().childCount(), 8);
  }
}

TEST(ScrollGridTest, ScrollViewEventsDriveTheRecycling) {
  plat::Engine engine;
  ScrollGridFixture f({300, 200}, {100, 100});
  f.grid->alignment = IA::Vertical;
  f.grid->SetItems(Numbers(40));
  f.grid->set_horizontalNormalizedPosition(0.5f);  // offset 850: first column 8
  // Here the position is set through the scroll view instead of the grid's own scroll call, so
  // frames must run before the items are read. Four pooled columns from column 8 on hold ids 16 to
  // 23.
  engine.StepFrames(2);
  std::set<int> ids;
  for (const auto& item : f.Active()) ids.insert(item->ItemId());
  EXPECT_EQ(*ids.begin(), 16);
  EXPECT_EQ(*ids.rbegin(), 23);
}

TEST(ScrollGridTest, ReverseAlignmentShowsTheListBackToFront) {
  plat::Engine engine;
  ScrollGridFixture f({300, 200}, {100, 100});
  f.grid->alignment = IA::Vertical;
  f.grid->alignmentReverse = true;
  f.grid->SetItems(Numbers(6));
  auto all = f.grid->GetItemViews(true);
  // Slot 0 shows the last of the 6 entries and slot 5 the first. The reversal covers the entries,
  // not the pool: slots 6 and 7 stay at the end, without an entry and switched off.
  EXPECT_EQ(std::dynamic_pointer_cast<NumberItem>(all[0])->value, 5);
  EXPECT_EQ(std::dynamic_pointer_cast<NumberItem>(all[5])->value, 0);
  EXPECT_FALSE(all[6]->gameObject().activeSelf());
  EXPECT_FALSE(all[7]->gameObject().activeSelf());
  EXPECT_EQ(f.Active().size(), 6u);
}

TEST(ScrollGridTest, LoopWrapsDataBothWays) {
  plat::Engine engine;
  ScrollGridFixture f({300, 200}, {100, 100});
  f.grid->alignment = IA::Vertical;
  f.grid->isLoop = true;
  f.grid->SetItems(Numbers(5));
  // A page holds 6, so 5 entries are repeated once to make 10. Ids below count within this
  // repeated list.
  ASSERT_EQ(f.grid->GetItems().size(), 10u);
  EXPECT_EQ(f.grid->movementType(), plat::ScrollRect::MovementType::Unrestricted);
  EXPECT_EQ(f.Active().size(), 10u);
  const float range = f.grid->GetContentSize() - f.grid->GetViewPortSize();
  f.grid->SetScrollValueNormalized(-150.0f / range, true);  // two columns before the start
  for (const auto& item : f.Active()) {
    const int column = static_cast<int>(std::lround((item->transform().localPosition().x - 50.0f) / 100.0f));
    const int row = static_cast<int>(std::lround((-item->transform().localPosition().y - 50.0f) / 100.0f));
    // In C++ the remainder of a negative number is negative or zero, so 10 is added before the
    // second %. Column -2, row 0 gives -4, then 6; column -1, row 1 gives -1, then 9.
    const int expected = ((column * 2 + row) % 10 + 10) % 10;
    EXPECT_EQ(item->ItemId(), expected) << column << "," << row;
  }
}

// ---- paging --------------------------------------------------------------------------------

class ScrollGridPagingTest : public ::testing::Test {
 protected:
  void Build(bool loop, Grid::PagingSnapType snap = Grid::PagingSnapType::Nearest) {
    f = std::make_unique<ScrollGridFixture>(glm::vec2{300, 200}, glm::vec2{100, 100});
    f->grid->type = ST::HorizontalSnap;
    f->grid->isLoop = loop;
    f->grid->pagingSnap = snap;
    // The listeners are attached before SetItems, so an event raised while filling would be
    // recorded too. ImmediateAndAnimatedPageChanges compares the events without clearing them
    // first and so also proves that filling raises none of these.
    f->grid->OnChangedPage.AddListener([this](int page) { events.push_back("changed" + std::to_string(page)); });
    f->grid->OnBeginSlideAnimation.AddListener([this](bool same) { events.push_back(same ? "slideSame" : "slide"); });
    f->grid->OnEndSlideAnimation.AddListener([this] { events.push_back("end"); });
    f->grid->OnBeginPageSnap.AddListener([this] { events.push_back("snap"); });
    f->grid->SetItems(Numbers(18));  // three pages of 6
  }

  plat::PointerEventData At(float x) {
    plat::PointerEventData data;
    data.position = {x, 100.0f};
    // The press point stays at x = 200, where the drags begin; only the current position varies.
    data.pressPosition = {200.0f, 100.0f};
    return data;
  }

  // Declared before the fixture because members are destroyed in reverse order: the grid goes
  // first, while the engine still exists.
  plat::Engine engine;
  std::unique_ptr<ScrollGridFixture> f;
  std::vector<std::string> events;
};

TEST_F(ScrollGridPagingTest, ImmediateAndAnimatedPageChanges) {
  Build(false);
  ASSERT_EQ(f->grid->SrcDataSnapSteps(), 3);
  ASSERT_FLOAT_EQ(f->grid->GetPageScrollValueNormalized(), 0.5f);
  f->grid->SetPage(2, false);
  EXPECT_FLOAT_EQ(f->grid->horizontalNormalizedPosition(), 1.0f);
  EXPECT_EQ(events, std::vector<std::string>{"changed2"});
  events.clear();

  // Without a loop, pages outside 0 to 2 are refused: the page stays 2 and no slide begins. The
  // events compared after PrevPage show that the refused calls raised nothing.
  f->grid->SetPage(-1);
  f->grid->SetPage(3);
  EXPECT_EQ(f->grid->CurrentPage(), 2);
  EXPECT_FALSE(f->grid->IsPagingAnimation());

  f->grid->PrevPage();
  EXPECT_TRUE(f->grid->IsPagingAnimation());
  EXPECT_EQ(events, std::vector<std::string>{"slide"});
  engine.StepFrames(10);
  EXPECT_FALSE(f->grid->IsPagingAnimation());
  EXPECT_FLOAT_EQ(f->grid->horizontalNormalizedPosition(), 0.5f);
  // The page change is reported only after the slide has ended, unlike the immediate change above,
  // which reports it within the call.
  EXPECT_EQ(events, (std::vector<std::string>{"slide", "end", "changed1"}));
}

TEST_F(ScrollGridPagingTest, LoopAcceptsPagesBeforeTheFirst) {
  Build(true);
  f->grid->SetPage(-1, false);
  // With three pages, -1 wraps round to the last one, and listeners receive the wrapped number.
  EXPECT_EQ(f->grid->CurrentPage(), 2);
  EXPECT_EQ(events, std::vector<std::string>{"changed2"});
}

struct DragCase {
  const char* name;
  Grid::PagingSnapType snap;
  float endX;  // the drag starts at x = 200 on page 1
  int page;
  std::vector<std::string> events;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because the paging fixture already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class ScrollGridDragTest : public ScrollGridPagingTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ScrollGridDragTest, EndOfDragSnapsToAPage) {
  const DragCase& c = GetParam();
  Build(false, c.snap);
  f->grid->SetPage(1, false);
  // Drops the "changed1" that the jump to page 1 has just recorded, so only the drag's own events
  // are compared.
  events.clear();
  f->grid->OnBeginDrag(At(200.0f));
  // No OnDrag comes between begin and end. DragDirection decides from the pointer: 150 - 200 = -50
  // turns to page 2, while the 8 pixels to 192 are too few to turn. Nearest stays on page 1 for
  // the same 50 pixels.
  f->grid->OnEndDrag(At(c.endX));
  engine.StepFrames(10);
  EXPECT_EQ(f->grid->CurrentPage(), c.page);
  EXPECT_FLOAT_EQ(f->grid->horizontalNormalizedPosition(), 0.5f * static_cast<float>(c.page));
  EXPECT_EQ(events, c.events);
}

// A slide back to the same page still ends with "changed1", so that event does not prove that the
// page differs. The "snap" event is missing only in the dead zone case.
INSTANTIATE_TEST_SUITE_P(
    Rules, ScrollGridDragTest,
    ::testing::Values(
        DragCase{"DeadZoneSlidesBack", Grid::PagingSnapType::DragDirection, 192.0f, 1,
                 {"slideSame", "end", "changed1"}},
        DragCase{"LeftwardDragTurnsForward", Grid::PagingSnapType::DragDirection, 150.0f, 2,
                 {"slide", "snap", "end", "changed2"}},
        DragCase{"RightwardDragTurnsBack", Grid::PagingSnapType::DragDirection, 260.0f, 0,
                 {"slide", "snap", "end", "changed0"}},
        DragCase{"NearestKeepsThePage", Grid::PagingSnapType::Nearest, 150.0f, 1,
                 {"slideSame", "snap", "end", "changed1"}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(ScrollGridPagingTest, DragsDuringASlideAreIgnored) {
  Build(false, Grid::PagingSnapType::DragDirection);
  f->grid->NextPage();
  ASSERT_TRUE(f->grid->IsPagingAnimation());
  f->grid->OnBeginDrag(At(200.0f));
  // A leftward drag of 100 would turn the page under DragDirection if it were accepted. The slide
  // begun by NextPage must still end on page 1, with no "snap" recorded.
  f->grid->OnEndDrag(At(100.0f));
  EXPECT_FALSE(f->grid->isDragging());
  engine.StepFrames(10);
  EXPECT_EQ(f->grid->CurrentPage(), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "snap"), 0);
}

TEST(ScrollGridVerticalPagingTest, PagesCountFromTheTop) {
  plat::Engine engine;
  ScrollGridFixture f({200, 300}, {100, 100});
  f.grid->type = ST::VerticalSnap;
  f.grid->pagingSnap = Grid::PagingSnapType::DragDirection;
  f.grid->SetItems(Numbers(18));
  ASSERT_EQ(f.grid->SrcDataSnapSteps(), 3);
  EXPECT_FLOAT_EQ(f.grid->verticalNormalizedPosition(), 1.0f);
  f.grid->SetPage(1, false);
  // Page p of three sits at 1 - 0.5 * p, so the values fall as the page number rises.
  EXPECT_FLOAT_EQ(f.grid->verticalNormalizedPosition(), 0.5f);
  std::set<int> ids;
  for (const auto& item : f.grid->GetItemViews()) ids.insert(item->ItemId());
  EXPECT_EQ(*ids.begin(), 6) << "the second page shows entries from 6";

  // An upward drag moves the content up: the next page, which slides to the bottom.
  plat::PointerEventData data;
  data.position = {100.0f, 100.0f};
  f.grid->OnBeginDrag(data);
  // Pointer y grows upwards, so 100 to 160 is a drag up by 60.
  data.position = {100.0f, 160.0f};
  f.grid->OnEndDrag(data);
  engine.StepFrames(10);
  EXPECT_EQ(f.grid->CurrentPage(), 2);
  EXPECT_FLOAT_EQ(f.grid->verticalNormalizedPosition(), 0.0f);
}

// ---- selection -----------------------------------------------------------------------------

TEST(ScrollGridSelectionTest, SingleAndMultipleSelection) {
  plat::Engine engine;
  ScrollGridFixture f({300, 200}, {100, 100});
  f.grid->alignment = IA::Vertical;
  f.grid->selectMode = Grid::SelectModeType::Single;
  std::vector<int> selectedEvents;
  f.grid->OnSelectedItemEvent.AddListener([&](ScrollGridItem& item) { selectedEvents.push_back(item.ItemId()); });
  f.grid->SetItems(Numbers(10));
  // Goes from index to entry to the item showing that entry, looking it up anew on each call. The
  // ids used here, 2, 3 and 5, lie within the 8 pooled slots and so have an item.
  auto item = [&](int id) { return std::dynamic_pointer_cast<NumberItem>(f.grid->GetItem(f.grid->GetItems()[id])); };
  selectedEvents.clear();
  f.grid->SelectItem(2);
  f.grid->SelectItem(3);
  EXPECT_FALSE(item(2)->selected);
  EXPECT_TRUE(item(3)->selected);
  EXPECT_EQ(f.grid->SelectedItemIndexList(), std::vector<int>{3});
  EXPECT_EQ(selectedEvents, (std::vector<int>{2, 3}));

  // The mode is changed without refilling the list: entry 3 stays selected from single mode, and
  // selecting 5 through the item itself adds to it.
  f.grid->selectMode = Grid::SelectModeType::Multiple;
  item(5)->SelectItem();
  EXPECT_TRUE(item(5)->selected);
  EXPECT_TRUE(item(3)->selected);
  // In multiple mode, selecting an entry that is already selected takes it out again, which leaves
  // only 5.
  f.grid->SelectItem(3);
  EXPECT_FALSE(item(3)->selected);
  EXPECT_EQ(f.grid->SelectedItemIndexList(), std::vector<int>{5});
  f.grid->DeselectAllItems();
  EXPECT_FALSE(item(5)->selected);
  EXPECT_TRUE(f.grid->SelectedItemIndexList().empty());

  f.grid->selectMode = Grid::SelectModeType::None;
  f.grid->SelectItem(1);
  EXPECT_TRUE(f.grid->SelectedItemIndexList().empty());
  EXPECT_EQ(f.grid->GetItem(std::make_shared<int>(1)), nullptr) << "entries match by identity";
}

}  // namespace
}  // namespace kiv

namespace kiv {
namespace {

TEST(ScrollGridCloneTest, CloneKeepsSettingsAndBuildsItsOwnPool) {
  plat::Engine engine;
  ScrollGridFixture f({300, 200}, {100, 100});
  f.grid->type = ScrollGrid::ScrollType::HorizontalSnap;
  f.grid->linesPerSnapStep = 2;
  f.grid->SetItems(Numbers(10));
  // The original is filled first, so its pool already exists when it is cloned. The copy must keep
  // the settings but start with an empty list.
  auto copy = plat::GameObject::Instantiate(*f.object);
  auto grid = copy->GetComponent<ScrollGrid>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->type, ScrollGrid::ScrollType::HorizontalSnap);
  EXPECT_EQ(grid->linesPerSnapStep, 2);
  EXPECT_TRUE(grid->GetItems().empty());
  grid->SetItems(Numbers(4));
  // Items have to point to the copy and not to the grid they were cloned from. Filling the copy
  // with 4 entries must also leave the 10 of the original alone.
  for (const auto& item : grid->GetItemViews()) EXPECT_EQ(item->ParentScrollGrid(), grid.get());
  EXPECT_EQ(f.grid->GetItems().size(), 10u);
}

}  // namespace
}  // namespace kiv
