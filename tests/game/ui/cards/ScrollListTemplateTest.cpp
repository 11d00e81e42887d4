// A list's scroll view and its virtualised rows read from template text: the list copied
// into the scene shows its items through a pool of copies of the inline row template,
// follows scrolls by position and by dragging the content, and a press of a card's plain
// select button reaches the card's select action; malformed templates are refused with
// the field named.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/list/base/UICommonListBase.h"
#include "game/ui/list/scroll/ScrollListComponentRegistry.h"
#include "game/ui/list/scroll/UICardSelectButton.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/list/ScrollRect.h"
#include "platform/ui/list/VirtualList.h"

namespace nerolu::test {
namespace {

using json = nlohmann::json;
// Seconds that each engine frame advances, twenty frames to the second.
constexpr float kScrollFrame = 0.05f;

// Adds nothing to its base; it gives the tests a concrete card type that template text can name
// and that is copied as itself.
class TemplateCard : public plat::Cloneable<TemplateCard, CommonListItemDetailInfoBase> {};

/// A row showing one number; its card reports that number when selected.
class TemplateRow : public plat::Cloneable<TemplateRow, plat::Behaviour>, public plat::IVirtualListRow {
 public:
  // Takes the item as an int. The pointer form of any_cast gives null for another type instead of
  // throwing, so such a row shows nothing and its card would report -1. Pool rows are reused, so
  // each update must replace both the number and the select action.
  plat::Task<> UpdateItemData(std::any data, std::shared_ptr<plat::Component>, plat::CancellationToken) override {
    const int* value = std::any_cast<int>(&data);
    shown = value ? std::optional<int>(*value) : std::nullopt;
    gameObject().SetActive(true);
    // The true argument includes inactive objects, so the card is found even while it is switched
    // off.
    if (const auto card = gameObject().GetComponentInChildren<TemplateCard>(true)) {
      const int item = shown.value_or(-1);
      // The action captures the number itself, not the row: it reports the item of the latest
      // update and doesn't depend on the row's lifetime.
      card->OnSelectAction = [item](const std::shared_ptr<CommonListItemDetailInfoBase>&) { selected.push_back(item); };
    }
    co_return;
  }
  void SetActiveIfLoaded() override { gameObject().SetActive(true); }
  void Hide() override { gameObject().SetActive(false); }
  std::optional<int> shown;
  // Static because the rows are copies made by the list, which the test doesn't create itself. It
  // therefore outlives a test and must be cleared before each use.
  static inline std::vector<int> selected;
};

class TemplateList : public plat::Cloneable<TemplateList, UICommonListSelectable<TemplateCard>> {};

// The card is a child of the row and the button a child of the card, so the button is found from a
// row under "Card/SelectBtn". The names and the nesting must match that path.
json Row() {
  return {{"name", "Row"},
          {"rect", true},
          {"components", json::array({{{"$type", "TemplateRow"}}})},
          {"children",
           json::array({{{"name", "Card"},
                         {"rect", true},
                         {"components", json::array({{{"$type", "TemplateCard"}}})},
                         {"children", json::array({{{"name", "SelectBtn"},
                                                    {"rect", true},
                                                    {"components", json::array({{{"$type", "Button"}},
                                                                                {{"$type", "UICardSelectButton"}}})}}})}}})}};
}

// Components are read in the order given, and the rows need a scroll view ahead of them, so scroll
// comes first. No "Content" child is written here, only a decoration; the content object comes
// from reading the scroll view.
json ListText(const json& scroll, const json& rows) {
  return {{"name", "List"},
          {"rect", true},
          {"components", json::array({scroll, rows, {{"$type", "TemplateList"}}})},
          {"children", json::array({{{"name", "Decoration"}, {"rect", true}}})}};
}

// Registers the component names that the templates use and takes the test's own ones out again
// afterwards, because the registry is shared by the whole process and not tied to a fixture
// object.
class ScrollListTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UIComponentTypes::RegisterAll();
    ScrollListComponentRegistry::RegisterAll();
    // Button may already be registered by someone else. It is added only if absent, and the flag
    // makes TearDown remove it only if this fixture added it.
    if (!plat::ComponentRegistry::Contains("Button")) {
      plat::ComponentRegistry::Register<plat::Button>("Button");
      registeredButton_ = true;
    }
    plat::ComponentRegistry::Register<TemplateRow>("TemplateRow");
    plat::ComponentRegistry::Register<TemplateCard>("TemplateCard");
    plat::ComponentRegistry::Register<TemplateList>("TemplateList");
    TemplateRow::selected.clear();
  }
  void TearDown() override {
    for (const char* name : {"TemplateRow", "TemplateCard", "TemplateList"}) plat::ComponentRegistry::Unregister(name);
    if (registeredButton_) plat::ComponentRegistry::Unregister("Button");
  }
  /// The pool rows now showing an item, as item -> row.
  static std::vector<std::pair<int, std::shared_ptr<TemplateRow>>> ShownRows(const plat::VirtualList& rows) {
    std::vector<std::pair<int, std::shared_ptr<TemplateRow>>> out;
    for (std::size_t p = 0; p < rows.PoolSize(); ++p) {
      const auto object = rows.PoolRow(p);
      const auto index = rows.IndexOfRow(p);
      // Leaves out pool slots that have no object, stand for no item or are hidden; their rows may
      // still hold the number of an earlier item.
      if (!object || !index || !object->activeSelf()) continue;
      out.emplace_back(static_cast<int>(*index), object->GetComponent<TemplateRow>());
    }
    return out;
  }

