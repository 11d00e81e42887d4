// Shader properties by id, materials shared and owned, per-renderer property blocks, mask
// interaction and the sorting range a sprite mask acts on.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/engine/SpriteMask.h"

namespace plat {
namespace {

// FNV-1a written out again, byte by byte, as the reference the ids are checked against.
constexpr std::uint32_t ReferenceFnv1a(std::string_view text) {
  std::uint32_t h = 0x811C9DC5u;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes go in as unsigned: where plain char is signed, a value of 0x80 or more would be
    // negative and flip the upper 24 bits too.
    h = h ^ static_cast<unsigned char>(text[i]);
    // Multiplied in 64 bits and cut back to the low 32, so the wrap-around is written out and does
    // not depend on the width of int.
    h = static_cast<std::uint32_t>((static_cast<std::uint64_t>(h) * 0x01000193u) & 0xFFFFFFFFu);
  }
  return h;
}

static_assert(static_cast<std::uint32_t>(Shader::PropertyToID("")) == 0x811C9DC5u);
// Worked through: 0x811C9DC5 xor 0x61 is 0x811C9DA4, and that times 0x01000193 has the low 32 bits
// 0xE40C292C. The cast is there because ids are signed, and this one has its top bit set.
static_assert(static_cast<std::uint32_t>(Shader::PropertyToID("a")) == 0xE40C292Cu);
static_assert(static_cast<std::uint32_t>(Shader::PropertyToID("_FillPhase")) == ReferenceFnv1a("_FillPhase"));

TEST(ShaderPropertyIdTest, IdsAreTheNamesFnv1aHashAndTheDeckNamesDoNotCollide) {
  const char* names[] = {"_MainTex", "_WaterMaskTexture", "_SineCurveValue", "_BlinkColor", "_FillPhase",
                         "_FillColor", "_OutLineSpread", "_Smoothness", "_ZavoTexture", "_ZavoPosition",
                         "_ZavoRotate", "_ZavoColor", "_AllTex", "_intensity"};
  // Two names with the same hash would leave the set smaller than the list, and setting one of
  // those properties would then overwrite the other.
  std::set<std::int32_t> ids;
  for (const char* name : names) {
    EXPECT_EQ(static_cast<std::uint32_t>(Shader::PropertyToID(name)), ReferenceFnv1a(name)) << name;
    ids.insert(Shader::PropertyToID(name));
  }
  EXPECT_EQ(ids.size(), std::size(names));
}

TEST(MaterialPropertyTest, NamesAndIdsReachTheSameValueAndAKindMismatchGivesTheFallback) {
  Material material("Land");
  // Values are written by name and read by id, or the reverse, so both ways have to lead to the
  // same entry.
  material.SetFloat("_SineCurveValue", -0.7f);
  material.SetColor(Shader::PropertyToID("_BlinkColor"), {0.32f, 0.32f, 0.32f, 1.0f});
  material.SetTexture("_ZavoTexture", "shadow_whale");
  EXPECT_FLOAT_EQ(material.GetFloat(Shader::PropertyToID("_SineCurveValue")), -0.7f);
  EXPECT_EQ(material.GetColor("_BlinkColor"), glm::vec4(0.32f, 0.32f, 0.32f, 1.0f));
  EXPECT_EQ(material.GetTexture(Shader::PropertyToID("_ZavoTexture")), "shadow_whale");
  // A value of another kind, or none, reads as the kind's zero.
  EXPECT_FLOAT_EQ(material.GetFloat("_BlinkColor"), 0.0f);
  EXPECT_EQ(material.GetTexture("_SineCurveValue"), "");
  EXPECT_EQ(material.GetColor("_Missing"), glm::vec4(0.0f));
  EXPECT_FALSE(material.HasProperty("_Missing"));
  // Setting again replaces, also with another kind.
  material.SetVector("_SineCurveValue", {1, 2, 3, 4});
  EXPECT_EQ(material.GetVector("_SineCurveValue"), glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(material.Values().size(), 3u);

  Material copy(material);
  copy.SetFloat("_ZavoRotate", 1.0f);
  copy.SetTexture("_ZavoTexture", "shadow_s");
  EXPECT_FALSE(material.HasProperty("_ZavoRotate")) << "a copy changes apart from its original";
  EXPECT_EQ(material.GetTexture("_ZavoTexture"), "shadow_whale");
}

TEST(MaterialPropertyTest, ASharedMaterialIsCopiedOnceForTheRendererThatChangesIt) {
  Engine engine;
  auto shared = std::make_shared<Material>("OutGameDefault");
  shared->SetFloat("_SineCurveValue", 0.25f);
  // The pointer to the object is dropped at once; the scene goes on owning the object, which the
  // later gameObject() call relies on.
  auto a = GameObject::Create("A")->AddComponent<SpriteRenderer>();
  auto b = GameObject::Create("B")->AddComponent<SpriteRenderer>();
  a->set_sharedMaterial(shared);
  b->set_sharedMaterial(shared);
  EXPECT_TRUE(a->IsMaterialShared());
  EXPECT_EQ(a->sharedMaterial(), shared);

  // The first call swaps the shared material for a private copy, and later calls return that copy.
  // What is set through it stays with this renderer until another material is assigned.
  const auto own = a->OwnMaterial();
  EXPECT_NE(own, shared);
  EXPECT_FLOAT_EQ(own->GetFloat("_SineCurveValue"), 0.25f) << "the copy starts with the shared values";
  own->SetFloat("_SineCurveValue", -0.7f);
  EXPECT_EQ(a->OwnMaterial(), own) << "copied once";
  EXPECT_FALSE(a->IsMaterialShared());
  EXPECT_FLOAT_EQ(shared->GetFloat("_SineCurveValue"), 0.25f);
  EXPECT_EQ(b->material, shared) << "the other renderer still draws the shared one";

  // A material assigned directly is the renderer's own; none gives a fresh one.
  auto mine = std::make_shared<Material>("Mine");
  // Assigning the field directly ends the sharing that set_sharedMaterial began, so OwnMaterial
  // returns this very object and makes no copy.
  b->material = mine;
  EXPECT_FALSE(b->IsMaterialShared());
  EXPECT_EQ(b->OwnMaterial(), mine);
  b->material = nullptr;
  EXPECT_TRUE(b->OwnMaterial());

  // A clone shares what its original shared.
  a->set_sharedMaterial(shared);
  auto clone = GameObject::Instantiate(a->gameObject(), nullptr)->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(clone);
  EXPECT_TRUE(clone->IsMaterialShared());
  // A clone that shares is also copied on its first OwnMaterial call, so it gets a material apart
  // from the shared one.
  EXPECT_NE(clone->OwnMaterial(), shared);
  EXPECT_FLOAT_EQ(shared->GetFloat("_SineCurveValue"), 0.25f);
}

TEST(MaterialPropertyTest, PropertyBlocksAreCopiesAndDrawOverTheMaterial) {
  Engine engine;
  auto shared = std::make_shared<Material>("TackleSpriteDefault");
  shared->SetFloat("_OutLineSpread", 0.5f);
  shared->SetColor("_FillColor", {1, 1, 1, 1});
  auto a = GameObject::Create("A")->AddComponent<SpriteRenderer>();
  auto b = GameObject::Create("B")->AddComponent<SpriteRenderer>();
  a->set_sharedMaterial(shared);
  b->set_sharedMaterial(shared);
  // An id depends on the name alone, so the same two ids serve the block, the material and both
  // renderers.
  const std::int32_t spread = Shader::PropertyToID("_OutLineSpread");
  const std::int32_t fill = Shader::PropertyToID("_FillColor");

  MaterialPropertyBlock block;
  a->GetPropertyBlock(block);
  EXPECT_TRUE(block.isEmpty());
  block.SetFloat(spread, 2.0f);
  EXPECT_FALSE(a->HasPropertyBlock()) << "nothing reaches the renderer before SetPropertyBlock";
  a->SetPropertyBlock(block);
  block.SetFloat(spread, 3.0f);
  // A read looks in the block first and then in the material: spread gives 2 for a, from its
  // block, and 0.5 for b, which has none. The block has no fill, so a shows the material's white.
  EXPECT_FLOAT_EQ(a->DrawnFloat(spread), 2.0f) << "the renderer keeps a copy";
  EXPECT_FLOAT_EQ(b->DrawnFloat(spread), 0.5f);
  EXPECT_EQ(a->DrawnColor(fill), glm::vec4(1.0f)) << "what the block lacks comes from the material";
  EXPECT_TRUE(a->IsMaterialShared()) << "a block never copies the material";
  EXPECT_FLOAT_EQ(shared->GetFloat(spread), 0.5f);

  // Reading back replaces the caller's values with the renderer's.
  MaterialPropertyBlock other;
  // A value the renderer does not have, to show that GetPropertyBlock replaces the whole content
  // and does not merge into it.
  other.SetFloat("_Smoothness", 9.0f);
  a->GetPropertyBlock(other);
  EXPECT_FLOAT_EQ(other.GetFloat(spread), 2.0f);
  EXPECT_FALSE(other.HasProperty("_Smoothness"));
  // An empty block takes the renderer back to its material.
  a->SetPropertyBlock(MaterialPropertyBlock{});
  EXPECT_FALSE(a->HasPropertyBlock());
  EXPECT_FLOAT_EQ(a->DrawnFloat(spread), 0.5f);

  // Mesh renderers hold their own block, and clones copy it.
  auto mesh = GameObject::Create("Mesh")->AddComponent<MeshRenderer>();
  MaterialPropertyBlock fillBlock;
  fillBlock.SetFloat("_FillPhase", 0.6f);
  mesh->SetPropertyBlock(fillBlock);
  auto meshClone = GameObject::Instantiate(mesh->gameObject(), nullptr)->GetComponent<MeshRenderer>();
  EXPECT_FLOAT_EQ(meshClone->PropertyBlock().GetFloat("_FillPhase"), 0.6f);
}

TEST(SpriteMaskTest, MaskInteractionIsKeptByClones) {
  Engine engine;
  auto sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  auto skeletonObject = GameObject::Create("Skeleton");
  auto skeleton = skeletonObject->AddComponent<SkeletonRenderer>();
  EXPECT_EQ(sprite->maskInteraction, SpriteMaskInteraction::None);
  EXPECT_EQ(skeleton->maskInteraction, SpriteMaskInteraction::None);
  // Both values differ from the default None and from each other, so a clone that failed to copy
  // the field would be noticed.
  sprite->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  skeleton->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  EXPECT_EQ(GameObject::Instantiate(sprite->gameObject(), nullptr)->GetComponent<SpriteRenderer>()->maskInteraction,
            SpriteMaskInteraction::VisibleInsideMask);
  EXPECT_EQ(GameObject::Instantiate(*skeletonObject, nullptr)->GetComponent<SkeletonRenderer>()->maskInteraction,
            SpriteMaskInteraction::VisibleOutsideMask);
}

TEST(SpriteMaskTest, ACustomRangeActsAboveItsBackAndUpToItsFront) {
  // Made without an engine or a game object, as Affects and Clips are asked here only about the
  // mask's own fields and the arguments.
  SpriteMask mask;
  EXPECT_TRUE(mask.Affects(9, -100)) << "without a custom range every renderer";
  mask.isCustomRangeActive = true;
  // Layer and order are compared as a pair, layer first: a renderer is affected when it lies above
  // (4, 2) and no higher than (6, 0). The order therefore matters only on layers 4 and 6.
  mask.backSortingLayerID = 4;
  mask.backSortingOrder = 2;
  mask.frontSortingLayerID = 6;
  mask.frontSortingOrder = 0;
  struct Row {
    int layer;
    int order;
    bool affected;
  };
  const Row rows[] = {
      {4, 2, false},   // the back itself is outside
      {4, 3, true},    // just above the back
      {4, 1, false},   {3, 50, false},  // lower layers whatever the order
      {5, -1000, true}, {5, 1000, true},  // a layer in between, any order
      {6, 0, true},    // the front itself is inside
      {6, 1, false},   {7, -5, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(mask.Affects(row.layer, row.order), row.affected) << row.layer << "/" << row.order;
  // Clips asks for more than the range: the mask must be enabled and the interaction must not be
  // None. Inside and outside both count, since either way the mask decides which part is drawn.
  EXPECT_TRUE(mask.Clips(SpriteMaskInteraction::VisibleInsideMask, 5, 0));
  EXPECT_TRUE(mask.Clips(SpriteMaskInteraction::VisibleOutsideMask, 5, 0));
  EXPECT_FALSE(mask.Clips(SpriteMaskInteraction::None, 5, 0));
  // Layer 7 lies beyond the front at layer 6, so an interaction alone is not enough.
  EXPECT_FALSE(mask.Clips(SpriteMaskInteraction::VisibleInsideMask, 7, 0));
  // Switching the mask off overrules range and interaction: the same arguments gave true a few
  // checks earlier.
  mask.enabled = false;
  EXPECT_FALSE(mask.Clips(SpriteMaskInteraction::VisibleInsideMask, 5, 0));
}

}  // namespace
}  // namespace plat
