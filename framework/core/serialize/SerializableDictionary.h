#pragma once
// SerializableDictionary: a map from 64-bit keys to values that the engine's field
// serialiser can store, through two parallel lists filled before saving and read back
// after loading. The map keeps its entries in insertion order.

#include <algorithm>
#include <any>
#include <cstdint>
#include <vector>

#include <tsl/ordered_map.h>

namespace kiv {

/// The map and its two serialised lists, for values of type TValue.
template <class TValue>
class SerializableDictionaryBase : public tsl::ordered_map<std::int64_t, TValue> {
 public:
  using Map = tsl::ordered_map<std::int64_t, TValue>;
  using Map::Map;

  /// The keys as last serialised (or as loaded).
  std::vector<std::int64_t> keyList;
  /// The values as last serialised (or as loaded), parallel to keyList.
  std::vector<TValue> valueList;

  /// Before saving: the lists are refilled with every key and value, in map order.
  void OnBeforeSerialize() {
    keyList.clear();
    valueList.clear();
    keyList.reserve(this->size());
    valueList.reserve(this->size());
    for (const auto& entry : static_cast<const Map&>(*this)) {
      keyList.push_back(entry.first);
      valueList.push_back(entry.second);
    }
  }

  /// After loading: the map is rebuilt from the pairs of the two lists, as far as the
  /// shorter one goes; a repeated key keeps its last value.
  void OnAfterDeserialize() {
    this->clear();
    const std::size_t count = std::min(keyList.size(), valueList.size());
    for (std::size_t i = 0; i < count; ++i) this->insert_or_assign(keyList[i], valueList[i]);
  }
};

/// Values of any type.
class SerializableDictionary : public SerializableDictionaryBase<std::any> {
 public:
  using SerializableDictionaryBase<std::any>::SerializableDictionaryBase;
};

}  // namespace kiv
