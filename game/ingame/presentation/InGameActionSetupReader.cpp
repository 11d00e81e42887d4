/*
 * Parses the setup text once in the constructor and answers typed reads from the stored object.
 * The Read overloads pass that object, or null for empty text, to ReadSetupValue, or for vectors
 * and colours to ReadSetupComponents, which calls ReadSetupValue per component. The field passed
 * in supplies the default, so callers must initialize it before reading.
 */
#include "game/ingame/presentation/InGameActionSetupReader.h"

#include <array>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"

namespace nerolu {

// Defined here so that the header needs no JSON include.
struct InGameActionSetupReader::Object {
  nlohmann::json json;
};

namespace {

template <class T>
void ReadSetupValue(const nlohmann::json* object, const char* key, T& field) {
  if (object == nullptr) return;
  const auto it = object->find(key);
  if (it == object->end()) return;
  // The reader would take true for 1: a number field wants a number, and one that fits it
  // (a conversion out of the field's range is undefined).
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    if (!it->is_number()) throw nlohmann::json::type_error::create(302, std::string("\"") + key + "\" is not a number", &*it);
    kiv::GetCheckedNumber(*it, key, field);
  } else {
    // The library throws when the type does not match, for example a 1 given for a bool.
    field = it->get<T>();
  }
}

template <class V, std::size_t N>
void ReadSetupComponents(const nlohmann::json* object, const char* key, V& field,
                         const std::array<const char*, N>& names) {
  if (object == nullptr) return;
  const auto it = object->find(key);
  if (it == object->end()) return;
  if (!it->is_object()) throw nlohmann::json::type_error::create(302, std::string("\"") + key + "\" is not an object", &*it);
  // Name i fills component i: {"y": 2} read into (1, 1, 1) gives (1, 2, 1). If a later component
  // throws, the earlier ones are already written.
  for (std::size_t i = 0; i < N; ++i) ReadSetupValue(&*it, names[i], field[static_cast<int>(i)]);
}

}  // namespace

InGameActionSetupReader::InGameActionSetupReader(const std::string& text) {
  if (text.empty()) return;
  object_ = std::make_unique<Object>();
  object_->json = nlohmann::json::parse(text);
  // An array such as [1] parses well but has no keys, so without this check it would quietly read
  // as all defaults.
  if (!object_->json.is_object()) {
    throw nlohmann::json::type_error::create(302, "the setup text is not one JSON object", &object_->json);
  }
}

// Must stay in this file: unique_ptr can delete Object only where the type is complete.
InGameActionSetupReader::~InGameActionSetupReader() = default;

void InGameActionSetupReader::Read(const char* key, bool& field) const {
  ReadSetupValue(object_ ? &object_->json : nullptr, key, field);
}
void InGameActionSetupReader::Read(const char* key, std::int32_t& field) const {
  ReadSetupValue(object_ ? &object_->json : nullptr, key, field);
}
void InGameActionSetupReader::Read(const char* key, float& field) const {
  ReadSetupValue(object_ ? &object_->json : nullptr, key, field);
}
void InGameActionSetupReader::Read(const char* key, std::string& field) const {
  ReadSetupValue(object_ ? &object_->json : nullptr, key, field);
}
void InGameActionSetupReader::Read(const char* key, glm::vec3& field) const {
  ReadSetupComponents(object_ ? &object_->json : nullptr, key, field, std::array<const char*, 3>{"x", "y", "z"});
}
void InGameActionSetupReader::Read(const char* key, glm::vec4& field) const {
  ReadSetupComponents(object_ ? &object_->json : nullptr, key, field, std::array<const char*, 4>{"r", "g", "b", "a"});
}

}  // namespace nerolu
