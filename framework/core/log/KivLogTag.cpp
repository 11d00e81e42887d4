/*
 * Keeps the tag table in one map behind one mutex, which each public call holds for its whole
 * access, so calls from several threads do not interleave.
 */
#include "framework/core/log/KivLogTag.h"

#include <mutex>

namespace kiv {

namespace {

struct TagTable {
  std::mutex mutex;
  std::map<std::int64_t, KivLogTag::TagEntry> map{{KivLogTag::DefaultLogTagHash, {"DefaultLogTag", true}}};
};

TagTable& Table() {
  // Built on first use, which C++ makes thread-safe, so static initialisers elsewhere can already
  // add tags.
  static TagTable table;
  return table;
}

}  // namespace

std::map<std::int64_t, KivLogTag::TagEntry> KivLogTag::TagStringMap() {
  TagTable& t = Table();
  const std::lock_guard<std::mutex> lock(t.mutex);
  return t.map;
}

void KivLogTag::AddEnableTag(std::int64_t tag, TagEntry entry) {
  TagTable& t = Table();
  const std::lock_guard<std::mutex> lock(t.mutex);
  t.map[tag] = std::move(entry);
}

void KivLogTag::RemoveEnableTag(std::int64_t tag) {
  TagTable& t = Table();
  const std::lock_guard<std::mutex> lock(t.mutex);
  t.map.erase(tag);
}

void KivLogTag::ClearEnableTag() {
  TagTable& t = Table();
  const std::lock_guard<std::mutex> lock(t.mutex);
  // The default tag goes too, and only AddEnableTag brings it back.
  t.map.clear();
}

void KivLogTag::SetEnableTag(std::int64_t tag, bool enabled) {
  TagTable& t = Table();
  const std::lock_guard<std::mutex> lock(t.mutex);
  // find, unlike operator[], adds no nameless entry for an unknown tag.
  const auto it = t.map.find(tag);
  if (it != t.map.end()) it->second.second = enabled;
}

}  // namespace kiv
