/*
 * Turns atlas text into pages and regions in one pass over its lines, then ties each page to a
 * texture and a material. Parse carries two flags from line to line, whether a page is open and
 * whether a region is, and they decide what a name line starts and where a "key: value" line is
 * stored. The helpers return views into the caller's text, and what the atlas keeps is copied into
 * strings. BindTextures changes pages alone, so pointers from FindRegion stay valid across it, and
 * it can be run again with other textures.
 */
#include "platform/image/SkeletonAtlas.h"

#include <charconv>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "platform/engine/SkeletonRenderer.h"
#include "platform/image/Texture2D.h"

namespace plat {

namespace {

// Dropping the carriage return too lets text with CRLF line ends read the same as text with bare
// LF.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

[[noreturn]] void Fail(int lineNumber, const std::string& what) {
  throw std::invalid_argument("skeleton atlas, line " + std::to_string(lineNumber) + ": " + what);
}

// The comma-separated parts of a value, trimmed.
std::vector<std::string_view> Parts(std::string_view value) {
  // There is at least one part: an empty value gives one empty part, and "4,4," gives three, the
  // last empty, which a caller wanting two refuses.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t comma; (comma = value.find(',', start)) != std::string_view::npos; start = comma + 1)
    parts.push_back(Trim(value.substr(start, comma - start)));
  parts.push_back(Trim(value.substr(start)));
  return parts;
}

int Number(std::string_view text, int lineNumber, std::string_view key) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports overflow through error but merely stops early on "4.5" or "4x", so end must
  // also reach the end of the text. A minus sign is accepted, a plus sign is not.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    Fail(lineNumber, "\"" + std::string(key) + "\" needs whole numbers, not \"" + std::string(text) + "\"");
  return value;
}

// Two whole numbers, "a, b".
std::pair<int, int> Pair(std::string_view value, int lineNumber, std::string_view key) {
  const auto parts = Parts(value);
  if (parts.size() != 2) Fail(lineNumber, "\"" + std::string(key) + "\" needs two numbers");
  return {Number(parts[0], lineNumber, key), Number(parts[1], lineNumber, key)};
}

// Only the last dot is cut at: "skins/SP001.png" gives "SP001" and "a.b.png" gives "a.b".
std::string_view Stem(std::string_view fileName) {
  const auto slash = fileName.find_last_of('/');
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  const auto dot = fileName.find_last_of('.');
  return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace

std::shared_ptr<SkeletonAtlas> SkeletonAtlas::Parse(std::string_view text) {
  auto atlas = std::make_shared<SkeletonAtlas>();
  bool pageOpen = false;  // the next name line after a blank line starts a page
  bool inRegion = false;
  bool regionHasOriginal = false;
  int lineNumber = 0;
  // Must run before another region is appended, since it works on the last one. A region of size
  // 4, 4 without an "orig" line gets 4 x 4 as its original size.
  auto closeRegion = [&] {
    if (!inRegion) return;
    SkeletonAtlasRegion& r = atlas->regions_.back();
    if (!regionHasOriginal) {
      r.originalWidth = r.width;
      r.originalHeight = r.height;
    }
    inRegion = false;
  };
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto end = text.find('\n', start);
    const std::string_view raw = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // One past the end stops the loop after the last line; text.size() itself would still yield
    // one more, empty line.
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    const std::string_view line = Trim(raw);
    if (line.empty()) {
      closeRegion();
      pageOpen = false;
      continue;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) {
      // A name: a page after a blank line (or at the start), else a region of that page.
      closeRegion();
      if (!pageOpen) {
        SkeletonAtlasPage page;
        page.name = std::string(line);
        atlas->pages_.push_back(std::move(page));
        pageOpen = true;
      } else {
        SkeletonAtlasRegion region;
        region.name = std::string(line);
        region.page = static_cast<int>(atlas->pages_.size()) - 1;
        atlas->regions_.push_back(std::move(region));
        inRegion = true;
        regionHasOriginal = false;
      }
      continue;
    }
    if (atlas->pages_.empty()) Fail(lineNumber, "\"" + std::string(line) + "\" comes before any page");
    const std::string_view key = Trim(line.substr(0, colon));
    const std::string_view value = Trim(line.substr(colon + 1));
    if (key.empty()) Fail(lineNumber, "a value without a key");
    // Pages and regions share the key "size", so an open region takes the line before the page
    // can.
    if (inRegion) {
      SkeletonAtlasRegion& r = atlas->regions_.back();
      if (key == "rotate") {
        r.rotate = value == "true" || value == "90";
      } else if (key == "xy") {
        std::tie(r.x, r.y) = Pair(value, lineNumber, key);
      } else if (key == "size") {
        std::tie(r.width, r.height) = Pair(value, lineNumber, key);
      } else if (key == "orig") {
        std::tie(r.originalWidth, r.originalHeight) = Pair(value, lineNumber, key);
        regionHasOriginal = true;
      } else if (key == "offset") {
        std::tie(r.offsetX, r.offsetY) = Pair(value, lineNumber, key);
      } else if (key == "index") {
        r.index = Number(value, lineNumber, key);
      }  // other keys (split, pad, bounds) are not used here
      continue;
    }
    SkeletonAtlasPage& p = atlas->pages_.back();
    if (key == "size") {
      std::tie(p.width, p.height) = Pair(value, lineNumber, key);
    } else if (key == "format") {
      p.format = std::string(value);
    } else if (key == "filter") {
      const auto parts = Parts(value);
      if (parts.size() != 2) Fail(lineNumber, "\"filter\" needs two names");
      p.minFilter = std::string(parts[0]);
      p.magFilter = std::string(parts[1]);
    } else if (key == "repeat") {
      p.repeat = std::string(value);
    }
  }
  closeRegion();
  return atlas;
}

const SkeletonAtlasRegion* SkeletonAtlas::FindRegion(std::string_view name) const noexcept {
  for (const auto& region : regions_)
    if (region.name == name) return &region;
  return nullptr;
}

std::size_t SkeletonAtlas::BindTextures(const std::vector<std::shared_ptr<Texture2D>>& textures,
                                        const std::shared_ptr<const Material>& material) {
  std::size_t unbound = 0;
  for (auto& page : pages_) {
    std::shared_ptr<Texture2D> found;
    if (pages_.size() == 1 && textures.size() == 1) {
      found = textures.front();
    } else {
      for (const auto& texture : textures)
        if (texture && (texture->name() == Stem(page.name) || texture->name() == page.name)) {
          found = texture;
          break;
        }
    }
    // Assigned even when null, so a repeated call drops what an earlier one bound.
    page.texture = found;
    page.material.reset();
    if (!found) {
      ++unbound;
      continue;
    }
    // Each page needs its own copy: with one shared material, setting "_MainTex" for a page would
    // replace the texture of the page before it.
    page.material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>(page.name);
    page.material->SetTexture("_MainTex", found->name());
  }
  return unbound;
}

}  // namespace plat
