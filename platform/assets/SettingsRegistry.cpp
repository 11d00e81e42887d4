/*
 * Keeps one process-wide table from type names to readers, which every method here goes through.
 * Read looks up the name and runs the reader stored with it, so an unknown name gives nullopt
 * while a reader's exception reaches the caller.
 */
#include "platform/assets/SettingsRegistry.h"

#include <map>
#include <utility>

namespace plat {

namespace {

struct Entry {
  std::type_index type;
  SettingsRegistry::Reader reader;
};

// Built on first call, so registrations made during static initialisation of other files find it
// ready.
std::map<std::string, Entry>& Entries() {
  static std::map<std::string, Entry> entries;
  return entries;
}

}  // namespace

void SettingsRegistry::RegisterReader(const std::string& name, std::type_index type, Reader reader) {
  Entries().insert_or_assign(name, Entry{type, std::move(reader)});
}

void SettingsRegistry::Unregister(const std::string& name) { Entries().erase(name); }

std::optional<std::type_index> SettingsRegistry::TypeOf(const std::string& name) {
  const auto it = Entries().find(name);
  if (it == Entries().end()) return std::nullopt;
  return it->second.type;
}

// Scans in name order: a type registered as "B" and "A" gives "A".
std::optional<std::string> SettingsRegistry::NameOf(std::type_index type) {
  for (const auto& [name, entry] : Entries()) {
    if (entry.type == type) return name;
  }
  return std::nullopt;
}

std::optional<std::any> SettingsRegistry::Read(const std::string& name, const nlohmann::json& j) {
  const auto it = Entries().find(name);
  if (it == Entries().end()) return std::nullopt;
  return it->second.reader(j);
}

}  // namespace plat
