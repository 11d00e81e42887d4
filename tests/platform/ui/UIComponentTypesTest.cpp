// The UI toolkit's types as templates name them, read by the toolkit's own registration:
// the clip players in both forms the shipped templates use (the home page's "loop" and the
// seagulls' "wrapMode"), a picture's sprite, a scroll view with its virtual rows, a label's
// layout text and the handler a button names.

#include "platform/ui/component/UIComponentTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/assets/ObjectTreeReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/ClickHandlerName.h"
#include "platform/ui/control/Slider.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/list/ScrollRect.h"
#include "platform/ui/list/VirtualList.h"
#include "platform/ui/text/RichText.h"

namespace plat {
namespace {

TEST(UIComponentTypesTest, ClipPlayersAndPicturesReadEveryFormTheTemplatesGive) {
  Engine engine;
  // Each test registers the types before its first read, because the reader resolves the "$type"
  // names through them. The tests can share one process, so registering again has to be harmless.
  UIComponentTypes::RegisterAll();
  const auto tree = ObjectTreeReader::ReadDetached(nlohmann::json::parse(R"({
    "name": "Page", "rect": true,
    "components": [{"$type": "Image", "sprite": "whale_button"},
                   {"$type": "ClipAnimation", "states": [
                     {"name": "Up", "length": 0.3},
                     {"name": "Loop", "length": 2.0, "loop": true},
                     {"name": "Cross", "length": 1.0, "wrapMode": 1},
                     {"name": "Default"}]}]
  })"));
  EXPECT_EQ(tree->GetComponent<Image>()->spriteName(), "whale_button");
  const auto clips = tree->GetComponent<ClipAnimation>();
  ASSERT_NE(clips, nullptr);
  struct Case {
    const char* name;
    float length;
    ClipWrapMode wrap;
  };
  // "loop": true and "wrapMode": 1 must both end as Loop, and a state that gives neither plays
  // Once. "Default" gives no length either and gets 1 second.
  for (const Case& c : {Case{"Up", 0.3f, ClipWrapMode::Once}, Case{"Loop", 2.0f, ClipWrapMode::Loop},
                        Case{"Cross", 1.0f, ClipWrapMode::Loop}, Case{"Default", 1.0f, ClipWrapMode::Once}}) {
    SCOPED_TRACE(c.name);
    const auto* state = clips->GetState(c.name);
    // Ends the test here if a state was not read, since the lines below dereference it.
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->length(), c.length);
    EXPECT_EQ(state->wrapMode(), c.wrap);
  }
}

TEST(UIComponentTypesTest, AScrollViewMakesItsContentAndItsRowsNeedTheScrollViewBeforeThem) {
  Engine engine;
  UIComponentTypes::RegisterAll();
  const auto list = ObjectTreeReader::ReadDetached(nlohmann::json::parse(R"({
    "name": "List", "rect": true,
    "components": [{"$type": "ScrollRect", "content": "Content", "vertical": true, "movementType": "Clamped"},
                   {"$type": "VirtualList", "rowHeight": 260, "viewHeight": 780,
                    "rowTemplate": {"name": "Row", "rect": true, "components": [{"$type": "Button"}]}}]
  })"));
  const auto scroll = list->GetComponent<ScrollRect>();
  // The template has no child called "Content", so a content that is not null was made while the
  // scroll view was read.
  ASSERT_NE(scroll->content(), nullptr);
  EXPECT_EQ(scroll->movementType(), ScrollRect::MovementType::Clamped);
  const auto rows = list->GetComponent<VirtualList>();
  EXPECT_FLOAT_EQ(rows->rowHeight, 260.0f);
  // The row template is a nested object description inside the component's own JSON; it must
  // arrive as a built object, with its name, that rows can be made from.
  ASSERT_NE(rows->rowTemplate, nullptr);
  EXPECT_EQ(rows->rowTemplate->name(), "Row");

  // In turn: rows on an object with no scroll view, a row height of 0, and a movement type whose
  // name is not known. All three have to stop the read instead of falling back to a default.
  for (const char* broken : {R"({"name": "L", "rect": true, "components": [{"$type": "VirtualList", "rowHeight": 10}]})",
                             R"({"name": "L", "rect": true, "components": [{"$type": "ScrollRect"},
                                 {"$type": "VirtualList", "rowHeight": 0}]})",
                             R"({"name": "L", "rect": true, "components": [{"$type": "ScrollRect", "movementType": "Bouncy"}]})"}) {
    SCOPED_TRACE(broken);
    // The JSON is parsed inside the expectation, but a syntax error throws the JSON library's own
    // exception type, which is not std::invalid_argument. A mistyped case therefore fails here and
    // cannot pass by accident.
    EXPECT_THROW((void)ObjectTreeReader::ReadDetached(nlohmann::json::parse(broken)), std::invalid_argument);
  }
}