  plat::Engine engine;

 private:
  bool registeredButton_ = false;
};

TEST_F(ScrollListTemplateTest, AListReadFromTemplateTextShowsItsItemsInPooledRowsAndFollowsScrolls) {
  struct Case {
    const char* name;
    json scroll;
    json rows;
    plat::ScrollRect::MovementType movement;
    std::size_t pool;
    float scrollTo;  // by position
    float dragTo;    // by moving the content, as a drag does
    float kept;      // where the drag ends up within the content
  };
  // A 300-unit view holds three 100-unit rows and the pool has one more. The second case relies on
  // the default view height of 600, where 250-unit rows also need four. The furthest position is
  // the content height less the view: 2000 - 300 = 1700 and 5000 - 600 = 4400.
  const std::vector<Case> cases = {
      {"unrestricted, 100-unit rows in a 300-unit view",
       {{"$type", "ScrollRect"}, {"content", "Content"}, {"horizontal", false}, {"movementType", "Unrestricted"}},
       {{"$type", "VirtualList"}, {"rowHeight", 100}, {"viewHeight", 300}, {"rowTemplate", Row()}},
       plat::ScrollRect::MovementType::Unrestricted, 4, 450.0f, 5000.0f, 20.0f * 100.0f - 300.0f},
      {"defaults but the row height, 250-unit rows",
       {{"$type", "ScrollRect"}, {"content", "Content"}},
       {{"$type", "VirtualList"}, {"rowHeight", 250}, {"rowTemplate", Row()}},
       plat::ScrollRect::MovementType::Elastic, 4, 260.0f, 1e6f, 20.0f * 250.0f - 600.0f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    TemplateRow::selected.clear();
    const auto text = ListText(k.scroll, k.rows);
    // Follows the way of a real list: read the template outside the scene, check that each part
    // can be copied, then work only on the copy.
    const auto prefab = plat::ObjectTreeReader::ReadDetached(text);
    plat::ObjectTreeReader::CheckCloneable(*prefab);
    const auto copy = plat::GameObject::Instantiate(*prefab);
    const auto scroll = copy->GetComponent<plat::ScrollRect>();
    const auto rows = copy->GetComponent<plat::VirtualList>();
    const auto list = copy->GetComponent<TemplateList>();
    ASSERT_TRUE(scroll && rows && list);
    EXPECT_EQ(scroll->movementType(), k.movement);
    ASSERT_TRUE(scroll->content());
    // Compares addresses, since a copy that still pointed at the template's content would look
    // right by name.
    EXPECT_EQ(&scroll->content()->gameObject(), copy->transform().Find("Content") ? &copy->transform().Find("Content")->gameObject() : nullptr)
        << "the copy's scroll view moves the copy's own content";
    EXPECT_EQ(copy->transform().Find("Decoration") != nullptr, true) << "the template's own children stay";

    // The template text sets no fields on the list, so its link to the rows is made by hand before
    // any data is given.
    list->scrollRect = rows;
    std::vector<std::any> items;
    // The items must be plain ints, the exact type the row casts to.
    for (int i = 0; i < 20; ++i) items.emplace_back(i);
    list->SetListData(std::move(items), nullptr);
    engine.RunFrame(kScrollFrame);
    EXPECT_EQ(rows->PoolSize(), k.pool);
    // The content is as high as all twenty rows, 2000 or 5000 units, though only the pool's few
    // rows exist.
    EXPECT_FLOAT_EQ(scroll->content()->sizeDelta.y, 20.0f * rows->rowHeight);
    for (const auto& [item, row] : ShownRows(*rows)) {
      ASSERT_TRUE(row);
      EXPECT_EQ(row->shown, item);
      EXPECT_EQ(&row->gameObject().transform().parent()->gameObject(), &scroll->content()->gameObject());
    }
    EXPECT_EQ(rows->RowObjectOf(0) != nullptr, true);

    // By position, then by dragging the content past the last row.
    list->SetScrollPosition(k.scrollTo);
    engine.RunFrame(kScrollFrame);
    // Position 450 with 100-unit rows starts in row 4, and 260 with 250-unit rows in row 1; in
    // both cases row 0 lies wholly above the view.
    const int firstByPosition = static_cast<int>(k.scrollTo / rows->rowHeight);
    EXPECT_EQ(rows->RowObjectOf(static_cast<std::size_t>(firstByPosition)) != nullptr, true);
    EXPECT_EQ(rows->RowObjectOf(0), nullptr) << "the first row left the view";
    // Moves the content directly, far past the end, so the list has to notice the new position by
    // itself in the next frame and bring it back to the furthest valid one.
    scroll->content()->anchoredPosition.y = k.dragTo;
    engine.RunFrame(kScrollFrame);
    EXPECT_FLOAT_EQ(rows->CurrentPosition(), k.kept);
    const auto shown = ShownRows(*rows);
    ASSERT_FALSE(shown.empty());
    for (const auto& [item, row] : shown) EXPECT_EQ(row->shown, item) << "no row shows another row's item";
    EXPECT_TRUE(rows->RowObjectOf(19) != nullptr) << "the last item is in view";

    // A press of the last row's select button selects that row's card.
    const auto last = rows->RowObjectOf(19);
    ASSERT_TRUE(last);
    const auto* select = last->transform().Find("Card/SelectBtn");
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->gameObject().GetComponent<plat::Button>()->Press());
    // Exactly one entry, and 19: the pressed row has shown other items before, so an action left
    // from one of them would report another number.
    EXPECT_EQ(TemplateRow::selected, std::vector<int>({19}));
    EXPECT_EQ(select->gameObject().GetComponent<UICardSelectButton>()->Card(),
              last->GetComponentInChildren<TemplateCard>(true));
    // Removed at once, so the next case starts on the same engine without this list.
    plat::Object::DestroyImmediate(copy.get());
  }
}

