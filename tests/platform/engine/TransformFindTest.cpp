// Transform::Find: one name, a slash path walked a step at a time (inactive objects
// included), and the misses.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace plat {
namespace {

TEST(TransformFind, NamesAndSlashPathsBelowTheTransform) {
  Engine engine;
  auto root = GameObject::Create("Root");
  auto a = GameObject::Create("A", root.get());
  auto b = GameObject::Create("B", a.get());
  auto c = GameObject::Create("C", b.get());
  auto sibling = GameObject::Create("B", root.get());
  b->SetActive(false);
  EXPECT_EQ(root->transform().Find("A"), &a->transform());
  EXPECT_EQ(root->transform().Find("A/B/C"), &c->transform()) << "an inactive step is walked";
  EXPECT_EQ(root->transform().Find("B"), &sibling->transform()) << "direct children only";
  EXPECT_EQ(a->transform().Find("B/C"), &c->transform());
  for (const char* miss : {"C", "A/C", "A/B/C/D", "A//B", "", "Nope/B"}) EXPECT_EQ(root->transform().Find(miss), nullptr) << miss;
}

}  // namespace
}  // namespace plat