TEST(UIComponentTypesTest, AButtonKeepsTheHandlerItNamesIntoEveryCopyAndALabelItsLayoutText) {
  Engine engine;
  UIComponentTypes::RegisterAll();
  const auto tree = ObjectTreeReader::ReadDetached(nlohmann::json::parse(R"({
    "name": "Dialog", "rect": true,
    "children": [{"name": "Decision", "rect": true, "components": [{"$type": "Button", "onClick": "OnClickDecision"}]},
                 {"name": "Plain", "rect": true, "components": [{"$type": "Button"}]},
                 {"name": "Title", "rect": true, "components": [{"$type": "RichText", "text": "Clear the cache"}]}]
  })"));
  // The same checks run on the tree as read and on its copy, so a handler name or label text that
  // cloning loses shows up in the second pass.
  const auto copy = GameObject::Instantiate(*tree);
  for (const auto& root : {tree, copy}) {
    const auto* decision = root->transform().Find("Decision");
    ASSERT_NE(decision, nullptr);
    ASSERT_NE(decision->gameObject().GetComponent<Button>(), nullptr);
    // The name is held by a component of its own beside the Button, and that component is added
    // only when the template gives "onClick". "Plain" has a Button without one, so looking it up
    // there must give null.
    const auto named = decision->gameObject().GetComponent<ClickHandlerName>();
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->handlerName, "OnClickDecision");
    EXPECT_EQ(root->transform().Find("Plain")->gameObject().GetComponent<ClickHandlerName>(), nullptr);
    EXPECT_EQ(root->transform().Find("Title")->gameObject().GetComponent<RichText>()->text(), "Clear the cache");
  }
  // A handler that is not a string, such as the number 7, is refused when the template is read,
  // not later when the button is clicked.
  for (const char* bad : {R"({"$type": "Button", "onClick": 7})", R"({"$type": "Button", "onClick": ""})"}) {
    SCOPED_TRACE(bad);
    // The explicit json::array keeps the single component inside a list. A plain brace list around
    // one value may collapse to that value with some compilers, and "components" would then be an
    // object.
    nlohmann::json node = {{"name", "Bad"}, {"components", nlohmann::json::array({nlohmann::json::parse(bad)})}};
    EXPECT_THROW((void)ObjectTreeReader::ReadDetached(node), std::invalid_argument);
  }
  // The copy was instantiated, not read detached, so it is destroyed and one more frame is run
  // while the engine still exists.
  Object::Destroy(copy.get());
  engine.StepFrame();
}

// nlohmann::json sorts object keys by default, so the order written in the template does not reach
// the reader, which has to apply the limits first by itself. "Plain" shows the default range to be
// 0 to 1: if 4.6 were clamped to that before "Mint" got its limits, the value would be lost.
TEST(UIComponentTypesTest, ASliderTakesItsLimitsBeforeItsValueWhichTheyClamp) {
  Engine engine;
  UIComponentTypes::RegisterAll();
  const auto tree = ObjectTreeReader::ReadDetached(nlohmann::json::parse(R"({
    "name": "Sliders", "rect": true, "children": [
      {"name": "Mint", "rect": true, "components": [{"$type": "Slider", "minValue": 2, "maxValue": 7, "wholeNumbers": true, "value": 4.6}]},
      {"name": "High", "rect": true, "components": [{"$type": "Slider", "minValue": 0, "maxValue": 10, "value": 25}]},
      {"name": "Plain", "rect": true, "components": [{"$type": "Slider"}]}]
  })"));
  struct Case {
    const char* name;
    float min, max, value;
    bool whole;
  };
  // Mint's 4.6 lies within 2 to 7 and rounds to 5 because it takes whole numbers; High's 25 is cut
  // to its maximum of 10; Plain names no property and keeps the defaults.
  for (const Case& c : {Case{"Mint", 2, 7, 5, true}, Case{"High", 0, 10, 10, false}, Case{"Plain", 0, 1, 0, false}}) {
    SCOPED_TRACE(c.name);
    const auto slider = tree->transform().Find(c.name)->gameObject().GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->minValue(), c.min);
    EXPECT_FLOAT_EQ(slider->maxValue(), c.max);
    EXPECT_EQ(slider->wholeNumbers(), c.whole);
    EXPECT_FLOAT_EQ(slider->value(), c.value) << "within the limits, rounded when whole";
  }
  // A limit of the wrong type fails the read; it is not skipped in favour of the default maximum.
  EXPECT_THROW((void)ObjectTreeReader::ReadDetached(nlohmann::json::parse(
                   R"({"name": "S", "rect": true, "components": [{"$type": "Slider", "maxValue": "seven"}]})")),
               std::invalid_argument);
}

}  // namespace
}  // namespace plat
