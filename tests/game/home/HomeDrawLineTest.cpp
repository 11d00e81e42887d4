// The fishing-line drawer on stepped frames: the lines follow the points' world positions
// after each frame's updates, a break splits the line in two, Initialize makes it whole
// again, and a drawer without both break points never breaks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/ui/cutscene/ingame/UIDrawLine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Transform.h"

namespace nerolu {
namespace {

/// Moves a point during the frame's updates, before the drawer lays the lines.
class DrawLinePointMover final : public plat::Cloneable<DrawLinePointMover> {
 public:
  glm::vec3 step{0.0f};

 protected:
  void Update() override { transform().set_localPosition(transform().localPosition() + step); }
};

class HomeDrawLineTest : public ::testing::Test {
 protected:
  HomeDrawLineTest() {
    // The points sit under a rig moved by (100, 0, 0): the lines take world positions.
    rig = plat::GameObject::Create("Rig");
    rig->transform().set_localPosition({100, 0, 0});
    start = Point("Start", {0, 0, 0});
    end = Point("End", {0, -10, 0});
    break1 = Point("Break1", {0, -4, 0});
    break2 = Point("Break2", {1, -6, 0});
    line1 = rig->AddComponent<plat::LineRenderer>();
    line2 = plat::GameObject::Create("Line2", rig.get())->AddComponent<plat::LineRenderer>();
    drawer = rig->AddComponent<UIDrawLine>();
    drawer->lineRenderer1.Set(line1);
    drawer->lineRenderer2.Set(line2);
    drawer->startFollowPoint.Set(start->GetComponent<plat::Transform>());
    drawer->endFollowPoint.Set(end->GetComponent<plat::Transform>());
    drawer->breakFollowPoint1.Set(break1->GetComponent<plat::Transform>());
    drawer->breakFollowPoint2.Set(break2->GetComponent<plat::Transform>());
  }
  std::shared_ptr<plat::GameObject> Point(const char* name, glm::vec3 local) {
    auto point = plat::GameObject::Create(name, rig.get());
    point->transform().set_localPosition(local);
    return point;
  }
  void Frame() { engine.RunFrame(0.125f); }

  plat::Engine engine;
  std::shared_ptr<plat::GameObject> rig;
  std::shared_ptr<plat::GameObject> start, end, break1, break2;
  std::shared_ptr<plat::LineRenderer> line1, line2;
  std::shared_ptr<UIDrawLine> drawer;
};

using Points = std::vector<glm::vec3>;

TEST_F(HomeDrawLineTest, TheLineFollowsThePointsBreaksInTwoAndIsWholeAgainAfterInitialize) {
  auto mover = end->AddComponent<DrawLinePointMover>();
  mover->step = {0, -1, 0};  // the end point sinks one unit each frame
  const struct {
    const char* action;
    Points first;
    bool secondEnabled;
    Points second;  // checked while enabled
  } steps[] = {
      {"initialize", {{100, 0, 0}, {100, -11, 0}}, false, {}},
      {"frame", {{100, 0, 0}, {100, -12, 0}}, false, {}},
      {"break", {{100, 0, 0}, {100, -4, 0}}, true, {{101, -6, 0}, {100, -13, 0}}},
      {"frame", {{100, 0, 0}, {100, -4, 0}}, true, {{101, -6, 0}, {100, -14, 0}}},
      {"initialize", {{100, 0, 0}, {100, -15, 0}}, false, {}},
  };
  for (const auto& s : steps) {
    const std::string action = s.action;
    SCOPED_TRACE(action);
    if (action == "initialize") drawer->Initialize();
    if (action == "break") drawer->BreakLine();
    Frame();
    EXPECT_EQ(drawer->IsLineBreak(), s.secondEnabled);
    EXPECT_EQ(line1->positions(), s.first);
    EXPECT_EQ(line2->enabled(), s.secondEnabled);
    if (s.secondEnabled) {
      EXPECT_EQ(line2->positions(), s.second);
    }
  }
}

TEST_F(HomeDrawLineTest, WithoutBothBreakPointsTheLineNeverBreaks) {
  const struct {
    const char* missing;
    bool first;
    bool second;
  } cases[] = {{"first break point", true, false}, {"second break point", false, true}, {"both", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    drawer->breakFollowPoint1.Set(c.first ? std::shared_ptr<plat::Transform>() : break1->GetComponent<plat::Transform>());
    drawer->breakFollowPoint2.Set(c.second ? std::shared_ptr<plat::Transform>() : break2->GetComponent<plat::Transform>());
    drawer->Initialize();
    drawer->BreakLine();
    Frame();
    EXPECT_FALSE(drawer->IsLineBreak());
    EXPECT_FALSE(line2->enabled());
    EXPECT_EQ(line1->positions(), (Points{{100, 0, 0}, {100, -10, 0}}));
  }
}

}  // namespace
}  // namespace nerolu
