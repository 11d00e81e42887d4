// The skeleton's text atlas: pages and their regions as written, the defaults a region
// takes when a line is left out, faulty texts refused naming their line, and textures
// bound to the pages by file name with a material copy each.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/SkeletonRenderer.h"
#include "platform/image/SkeletonAtlas.h"
#include "platform/image/Texture2D.h"

namespace plat {
namespace {

// The text begins with a line break, and a blank line separates the two pages. Lines are left out
// on purpose to exercise the defaults: reel has no orig, offset or index, float has no rotate,
// orig or offset, and the second page has no format.
constexpr const char* kTwoPages = R"(
rod.png
size: 64,32
format: RGBA8888
filter: Linear,MipMapLinearLinear
repeat: none
rod
  rotate: false
  xy: 2, 4
  size: 30, 10
  orig: 32, 12
  offset: 1, 1
  index: -1
reel
  rotate: true
  xy: 34, 0
  size: 8, 8

float.png
size: 16,16
filter: Nearest,Nearest
float
  xy: 0, 0
  size: 16, 16
  index: 3
)";

// Only the name matters to these tests: textures are told apart by it when binding and when the
// results are checked.
std::shared_ptr<Texture2D> Named(const std::string& name, int width) {
  auto texture = std::make_shared<Texture2D>(width, 4);
  texture->set_name(name);
  return texture;
}

TEST(SkeletonAtlasTest, PagesAndRegionsReadAsWritten) {
  const auto atlas = SkeletonAtlas::Parse(kTwoPages);
  ASSERT_EQ(atlas->pages().size(), 2U);
  const SkeletonAtlasPage& rodPage = atlas->pages()[0];
  EXPECT_EQ(rodPage.name, "rod.png");
  EXPECT_EQ(rodPage.width, 64);
  EXPECT_EQ(rodPage.height, 32);
  // The filter line gives the minifying filter first and the magnifying one second; the two differ
  // here so that swapping them would show.
  EXPECT_EQ(rodPage.minFilter, "Linear");
  EXPECT_EQ(rodPage.magFilter, "MipMapLinearLinear");
  EXPECT_EQ(atlas->pages()[1].format, "RGBA8888") << "the default format";

  struct Row {
    const char* name;
    int page;
    bool rotate;
    int x, y, width, height, originalWidth, originalHeight, offsetX, offsetY, index;
  };
  // Expected values in the order of the fields above. The last row shows several defaults at once:
  // float has no rotate line and is not rotated, no orig and takes 16 x 16 from its size, and no
  // offset and gets 0, 0.
  const Row rows[] = {
      {"rod", 0, false, 2, 4, 30, 10, 32, 12, 1, 1, -1},
      {"reel", 0, true, 34, 0, 8, 8, 8, 8, 0, 0, -1},  // no orig: its size
      {"float", 1, false, 0, 0, 16, 16, 16, 16, 0, 0, 3},
  };
  // The count is checked as well, because looking up the rows by name would not notice an extra
  // region.
  ASSERT_EQ(atlas->regions().size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const SkeletonAtlasRegion* r = atlas->FindRegion(row.name);
    // Fatal, because the pointer is dereferenced in the checks that follow.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->page, row.page);
    EXPECT_EQ(r->rotate, row.rotate);
    EXPECT_EQ(r->x, row.x);
    EXPECT_EQ(r->y, row.y);
    EXPECT_EQ(r->width, row.width);
    EXPECT_EQ(r->height, row.height);
    EXPECT_EQ(r->originalWidth, row.originalWidth);
    EXPECT_EQ(r->originalHeight, row.originalHeight);
    EXPECT_EQ(r->offsetX, row.offsetX);
    EXPECT_EQ(r->offsetY, row.offsetY);
    EXPECT_EQ(r->index, row.index);
  }
  EXPECT_EQ(atlas->FindRegion("line"), nullptr);
}

TEST(SkeletonAtlasTest, FaultyTextsAreRefusedNamingTheirLine) {
  struct Row {
    const char* what;
    const char* text;
    const char* line;
  };
  const Row rows[] = {
      {"a value before any page", "size: 4,4\n", "line 1"},
      {"one number for a pair", "a.png\nsize: 4\n", "line 2"},
      {"a number that does not read", "a.png\nsize: 4,4\nrod\n  xy: 1, two\n", "line 4"},
      {"a number with trailing text", "a.png\nrod\n  index: 3x\n", "line 3"},
      {"one filter name", "a.png\nfilter: Linear\n", "line 2"},
      {"a value without a key", "a.png\n: 4\n", "line 2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    try {
      (void)SkeletonAtlas::Parse(row.text);
      // Reached only when Parse did not throw. An exception of another type is not caught here and
      // fails the test through the framework.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(row.line), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(SkeletonAtlas::Parse("")->pages().empty());
}

TEST(SkeletonAtlasTest, TexturesBindToThePagesOfTheirNameEachWithItsOwnMaterial) {
  auto material = std::make_shared<Material>("SpineMaterial");
  material->shader = "Spine/Skeleton";
  // The shader and this value let the checks below tell a true copy from a newly made material.
  material->SetFloat("_Cutoff", 0.1f);
  struct Row {
    const char* what;
    std::vector<std::shared_ptr<Texture2D>> textures;
    // The number of pages left without a texture, which BindTextures returns. In the second row
    // rod.png is matched and float.png is not, giving 1.
    std::size_t unbound;
    const char* rodTexture;    // null: left without
    const char* floatTexture;
  };
  const Row rows[] = {
      {"both by file name without extension", {Named("float", 16), Named("rod", 64)}, 0, "rod", "float"},
      {"by the whole file name", {Named("rod.png", 64)}, 1, "rod.png", nullptr},
      {"a texture of another name binds nothing", {Named("line", 8)}, 2, nullptr, nullptr},
      {"no textures", {}, 2, nullptr, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Parsed afresh for each row, because BindTextures writes into the pages and an earlier row's
    // bindings would otherwise carry over.
    const auto atlas = SkeletonAtlas::Parse(kTwoPages);
    EXPECT_EQ(atlas->BindTextures(row.textures, material), row.unbound);
    const SkeletonAtlasPage* pages[] = {&atlas->pages()[0], &atlas->pages()[1]};
    const char* expected[] = {row.rodTexture, row.floatTexture};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(pages[i]->name);
      // A page without a matching texture gets no material either, even though one was passed in.
      // The continue keeps the checks below from dereferencing null.
      if (expected[i] == nullptr) {
        EXPECT_EQ(pages[i]->texture, nullptr);
        EXPECT_EQ(pages[i]->material, nullptr);
        continue;
      }
      ASSERT_TRUE(pages[i]->texture && pages[i]->material);
      EXPECT_EQ(pages[i]->texture->name(), expected[i]);
      // This compares pointers, so it shows a separate object; the lines after it show that the
      // contents were carried over.
      EXPECT_NE(pages[i]->material, material) << "a copy of its own";
      EXPECT_EQ(pages[i]->material->shader, "Spine/Skeleton");
      EXPECT_FLOAT_EQ(pages[i]->material->GetFloat("_Cutoff"), 0.1f);
      // The material refers to its texture by the texture's own name, not the page's: the page
      // rod.png holds "rod" in the first row and "rod.png" in the second.
      EXPECT_EQ(pages[i]->material->GetTexture("_MainTex"), expected[i]);
    }
  }
  EXPECT_EQ(material->GetTexture("_MainTex"), "") << "the skeleton's material itself is left as it was";

  // One page and one texture go together whatever their names (a web texture is named
  // after the tackle's folder); without a material the page gets a new one of its name.
  const auto single = SkeletonAtlas::Parse("SP001.png\nsize: 4,4\nrod\n  xy: 0, 0\n  size: 4, 4\n");
  // The names do not match, yet no page is left unbound. With two pages the same mismatch binds
  // nothing, as the row with "line" above shows.
  EXPECT_EQ(single->BindTextures({Named("MANUAL-001", 4)}, nullptr), 0U);
  ASSERT_TRUE(single->pages()[0].material);
  EXPECT_EQ(single->pages()[0].material->name, "SP001.png");
  EXPECT_EQ(single->pages()[0].material->GetTexture("_MainTex"), "MANUAL-001");
}

}  // namespace
}  // namespace plat
