// A component link read both ways: Get shares the component, Peek only points at it. Both
// must agree on every state a link goes through: set, cleared, target destroyed at once,
// a path resolved on first use and again once its target is gone, a link copied into a
// clone (which must reach the clone's own component, never the original's).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kiv::test {
namespace {

class Target : public plat::Cloneable<Target, plat::Behaviour> {
 public:
  std::string tag;
};

class Holder : public plat::Cloneable<Holder, plat::Behaviour> {
 public:
  Holder() = default;
  Holder(const Holder& other) : Cloneable(other), link(ComponentLink<Target>::CopyFor(other.link, other)) {}
  ComponentLink<Target> link;
};

/// What a link gives now, read both ways: the component's tag, "null", or "apart" when
/// Get and Peek disagree.
std::string Read(const ComponentLink<Target>& link, const plat::Component& owner) {
  const auto shared = link.Get(owner);
  Target* const peeked = link.Peek(owner);
  if (shared.get() != peeked) return "apart";
  return peeked ? peeked->tag : "null";
}

class ComponentLinkTest : public ::testing::Test {
 protected:
  std::shared_ptr<Target> AddTarget(plat::GameObject& object, const std::string& tag) {
    auto target = object.AddComponent<Target>();
    target->tag = tag;
    return target;
  }

  plat::Engine engine;
};

TEST_F(ComponentLinkTest, PeekAgreesWithGetAsATargetIsSetClearedAndDestroyed) {
  auto root = plat::GameObject::CreateUI("Root");
  auto holder = root->AddComponent<Holder>();
  EXPECT_EQ(Read(holder->link, *holder), "null") << "empty";
  EXPECT_TRUE(holder->link.IsEmpty());

  auto outside = plat::GameObject::CreateUI("Outside");
  holder->link.Set(AddTarget(*outside, "a"));
  EXPECT_EQ(Read(holder->link, *holder), "a");

  holder->link.Set(nullptr);
  EXPECT_EQ(Read(holder->link, *holder), "null") << "cleared";

  auto target = AddTarget(*outside, "b");
  holder->link.Set(target);
  plat::Object::Destroy(target.get());
  EXPECT_EQ(Read(holder->link, *holder), "b") << "a pending destroy still reaches the component";
  engine.StepFrame();
  target.reset();
  EXPECT_EQ(Read(holder->link, *holder), "null") << "destroyed and released";

  auto immediate = AddTarget(*outside, "c");
  holder->link.Set(immediate);
  plat::Object::DestroyImmediate(immediate.get());
  immediate.reset();
  EXPECT_EQ(Read(holder->link, *holder), "null") << "destroyed at once";
}

TEST_F(ComponentLinkTest, APathIsFollowedOnFirstUseAndAgainOnceItsTargetIsGone) {
  auto root = plat::GameObject::CreateUI("Root");
  auto holder = root->AddComponent<Holder>();
  auto child = plat::GameObject::CreateUI("Child", root.get());
  holder->link.SetPath("Child");
  EXPECT_EQ(Read(holder->link, *holder), "null") << "no component there yet";

  auto first = AddTarget(*child, "first");
  EXPECT_EQ(Read(holder->link, *holder), "first");

  plat::Object::DestroyImmediate(first.get());
  first.reset();
  AddTarget(*child, "second");
  EXPECT_EQ(Read(holder->link, *holder), "second") << "found again on the same path";

  holder->link.SetPath("Missing");
  EXPECT_EQ(Read(holder->link, *holder), "null");
}

TEST_F(ComponentLinkTest, ACloneReachesItsOwnComponentAndALinkOutsideStaysShared) {
  auto root = plat::GameObject::CreateUI("Root");
  auto holder = root->AddComponent<Holder>();
  auto child = plat::GameObject::CreateUI("Child", root.get());
  holder->link.Set(AddTarget(*child, "original"));
  ASSERT_EQ(Read(holder->link, *holder), "original") << "read once before the copy";

  auto copy = plat::GameObject::Instantiate(*root);
  auto copyHolder = copy->GetComponent<Holder>();
  ASSERT_NE(copyHolder, nullptr);
  copy->transform().Find("Child")->gameObject().GetComponent<Target>()->tag = "copy";
  EXPECT_EQ(Read(copyHolder->link, *copyHolder), "copy");
  EXPECT_EQ(Read(holder->link, *holder), "original");

  auto outside = plat::GameObject::CreateUI("Outside");
  holder->link.Set(AddTarget(*outside, "outside"));
  auto second = plat::GameObject::Instantiate(*root);
  EXPECT_EQ(Read(second->GetComponent<Holder>()->link, *second->GetComponent<Holder>()), "outside")
      << "a target outside the tree is the same component in the copy";
}

}  // namespace
}  // namespace kiv::test
