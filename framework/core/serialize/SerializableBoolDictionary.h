#pragma once
// SerializableBoolDictionary: the serialisable map from 64-bit keys to booleans (the
// game's flag store keeps its flags in one).

#include "framework/core/serialize/SerializableDictionary.h"

namespace kiv {

class SerializableBoolDictionary : public SerializableDictionaryBase<bool> {
 public:
  using SerializableDictionaryBase<bool>::SerializableDictionaryBase;
};

}  // namespace kiv
