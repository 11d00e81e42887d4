#pragma once
// SkeletonAtlas: the text atlas that comes with a skeleton: its pages (one texture each,
// with size, format, filters and repeat) and the regions cut from them (position, size,
// original size, offset, rotation, index). Pages are separated by blank lines; a page
// starts with its file name, a region with its name, and each is followed by its
// "key: value" lines.
//
//   SP001.png
//   size: 4,4
//   filter: Linear,Linear
//   rod
//     rotate: false
//     xy: 0, 0
//     size: 4, 4
//
// Parse reads it; BindTextures gives each page the texture named after its file (the
// name without its extension) and a copy of the skeleton's material drawing it.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Material;
class Texture2D;

struct SkeletonAtlasPage {
  std::string name;  // the file name, as written
  int width = 0;
  int height = 0;
  std::string format = "RGBA8888";
  std::string minFilter = "Nearest";
  std::string magFilter = "Nearest";
  std::string repeat = "none";
  /// Filled by BindTextures.
  std::shared_ptr<Texture2D> texture;
  std::shared_ptr<Material> material;
};

struct SkeletonAtlasRegion {
  std::string name;
  int page = 0;  // index into pages()
  bool rotate = false;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int originalWidth = 0;  // the size before whitespace was stripped; the size when absent
  int originalHeight = 0;
  int offsetX = 0;
  int offsetY = 0;
  int index = -1;
};

class SkeletonAtlas {
 public:
  /// Reads an atlas text. Throws std::invalid_argument naming the line for a region before
  /// any page, a line that is not "key: value", or a number that does not read.
  [[nodiscard]] static std::shared_ptr<SkeletonAtlas> Parse(std::string_view text);

  [[nodiscard]] const std::vector<SkeletonAtlasPage>& pages() const noexcept { return pages_; }
  [[nodiscard]] const std::vector<SkeletonAtlasRegion>& regions() const noexcept { return regions_; }
  /// The first region of that name, or null.
  [[nodiscard]] const SkeletonAtlasRegion* FindRegion(std::string_view name) const noexcept;

  /// Gives each page the texture whose name is the page's file name without extension
  /// (or the whole file name); with one page and one texture the two go together whatever
  /// their names. Each bound page gets a copy of `material` (a new one named after the
  /// page when null) whose "_MainTex" is that texture's name. Returns the number of pages
  /// left without a texture.
  std::size_t BindTextures(const std::vector<std::shared_ptr<Texture2D>>& textures,
                           const std::shared_ptr<const Material>& material);

 private:
  std::vector<SkeletonAtlasPage> pages_;
  std::vector<SkeletonAtlasRegion> regions_;
};

}  // namespace plat
