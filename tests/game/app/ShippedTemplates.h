#pragma once
// Reading the object trees the game ships under assets/ (scenes and templates) with the
// registries a start has called so far: every component type a file names is removed from
// the registry first, so that only what the registries given name again counts.

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTreeReader.h"

namespace nerolu::test {

inline nlohmann::json ReadShippedFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  return nlohmann::json::parse(in);
}

inline void CollectComponentTypes(const nlohmann::json& j, std::set<std::string>& types) {
  if (j.is_object()) {
    if (const auto it = j.find("$type"); it != j.end() && it->is_string()) types.insert(it->get<std::string>());
    for (const auto& [key, value] : j.items()) CollectComponentTypes(value, types);
  } else if (j.is_array()) {
    for (const auto& value : j) CollectComponentTypes(value, types);
  }
}

/// Unregisters every type the files name, runs `registries`, then reads each file (a
/// scene by its roots, a template as one tree); what a read throws passes.
inline void ReadWithOnly(const std::filesystem::path& assets, const std::vector<std::string>& files,
                         const std::function<void()>& registries) {
  std::set<std::string> types;
  for (const auto& file : files) CollectComponentTypes(ReadShippedFile(assets / file), types);
  for (const auto& type : types) plat::ComponentRegistry::Unregister(type);
  registries();
  for (const auto& file : files) {
    const nlohmann::json j = ReadShippedFile(assets / file);
    SCOPED_TRACE(file);
    if (j.contains("roots")) {
      (void)plat::ObjectTreeReader::ReadSceneRoots(j);
    } else {
      (void)plat::ObjectTreeReader::ReadDetached(j);
    }
  }
}

}  // namespace nerolu::test
