/*
 * Checks the helpers that search, extend and clear the object tree, and those that change the
 * pivot or anchors of a rectangle without moving it. The tree tests build the same small Tree and
 * compare each answer with the objects it holds. The geometry tests measure corners or edges, make
 * one change and expect the same measurements again. Apart from the pivot table, each test makes
 * an engine before any object, and deferred destruction needs a step of that engine to finish.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/object/GameObjectExtension.h"
#include "framework/core/object/RectTransformExtension.h"
#include "framework/core/object/TransformExtension.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/layout/RectGeometry.h"

namespace kiv {
namespace {

using plat::GameObject;
using plat::RectTransform;
using Pivot = RectTransformExtension::PivotPresets;

class CloneMarker : public plat::Cloneable<CloneMarker> {
 public:
  CloneMarker() = default;
  CloneMarker(const CloneMarker& other) = default;
};

// A second component type that Tree never attaches, so searching a Tree for it has to come back
// empty.
class Other : public plat::Cloneable<Other> {
 public:
  Other() = default;
  Other(const Other& other) = default;
};

// The cast to a reference throws std::bad_cast when the object has a plain transform, so pass only
// objects made with CreateUI.
RectTransform& Rect(const std::shared_ptr<GameObject>& o) { return dynamic_cast<RectTransform&>(o->transform()); }

// The tolerance absorbs the float rounding of chained scale and rotation steps, which an exact
// comparison would not allow.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// root(CloneMarker) -> a, b(CloneMarker) -> b1(CloneMarker, named "a"), c(CloneMarker)
struct Tree {
  // Each parent has to be created before its children, which the order of these members ensures.
  // It also fixes the child order a, b, c that the list checks expect.
  std::shared_ptr<GameObject> root = GameObject::Create("root");
  std::shared_ptr<GameObject> a = GameObject::Create("a", root.get());
  std::shared_ptr<GameObject> b = GameObject::Create("b", root.get());
  std::shared_ptr<GameObject> b1 = GameObject::Create("a", b.get());
  std::shared_ptr<GameObject> c = GameObject::Create("c", root.get());
  Tree() {
    root->AddComponent<CloneMarker>();
    b1->AddComponent<CloneMarker>();
    c->AddComponent<CloneMarker>();
  }
};

TEST(GameObjectExtension, ChildLookupsByName) {
  plat::Engine engine;
  Tree t;
  // Only direct children are listed, so b1, a grandchild, is absent.
  EXPECT_EQ(GameObjectExtension::GetChildren(*t.root), (std::vector<std::shared_ptr<GameObject>>{t.a, t.b, t.c}));
  EXPECT_TRUE(GameObjectExtension::GetChildren(*t.c).empty());
  EXPECT_EQ(GameObjectExtension::GetChild(*t.root, "a"), t.a);
  EXPECT_EQ(GameObjectExtension::GetChild(*t.root, "A"), nullptr);  // case-sensitive
  // The name b1 exists only in this test code; the object itself is called "a", so nothing answers
  // to it.
  EXPECT_EQ(GameObjectExtension::GetChild(*t.root, "b1"), nullptr);
  // The object itself wins over a child of the same name; otherwise pre-order.
  EXPECT_EQ(GameObjectExtension::GetChildRecursion(*t.b1, "a"), t.b1);
  EXPECT_EQ(GameObjectExtension::GetChildRecursion(*t.root, "root"), t.root);
  EXPECT_EQ(GameObjectExtension::GetChildRecursion(*t.b, "a"), t.b1);
  // Two objects below root are named "a". Pre-order reaches the direct child before it goes down
  // into b.
  EXPECT_EQ(GameObjectExtension::GetChildRecursion(*t.root, "a"), t.a);
  EXPECT_EQ(GameObjectExtension::GetChildRecursion(*t.root, "zzz"), nullptr);
  EXPECT_EQ(GameObjectExtension::GetFullPath(*t.b1), "root/b/a");
  EXPECT_EQ(GameObjectExtension::GetFullPath(t.root->transform()), "root");
}

TEST(GameObjectExtension, ComponentSearchesArePreOrderAndUpward) {
  plat::Engine engine;
  Tree t;
  t.b1->AddComponent<CloneMarker>();  // a second CloneMarker on one object is not listed
  const auto list = GameObjectExtension::GetChildListRecursion<CloneMarker>(*t.root);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], t.root->GetComponent<CloneMarker>());
  EXPECT_EQ(list[1], t.b1->GetComponent<CloneMarker>());
  EXPECT_EQ(list[2], t.c->GetComponent<CloneMarker>());
  t.c->SetActive(false);
  // c is inactive now and is still counted, so this search does not skip inactive objects.
  EXPECT_EQ(GameObjectExtension::GetChildListRecursionBehaviour<CloneMarker>(*t.root).size(), 3u);

  // b has no marker of its own, so the search goes down and finds the one on its child.
  EXPECT_EQ(GameObjectExtension::GetChildRecursion<CloneMarker>(*t.b), t.b1->GetComponent<CloneMarker>());
  EXPECT_EQ(GameObjectExtension::GetChildRecursion<Other>(*t.root), nullptr);
  // The upward search begins at the object itself. a has no marker, so the one on root is found,
  // while b1 on the next line answers with its own.
  EXPECT_EQ(GameObjectExtension::GetComponentUpSearch<CloneMarker>(*t.a), t.root->GetComponent<CloneMarker>());
  EXPECT_EQ(GameObjectExtension::GetComponentUpSearch<CloneMarker>(*t.b1), t.b1->GetComponent<CloneMarker>());
  EXPECT_EQ(GameObjectExtension::GetComponentUpSearch<Other>(*t.b1), nullptr);
}

TEST(GameObjectExtension, AddsComponentsOnlyWhenMissing) {
  plat::Engine engine;
  auto o = GameObject::Create("o");
  const auto added = GameObjectExtension::AddIfNotFoundComponent<CloneMarker>(*o);
  ASSERT_NE(added, nullptr);
  // Null here means that the component was already there, not that something failed. A caller that
  // needs the component either way uses GetOrAddComponent, which returns the existing one or a new
  // one.
  EXPECT_EQ(GameObjectExtension::AddIfNotFoundComponent<CloneMarker>(*o), nullptr);
  EXPECT_EQ(o->GetComponents<CloneMarker>().size(), 1u);
  EXPECT_EQ(GameObjectExtension::GetOrAddComponent<CloneMarker>(*o), added);
  const auto other = GameObjectExtension::GetOrAddComponent<Other>(*o);
  EXPECT_EQ(o->GetComponent<Other>(), other);
}

TEST(GameObjectExtension, CreatesAtRootAndDestroysChildren) {
  plat::Engine engine;
  Tree t;
  EXPECT_EQ(GameObjectExtension::GetOrCreateChild(*t.root, "b"), t.b);
  // An existing child is returned as it is, but a new object is created at the top of the scene
  // and not under the given parent. Its parent is therefore null, and root still has three
  // children.
  const auto created = GameObjectExtension::GetOrCreateChild(*t.root, "new");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->name(), "new");
  EXPECT_EQ(created->parent(), nullptr);
  EXPECT_EQ(t.root->children().size(), 3u);

  GameObjectExtension::DestroyImmediateChild(*t.root, "b");
  EXPECT_EQ(t.root->children().size(), 2u);
  // Destroying b takes its child along at once. Tree still holds a shared_ptr to b1, so the
  // pointer has not expired and IsAlive has to be asked instead.
  EXPECT_FALSE(plat::IsAlive(std::weak_ptr<GameObject>(t.b1)));
  // An unknown name changes nothing and does not throw.
  GameObjectExtension::DestroyImmediateChild(*t.root, "missing");
  EXPECT_EQ(t.root->children().size(), 2u);

  TransformExtension::DestoryChildren(t.root->transform());
  EXPECT_EQ(t.root->children().size(), 2u);  // still present until the frame ends
  engine.StepFrame();
  EXPECT_TRUE(t.root->children().empty());
}

TEST(RectTransformExtension, PivotPresetTable) {
  struct Case {
    // Kept as an int so that the table can also hold values outside the presets.
    int preset;
    glm::vec2 pivot;
  };
  // The presets run row by row from the top left, with y = 1 at the top and x = 1 at the right: 0
  // is the top left, 4 the centre and 8 the bottom right. Values outside 0 to 8, here 9 and -1,
  // give (0, 0).
  const std::vector<Case> cases = {{0, {0, 1}},     {1, {0.5f, 1}},    {2, {1, 1}},
                                   {3, {0, 0.5f}},  {4, {0.5f, 0.5f}}, {5, {1, 0.5f}},
                                   {6, {0, 0}},     {7, {0.5f, 0}},    {8, {1, 0}},
                                   {9, {0, 0}},     {-1, {0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preset);
    EXPECT_EQ(RectTransformExtension::GetVector2FromPivot(static_cast<Pivot>(c.preset)), c.pivot);
  }
}

TEST(RectTransformExtension, SetPivotKeepsWorldCorners) {
  plat::Engine engine;
  auto parent = GameObject::CreateUI("parent");
  parent->transform().set_localPosition({10, 20, 0});
  parent->transform().set_localScale({2, 2, 1});
  auto o = GameObject::CreateUI("o", parent.get());
  auto& r = Rect(o);
  r.sizeDelta = {100, 50};
  // Taken before the pivot changes. The position may move with the pivot, but the four corners
  // must not.
  const auto before = plat::GetWorldCorners(r);
  const glm::vec3 pos = r.position();
  RectTransformExtension::SetPivot(&r, Pivot::BottomLeft);
  EXPECT_EQ(r.pivot, glm::vec2(0, 0));
  ExpectNear(r.position(), pos + glm::vec3(-100, -50, 0));  // (-50, -25) scaled by the parent's 2
  const auto after = plat::GetWorldCorners(r);
  for (int i = 0; i < 4; ++i) ExpectNear(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]);

  // Local form with a rotated, scaled rectangle.
  r.set_localRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  // An uneven scale together with a rotation shows whether the offset is scaled first and rotated
  // second. From the bottom left to the top right pivot it is (100, 50), scaled to (300, 50) and
  // turned by 90 degrees to (-50, 300) in the parent's space.
  r.set_localScale({3, 1, 1});
  const auto before2 = plat::GetWorldCorners(r);
  RectTransformExtension::SetPivot2(&r, Pivot::TopRight);
  const auto after2 = plat::GetWorldCorners(r);
  for (int i = 0; i < 4; ++i) ExpectNear(after2[static_cast<std::size_t>(i)], before2[static_cast<std::size_t>(i)]);
  // Both forms accept a null rectangle, and the check is simply that the calls return. The cast
  // gives the null its pointer type.
  RectTransformExtension::SetPivot(static_cast<RectTransform*>(nullptr), Pivot::TopLeft);
  RectTransformExtension::SetPivot2(static_cast<RectTransform*>(nullptr), Pivot::TopLeft);
}

// Edges of a rectangle in its parent's rect space, from anchors and offsets.
glm::vec4 Edges(const RectTransform& r, glm::vec2 parentSize) {
  // An anchor is a fraction of the parent's size and an offset is added to it. With anchors at
  // 0.5, a centred pivot, size (120, 80) and position (15, -30), the low edges are 500 - 45 = 455
  // and 1000 - 70 = 930, and the high edges are 575 and 1010.
  const glm::vec2 lo = r.anchorMin * parentSize + r.offsetMin();
  const glm::vec2 hi = r.anchorMax * parentSize + r.offsetMax();
  return {lo.x, lo.y, hi.x, hi.y};
}

TEST(RectTransformExtension, AnchorAndPivotChangesKeepPlacement) {
  plat::Engine engine;
  auto parent = GameObject::CreateUI("parent");
  Rect(parent).sizeDelta = {1000, 2000};
  auto o = GameObject::CreateUI("o", parent.get());
  auto& r = Rect(o);
  struct Case {
    glm::vec2 pivot;
    glm::vec2 min, max;
  };
  // The rows cover anchors stretched over the whole parent, a partial spread with an off-centre
  // pivot, and both anchors on one corner.
  const std::vector<Case> cases = {{{0.5f, 0.5f}, {0, 0}, {1, 1}},
                                   {{0.2f, 0.7f}, {0.1f, 0.3f}, {0.6f, 0.9f}},
                                   {{0, 1}, {1, 1}, {1, 1}}};
  for (const auto& c : cases) {
    // The row before has changed the anchors and offsets, so the starting state is set anew each
    // time.
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.sizeDelta = {120, 80};
    r.anchoredPosition = {15, -30};
    r.pivot = c.pivot;
    const glm::vec4 before = Edges(r, {1000, 2000});
    // To stay in place the offsets must take up the change. For the first row the edges 455, 930,
    // 575 and 1010 need a low offset of (455, 930) and a high offset of (-425, -990) from the new
    // anchors.
    RectTransformExtension::SetAnchorWithKeepingPosition(r, c.min, c.max);
    EXPECT_EQ(r.anchorMin, c.min);
    EXPECT_EQ(r.anchorMax, c.max);
    const glm::vec4 after = Edges(r, {1000, 2000});
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(after[i], before[i], 1e-3f);
  }

  // Setting the anchors directly may move the rectangle. That does no harm, as its edges are
  // measured only after this.
  r.anchorMin = r.anchorMax = {0.5f, 0.5f};
  r.pivot = {0.5f, 0.5f};
  const glm::vec4 before = Edges(r, {1000, 2000});
  RectTransformExtension::SetPivotWithKeepingPosition(r, 0, 1);
  const glm::vec4 after = Edges(r, {1000, 2000});
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(after[i], before[i], 1e-3f);

  RectTransformExtension::SetStretch2(r);
  EXPECT_EQ(r.anchorMin, glm::vec2(0, 0));
  EXPECT_EQ(r.anchorMax, glm::vec2(1, 1));
  EXPECT_EQ(r.offsetMin(), glm::vec2(0, 0));
  EXPECT_EQ(r.offsetMax(), glm::vec2(0, 0));
  // With anchors from 0 to 1 and no offsets, the rectangle takes the size of its parent.
  EXPECT_EQ(r.size(), glm::vec2(1000, 2000));
}

TEST(RectTransformExtension, AnchorChangeWithoutRectangleParentLogsAndKeepsAnchors) {
  plat::Engine engine;
  plat::MemoryLogSink sink;
  // Create gives a plain transform, so the parent has no rectangle whose size could turn an anchor
  // change into offsets.
  auto parent = GameObject::Create("plain");
  auto o = GameObject::CreateUI("o", parent.get());
  RectTransformExtension::SetAnchorWithKeepingPosition(Rect(o), 0, 0, 1, 1);
  const auto errors = sink.OfType(plat::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].condition, "Parent cannot find.");
  // The anchors and size are still those of a new UI object, so the call gave up before it changed
  // either.
  EXPECT_EQ(Rect(o).anchorMin, glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(Rect(o).sizeDelta, glm::vec2(100, 100));
}

TEST(RectTransformExtension, ScreenRectAndHitEdges) {
  plat::Engine engine;
  auto canvasObject = GameObject::CreateUI("canvas");
  canvasObject->AddComponent<plat::Canvas>();
  auto o = GameObject::CreateUI("o", canvasObject.get());
  auto& r = Rect(o);
  r.sizeDelta = {100, 50};
  // With the pivot at (0, 0) the rectangle extends right and up from its position.
  r.pivot = {0, 0};
  r.set_localPosition({200, 300, 0});
  // An overlay canvas: world units are screen pixels, wherever the canvas puts its root.
  const glm::vec3 bl = plat::GetWorldCorners(r)[0];
  const auto sr = RectTransformExtension::GetScreenRect(r);
  EXPECT_FLOAT_EQ(sr.x, bl.x);
  EXPECT_FLOAT_EQ(sr.y, bl.y);
  EXPECT_FLOAT_EQ(sr.width, 100);
  EXPECT_FLOAT_EQ(sr.height, 50);
  struct Case {
    glm::vec2 offset;
    bool hit;
  };
  // The left and bottom edges belong to the rectangle, the right and top edges do not. Offset (0,
  // 0) hits, while (100, 20) on the right edge and (50, 50) on the top edge miss, so two
  // rectangles side by side never both claim their shared edge.
  const std::vector<Case> cases = {{{0, 0}, true},     {{100, 50}, false}, {{99.9f, 49.9f}, true},
                                   {{100, 20}, false}, {{50, 50}, false},  {{-0.1f, 20}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.offset.x << "," << c.offset.y);
    EXPECT_EQ(RectTransformExtension::IsHitScreenRectAndPos(r, glm::vec2(bl) + c.offset), c.hit);
  }
}

TEST(RectTransformExtension, ChildOperations) {
  plat::Engine engine;
  auto root = GameObject::CreateUI("root");
  auto x1 = GameObject::CreateUI("x", root.get());
  auto y = GameObject::CreateUI("y", root.get());
  auto x2 = GameObject::CreateUI("x", root.get());
  auto deep = GameObject::CreateUI("deep", y.get());
  // Starts switched off, so the two calls below show y first staying off and then being switched
  // on.
  y->SetActive(false);
  // Every direct child with the name is switched on and the others are switched off, so both
  // objects named "x" end up active.
  RectTransformExtension::EnableChild(root->transform(), "x");
  EXPECT_TRUE(x1->activeSelf());
  EXPECT_FALSE(y->activeSelf());
  EXPECT_TRUE(x2->activeSelf());
  RectTransformExtension::EnableChild(root->transform(), "y");
  EXPECT_FALSE(x1->activeSelf());
  EXPECT_TRUE(y->activeSelf());
  EXPECT_FALSE(x2->activeSelf());
  // Of two children with the same name, the first in child order is returned.
  EXPECT_EQ(RectTransformExtension::GetChildByName(root->transform(), "x"), &x1->transform());
  // This lookup stops at direct children. FindRecursive below goes deeper and also considers the
  // object it starts from.
  EXPECT_EQ(RectTransformExtension::GetChildByName(root->transform(), "deep"), nullptr);
  EXPECT_EQ(RectTransformExtension::FindRecursive(root->transform(), "deep"), &deep->transform());
  EXPECT_EQ(RectTransformExtension::FindRecursive(root->transform(), "root"), &root->transform());
  EXPECT_EQ(RectTransformExtension::FindRecursive(root->transform(), "none"), nullptr);
  std::vector<const plat::Transform*> seen;
  RectTransformExtension::ChildForeach(root->transform(), [&](RectTransform& r) { seen.push_back(&r); });
  // The visit follows child order and does not go down, so deep is missing from the list.
  EXPECT_EQ(seen, (std::vector<const plat::Transform*>{&x1->transform(), &y->transform(), &x2->transform()}));
}

}  // namespace
}  // namespace kiv
