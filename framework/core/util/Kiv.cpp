#include "framework/core/util/Kiv.h"

#include <atomic>
#include <cstdio>
#include <stdexcept>

#include "platform/engine/Renderer.h"
#include "platform/engine/Time.h"
#include "platform/native/NativeBridge.h"
#include "platform/numeric/NumberParse.h"
#include "platform/text/TextCase.h"
#include "platform/ui/canvas/Canvas.h"

namespace kiv {

namespace {

std::atomic<bool> g_isOnline{false};

std::string& EncPasswd() {
  static std::string value;
  return value;
}

// White space as the runtime's regular expressions and trimming know it (ASCII and
// the common Unicode spaces).
bool IsSpaceAt(std::string_view s, std::size_t i, std::size_t& len) {
  const auto c = static_cast<unsigned char>(s[i]);
  len = 1;
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return true;
  if (c == 0xC2 && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) == 0xA0 ||
                                         static_cast<unsigned char>(s[i + 1]) == 0x85)) {
    len = 2;
    return true;
  }
  if (c == 0xE3 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
      static_cast<unsigned char>(s[i + 2]) == 0x80) {  // ideographic space
    len = 3;
    return true;
  }
  if (c == 0xE2 && i + 2 < s.size()) {
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    const auto c2 = static_cast<unsigned char>(s[i + 2]);
    if ((c1 == 0x80 && ((c2 >= 0x80 && c2 <= 0x8A) || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF)) ||
        (c1 == 0x81 && c2 == 0x9F)) {
      len = 3;
      return true;
    }
  }
  return false;
}

bool IsAllSpace(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    std::size_t len = 1;
    if (!IsSpaceAt(s, i, len)) return false;
    i += len;
  }
  return true;
}

// Byte length of the UTF-8 sequence starting with `lead`.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

bool Kiv::IsOnline() noexcept { return g_isOnline.load(); }
void Kiv::SetOnline(bool isOnline) noexcept { g_isOnline.store(isOnline); }

void Kiv::SetLayer(const std::string& layerName, plat::GameObject& object) {
  const int layer = plat::LayerMask::NameToLayer(layerName);
  if (layer < 0) throw std::out_of_range("a layer must be in the range [0...31]: \"" + layerName + "\" is unknown");
  object.set_layer(layer);
}

void Kiv::SetSortingLayer(const std::string& sortingLayerName, plat::SpriteRenderer& renderer) {
  renderer.set_sortingLayerName(sortingLayerName);
}

void Kiv::SetSortingLayer(const std::string& sortingLayerName, plat::Canvas& canvas) {
  canvas.set_sortingLayerName(sortingLayerName);
}

glm::vec2 Kiv::GetScreenSizeRate() {
  const plat::Resolution display = plat::Screen::currentResolution();
  return {static_cast<float>(plat::Screen::width()) / static_cast<float>(display.width),
          static_cast<float>(plat::Screen::height()) / static_cast<float>(display.height)};
}

std::string Kiv::DeleteEmptyLine(std::string_view text) {
  // Equivalent to removing every match of the multi-line pattern ^\s*$\n: each line
  // that is followed by a line feed and holds only white space goes, line feed included.
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      out.append(text.substr(start));
      break;
    }
    const std::string_view line = text.substr(start, lf - start);
    if (!IsAllSpace(line)) {
      out.append(line);
      out.push_back('\n');
    }
    start = lf + 1;
  }
  // Trim trailing white space.
  std::size_t end = out.size();
  for (;;) {
    std::size_t i = end;
    while (i > 0 && (static_cast<unsigned char>(out[i - 1]) & 0xC0) == 0x80) --i;
    if (i == 0) break;
    --i;
    std::size_t len = 1;
    if (i + SequenceLength(static_cast<unsigned char>(out[i])) != end || !IsSpaceAt(out, i, len)) break;
    end = i;
  }
  out.resize(end);
  return out;
}

std::string Kiv::DecorationValue(std::string_view value) {
  if (plat::TryParse<std::int32_t>(value) || plat::TryParse<std::int64_t>(value) || plat::TryParse<float>(value) ||
      plat::TryParse<double>(value)) {
    return std::string(value);
  }
  return DecorationValue(value, true);
}

std::string Kiv::DecorationValue(std::string_view value, bool isString) {
  if (!isString) return std::string(value);
  std::string out;
  out.reserve(value.size() + 2);
  out.push_back('"');
  out.append(value);
  out.push_back('"');
  return out;
}

std::string Kiv::EscapePlaneTextJsonString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char ch : text) {
    switch (ch) {
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        if (static_cast<unsigned char>(ch) < 0x20) {
          // Left raw, these would make the JSON invalid.
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(ch)));
          out += buf;
        } else {
          out.push_back(ch);
        }
    }
  }
  return out;
}

void Kiv::CopyTransform(plat::GameObject& source, plat::GameObject& destination) {
  destination.SetParent(source.parent(), false);
  destination.transform().set_localPosition(source.transform().localPosition());
  destination.transform().set_localScale(source.transform().localScale());
}

namespace {

// The first character (one UTF-8 sequence) of `piece` changed by `convert`.
std::string ReplaceFirst(std::string_view piece, std::string (*convert)(std::string_view)) {
  const std::size_t len = std::min(piece.size(), SequenceLength(static_cast<unsigned char>(piece[0])));
  return convert(piece.substr(0, len)) + std::string(piece.substr(len));
}

}  // namespace

std::string Kiv::SnakeToUpperCamel(std::string_view text) {
  if (text.empty()) return std::string(text);
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t us = text.find('_', start);
    if (us == std::string_view::npos) us = text.size();
    const std::string_view piece = text.substr(start, us - start);
    if (!piece.empty()) out += ReplaceFirst(piece, &plat::ToUpperInvariant);
    start = us + 1;
  }
  return out;
}

std::string Kiv::SnakeToLowerCamel(std::string_view text) {
  if (text.empty()) return std::string(text);
  const std::string upper = SnakeToUpperCamel(text);
  if (upper.empty()) return upper;
  const std::size_t inputLen = std::min(text.size(), SequenceLength(static_cast<unsigned char>(text[0])));
  const std::size_t upperLen = std::min(upper.size(), SequenceLength(static_cast<unsigned char>(upper[0])));
  return plat::ToLowerInvariant(text.substr(0, inputLen)) + upper.substr(upperLen);
}

std::shared_ptr<plat::GameObject> Kiv::InstantiateWithoutCloneName(const plat::GameObject& prefab) {
  auto instance = plat::GameObject::Instantiate(prefab);
  std::string name = instance->name();
  const std::string clone = "(Clone)";
  for (std::size_t at = name.find(clone); at != std::string::npos; at = name.find(clone, at)) name.erase(at, clone.size());
  instance->set_name(std::move(name));
  return instance;
}

void Kiv::OpenStorePage(const std::string& /*appleStoreId*/, const std::string& googleAppPackageName) {
  if (googleAppPackageName.empty()) return;
  plat::native::NativeBridge::CallStatic(StoreOpenerClass, "Open", {googleAppPackageName});
}

const std::string& Kiv::DefaultEncPasswd() noexcept { return EncPasswd(); }
void Kiv::SetDefaultEncPasswd(std::string value) { EncPasswd() = std::move(value); }

}  // namespace kiv
