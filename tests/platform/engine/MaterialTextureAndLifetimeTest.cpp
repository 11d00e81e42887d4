// A material's texture offset and scale (the "<name>_ST" vector a shader reads), and the count
// of live materials: copies count on their own, destruction takes one off once, whether or
// not another holder still has the object.

#include <gtest/gtest.h>

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Material.h"

namespace plat {
namespace {

TEST(MaterialTextureTest, OffsetAndScaleShareTheShadersVectorAndStartAtTheIdentity) {
  Material line("Line");
  EXPECT_EQ(line.GetTextureOffset("_MainTex"), glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(line.GetTextureScale("_MainTex"), glm::vec2(1.0f, 1.0f));
  line.SetTextureOffset("_MainTex", {0.25f, -0.5f});
  line.SetTextureScale("_MainTex", {2.0f, 3.0f});
  line.SetTextureOffset("_MaskTex", {0.75f, 0.0f});
  EXPECT_EQ(line.GetTextureOffset("_MainTex"), glm::vec2(0.25f, -0.5f)) << "the scale kept the offset";
  EXPECT_EQ(line.GetTextureScale("_MainTex"), glm::vec2(2.0f, 3.0f));
  EXPECT_EQ(line.GetVector("_MainTex_ST"), glm::vec4(2.0f, 3.0f, 0.25f, -0.5f));
  EXPECT_EQ(line.GetTextureScale("_MaskTex"), glm::vec2(1.0f, 1.0f)) << "each texture apart";

  Material copy(line);
  copy.SetTextureOffset("_MainTex", {0.5f, 0.0f});
  EXPECT_EQ(line.GetTextureOffset("_MainTex"), glm::vec2(0.25f, -0.5f)) << "a copy changes apart";
  EXPECT_EQ(copy.GetTextureScale("_MainTex"), glm::vec2(2.0f, 3.0f));
}

TEST(MaterialLifetimeTest, CopiesCountUntilDestroyedOrEndedAndADestructionCountsOnce) {
  const auto before = Material::LiveCount();
  auto original = std::make_shared<Material>("Line");
  auto first = std::make_shared<Material>(*original);
  auto second = std::make_shared<Material>(*original);
  EXPECT_EQ(Material::LiveCount(), before + 3);

  const std::shared_ptr<Material> stillHeld = first;  // an image still shows it
  Material::Destroy(first);
  EXPECT_EQ(first, nullptr);
  EXPECT_TRUE(stillHeld->IsDestroyed());
  EXPECT_EQ(Material::LiveCount(), before + 2) << "destroyed although still held";
  std::shared_ptr<Material> again = stillHeld;
  Material::Destroy(again);
  EXPECT_EQ(Material::LiveCount(), before + 2) << "a second destruction counts nothing";

  Material assigned("Other");
  assigned = *original;
  EXPECT_EQ(Material::LiveCount(), before + 3);
  second.reset();
  EXPECT_EQ(Material::LiveCount(), before + 2) << "an ended material is not live";
  std::shared_ptr<Material> none;
  Material::Destroy(none);
  original.reset();
  EXPECT_EQ(Material::LiveCount(), before + 1);
}

}  // namespace
}  // namespace plat
