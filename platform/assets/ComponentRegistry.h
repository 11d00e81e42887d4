#pragma once
// ComponentRegistry: the component types that template and scene assets may name.
//
// A component in an object-tree asset is a JSON object whose "$type" member names a
// registered type; the type's factory adds the component to the object being built
// and fills the component's own fields from the same JSON object. Behaviours also
// take an optional "enabled" flag. Types register by name next to their definition;
// registering a name again replaces its entry. Components of assets that are
// instantiated must be copyable into clones (derive plat::Cloneable). Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace plat {

class ComponentRegistry {
 public:
  /// Adds a component to `target` and fills it from `j`.
  using Factory = std::function<std::shared_ptr<Component>(GameObject& target, const nlohmann::json& j)>;
  /// Fills a component's fields from its JSON object.
  template <class T>
  using Filler = std::function<void(T& component, const nlohmann::json& j)>;

  /// Registers T under `name`. Its fields are read by `fill` when given, else by a
  /// from_json(const nlohmann::json&, T&) found by argument-dependent lookup, else not at all.
  template <class T>
  static void Register(const std::string& name, Filler<T> fill = nullptr) {
    static_assert(std::is_base_of_v<Component, T>, "components derive plat::Component");
    RegisterFactory(name, [fill = std::move(fill)](GameObject& target, const nlohmann::json& j) {
      auto component = target.AddComponent<T>();
      if (fill) {
        fill(*component, j);
      } else if constexpr (requires(const nlohmann::json& js, T& c) { nlohmann::adl_serializer<T>::from_json(js, c); }) {
        nlohmann::adl_serializer<T>::from_json(j, *component);
      }
      return std::static_pointer_cast<Component>(component);
    });
  }
  /// Registers a factory under `name`.
  static void RegisterFactory(const std::string& name, Factory factory);
  /// Removes the entry of `name`, if any.
  static void Unregister(const std::string& name);
  [[nodiscard]] static bool Contains(const std::string& name);

  /// Adds the component that `j` describes (by its "$type") to `target`. Throws
  /// std::invalid_argument for a missing or unknown type name; what the factory throws passes.
  static std::shared_ptr<Component> Create(GameObject& target, const nlohmann::json& j);
};

}  // namespace plat
