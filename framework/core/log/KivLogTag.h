#pragma once
// KivLogTag: the table of named log tags, each keyed by the name hash of its constant
// name, with an enabled flag. It starts with the default tag, enabled.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "framework/core/util/Kiv.h"

namespace kiv {

class KivLogTag {
 public:
  /// A tag's name and whether it is enabled.
  using TagEntry = std::pair<std::string, bool>;

  static constexpr std::int64_t DefaultLogTagHash = static_cast<std::int64_t>(0x56f71794d60a2198ull);
  static constexpr std::int64_t ProjectLogTagHash = static_cast<std::int64_t>(0xf89c7c352857037aull);
  static constexpr std::int64_t FrameworkLogTagHash = static_cast<std::int64_t>(0x3e75659aaf6c0b4dull);

  /// A copy of the table.
  [[nodiscard]] static std::map<std::int64_t, TagEntry> TagStringMap();
  /// Replaces the entry of an existing tag, else adds it.
  static void AddEnableTag(std::int64_t tag, TagEntry entry);
  static void RemoveEnableTag(std::int64_t tag);
  /// Empties the table.
  static void ClearEnableTag();
  /// Sets an existing tag's flag, keeping its name; an unknown tag is ignored.
  static void SetEnableTag(std::int64_t tag, bool enabled);
};

static_assert(KivLogTag::DefaultLogTagHash == Kiv::H("DefaultLogTagHash"));
static_assert(KivLogTag::ProjectLogTagHash == Kiv::H("ProjectLogTagHash"));
static_assert(KivLogTag::FrameworkLogTagHash == Kiv::H("FrameworkLogTagHash"));

}  // namespace kiv