TEST_F(ScrollListTemplateTest, MalformedListTemplatesAreRefusedNamingTheField) {
  struct Case {
    const char* name;
    json scroll;
    json rows;
    const char* named;
  };
  // The second case puts a TemplateList where the scroll view belongs, so the rows are read with
  // no ScrollRect ahead of them. In the last case the fault lies inside the nested row, and the
  // message must still name the outer field, rowTemplate.
  const std::vector<Case> cases = {
      {"an unknown movement type", {{"$type", "ScrollRect"}, {"movementType", "Bouncy"}},
       {{"$type", "VirtualList"}, {"rowTemplate", Row()}}, "movementType"},
      {"rows without a scroll view before them", {{"$type", "TemplateList"}},
       {{"$type", "VirtualList"}, {"rowTemplate", Row()}}, "ScrollRect"},
      {"a row height of zero", {{"$type", "ScrollRect"}}, {{"$type", "VirtualList"}, {"rowHeight", 0}}, "rowHeight"},
      {"a row template given as an address", {{"$type", "ScrollRect"}},
       {{"$type", "VirtualList"}, {"rowTemplate", "UI/Row.prefab"}}, "rowTemplate"},
      {"a row template naming an unknown type", {{"$type", "ScrollRect"}},
       {{"$type", "VirtualList"}, {"rowTemplate", {{"name", "Row"}, {"components", json::array({{{"$type", "NoSuchRow"}}})}}}},
       "rowTemplate"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    try {
      (void)plat::ObjectTreeReader::ReadDetached(ListText(k.scroll, k.rows));
      // Reached only when reading throws nothing. An exception of another type isn't caught here
      // and fails the test as well.
      ADD_FAILURE() << "read without a fault";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(k.named), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace nerolu::test
