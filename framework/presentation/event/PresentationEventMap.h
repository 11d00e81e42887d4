#pragma once
// What the three event players (effects, sounds, vibrations) share: the event map of a
// loaded settings asset, keyed by the name hash of each event's name, and the check
// that a name occurs once per asset.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/util/Kiv.h"

namespace kiv {

/// Thrown when one settings asset names an event twice.
class DuplicateEventNameException : public std::invalid_argument {
 public:
  explicit DuplicateEventNameException(const std::string& name)
      : std::invalid_argument("An item with the same key has already been added. Key: " + name) {}
};

/// Maps Kiv::H(name) to the address of each record of `list`, in list order; throws
/// DuplicateEventNameException for a name that occurs twice. The records must outlive
/// the map (they live in the loaded asset).
template <class Record, class NameOf>
[[nodiscard]] std::unordered_map<std::int64_t, Record*> BuildEventDataMap(std::vector<Record>& list, NameOf nameOf) {
  std::unordered_map<std::int64_t, Record*> map;
  map.reserve(list.size());
  for (Record& record : list) {
    const std::string& name = nameOf(record);
    if (!map.try_emplace(Kiv::H(name), &record).second) throw DuplicateEventNameException(name);
  }
  return map;
}

}  // namespace kiv
