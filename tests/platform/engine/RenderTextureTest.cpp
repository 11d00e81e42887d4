// Render textures as data: storage made on demand, the active target, clearing through
// it, and the limits of the storage.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/RenderTexture.h"

namespace plat {
namespace {

// The active target is static state shared by the tests. The destructor resets it in its body,
// which runs before the engine member is destroyed, so no target carries over into the next test.
class RenderTextureTest : public ::testing::Test {
 protected:
  ~RenderTextureTest() override { RenderTexture::set_active(nullptr); }
  Engine engine;
};

TEST_F(RenderTextureTest, StorageIsMadeOnDemandAndDroppedByRelease) {
  // Three wide and two high: x runs from 0 to 2 and y from 0 to 1, so (2, 1) below is the last
  // pixel and x = 3 is the first one out of range.
  auto rt = MakeObject<RenderTexture>(3, 2, 16, RenderTextureFormat::ARGB32);
  EXPECT_FALSE(rt->IsCreated());
  EXPECT_THROW((void)rt->GetPixel(0, 0), std::logic_error);
  EXPECT_TRUE(rt->Create());
  EXPECT_EQ(rt->GetPixel(2, 1), (RenderColor{0, 0, 0, 0}));
  EXPECT_EQ(rt->GetDepth(2, 1), RenderTexture::ClearedDepth);
  EXPECT_THROW((void)rt->GetPixel(3, 0), std::out_of_range);
  EXPECT_THROW((void)rt->GetPixel(0, -1), std::out_of_range);
  rt->FillColor({1, 1, 1, 1});
  rt->Create();  // existing storage is kept as it is
  EXPECT_EQ(rt->GetPixel(0, 0), (RenderColor{1, 1, 1, 1}));
  rt->Release();
  EXPECT_FALSE(rt->IsCreated());

  // Zero depth bits means colour storage only. Depth access then fails as a logic error although
  // the texture has been created.
  auto flat = MakeObject<RenderTexture>(1, 1, 0, RenderTextureFormat::ARGB32);
  flat->Create();
  EXPECT_THROW((void)flat->GetDepth(0, 0), std::logic_error);
  EXPECT_THROW(flat->FillDepth(0.5f), std::logic_error);
  EXPECT_THROW((void)MakeObject<RenderTexture>(0, 4, 0, RenderTextureFormat::ARGB32), std::invalid_argument);
  // Sizes are checked on construction, before any storage is asked for.
  EXPECT_THROW((void)MakeObject<RenderTexture>(16385, 1, 0, RenderTextureFormat::ARGB32), std::invalid_argument);
}

TEST_F(RenderTextureTest, ClearingActsOnTheActiveTargetOnly) {
  auto a = MakeObject<RenderTexture>(2, 2, 24, RenderTextureFormat::ARGB32);
  auto b = MakeObject<RenderTexture>(2, 2, 24, RenderTextureFormat::ARGB32);
  // No Create comes first: a fill makes the storage itself, otherwise the reads of a and b below
  // would throw.
  a->FillColor({1, 0, 0, 1});
  a->FillDepth(0.25f);
  b->FillColor({0, 1, 0, 1});

  GL::Clear(true, true, {0, 0, 0, 0});  // the screen is active: nothing is kept
  EXPECT_EQ(a->GetPixel(0, 0), (RenderColor{1, 0, 0, 1}));

  RenderTexture::set_active(a);
  EXPECT_EQ(RenderTexture::active(), a);
  // The first flag asks for depth and the second for colour, so this clear changes the colour and
  // keeps the depth of 0.25.
  GL::Clear(false, true, {0.5f, 0.5f, 0.5f, 1});
  EXPECT_EQ(a->GetPixel(1, 1), (RenderColor{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(a->GetDepth(1, 1), 0.25f) << "depth kept when not asked for";
  GL::Clear(true, false, {});
  EXPECT_EQ(a->GetDepth(1, 1), RenderTexture::ClearedDepth);
  // One each: the clear made while the screen was active is not counted here.
  EXPECT_EQ(a->colorClearCount(), 1);
  EXPECT_EQ(a->depthClearCount(), 1);
  EXPECT_EQ(b->GetPixel(0, 0), (RenderColor{0, 1, 0, 1}));

  // Becoming the target makes the storage; a destroyed target stops being the target.
  auto fresh = MakeObject<RenderTexture>(1, 1, 0, RenderTextureFormat::ARGB32);
  RenderTexture::set_active(fresh);
  EXPECT_TRUE(fresh->IsCreated());
  // The test still holds fresh, so it is the destruction, not the loss of the last reference, that
  // takes it off as the target.
  Object::DestroyImmediate(fresh.get());
  EXPECT_EQ(RenderTexture::active(), nullptr);
}

}  // namespace
}  // namespace plat
