// The line renderer keeps what a line would draw: its points (two at the origin when made),
// with indices checked, copied into clones independently of the original.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"

namespace plat {
namespace {

TEST(LineRendererTest, KeepsItsPointsAndRefusesIndicesOutsideThem) {
  Engine engine;
  auto object = GameObject::Create("Line");
  auto line = object->AddComponent<LineRenderer>();
  EXPECT_EQ(line->positions(), (std::vector<glm::vec3>{glm::vec3(0.0f), glm::vec3(0.0f)}));
  line->SetPosition(1, {1, 2, 3});
  const struct {
    int count;
    std::vector<glm::vec3> expect;
  } resizes[] = {
      {3, {glm::vec3(0.0f), {1, 2, 3}, glm::vec3(0.0f)}},  // new points at the origin
      {1, {glm::vec3(0.0f)}},
      {-2, {}},  // a negative count counts as none
  };
  for (const auto& r : resizes) {
    line->set_positionCount(r.count);
    EXPECT_EQ(line->positions(), r.expect) << r.count;
  }
  line->set_positionCount(2);
  for (const int index : {-1, 2}) {
    EXPECT_THROW(line->SetPosition(index, {}), std::out_of_range) << index;
    EXPECT_THROW((void)line->GetPosition(index), std::out_of_range) << index;
  }
}

TEST(LineRendererTest, AClonedLineHasItsOwnPoints) {
  Engine engine;
  auto object = GameObject::Create("Line");
  auto line = object->AddComponent<LineRenderer>();
  line->SetPositions({{1, 0, 0}, {2, 0, 0}});
  line->startWidth = 0.25f;
  line->set_enabled(false);
  auto copy = std::dynamic_pointer_cast<LineRenderer>(line->Clone());
  ASSERT_NE(copy, nullptr);
  line->SetPosition(0, {9, 9, 9});
  EXPECT_EQ(copy->GetPosition(0), glm::vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(copy->startWidth, 0.25f);
  EXPECT_FALSE(copy->enabled());
}

}  // namespace
}  // namespace plat
