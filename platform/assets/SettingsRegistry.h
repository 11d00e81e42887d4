#pragma once
// SettingsRegistry: the settings types that settings assets (".asset" files) may name.
//
// A settings asset is a JSON object read into a settings struct. A typed load
// (AssetStore::LoadAssetAsync<T>) reads it with T's from-JSON function and needs no
// registration; an untyped load reads the type name from the file's "$type" member
// and finds the reader here. Types register by name next to their definition,
// usually at start-up; registering a name again replaces its entry. Main thread only.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

namespace plat {

/// True when T can be read from JSON with a from_json function found by argument-dependent lookup.
template <class T>
concept JsonReadable = std::is_default_constructible_v<T> && requires(const nlohmann::json& j, T& value) {
  nlohmann::adl_serializer<T>::from_json(j, value);
};

class SettingsRegistry {
 public:
  /// Reads a settings object from JSON; the result holds a std::shared_ptr<T>.
  using Reader = std::function<std::any(const nlohmann::json&)>;

  /// Registers T under `name`, read with its from_json function.
  template <JsonReadable T>
  static void Register(const std::string& name) {
    RegisterReader(name, typeid(T), [](const nlohmann::json& j) -> std::any { return ReadSettings<T>(j); });
  }
  /// Registers a reader for a type under `name`.
  static void RegisterReader(const std::string& name, std::type_index type, Reader reader);
  /// Removes the entry of `name`, if any.
  static void Unregister(const std::string& name);

  /// The type registered under `name`, if any.
  [[nodiscard]] static std::optional<std::type_index> TypeOf(const std::string& name);
  /// The name `type` is registered under, if any.
  [[nodiscard]] static std::optional<std::string> NameOf(std::type_index type);
  /// Reads `j` as the type registered under `name`; std::nullopt when none is.
  [[nodiscard]] static std::optional<std::any> Read(const std::string& name, const nlohmann::json& j);

  /// Reads a settings object of type T: members missing from `j` keep their defaults
  /// when T's from_json allows it.
  template <JsonReadable T>
  [[nodiscard]] static std::shared_ptr<T> ReadSettings(const nlohmann::json& j) {
    auto value = std::make_shared<T>();
    j.get_to(*value);
    return value;
  }
};

}  // namespace plat
