#include "platform/assets/ComponentRegistry.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace plat {

namespace {

std::map<std::string, ComponentRegistry::Factory>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory> factories;
  return factories;
}

}  // namespace

void ComponentRegistry::RegisterFactory(const std::string& name, Factory factory) {
  Factories().insert_or_assign(name, std::move(factory));
}

void ComponentRegistry::Unregister(const std::string& name) { Factories().erase(name); }

bool ComponentRegistry::Contains(const std::string& name) { return Factories().contains(name); }

std::shared_ptr<Component> ComponentRegistry::Create(GameObject& target, const nlohmann::json& j) {
  if (!j.is_object()) throw std::invalid_argument("a component is a JSON object");
  const auto type = j.find("$type");
  if (type == j.end() || !type->is_string()) throw std::invalid_argument("a component names its type in \"$type\"");
  const auto name = type->get<std::string>();
  const auto it = Factories().find(name);
  if (it == Factories().end()) throw std::invalid_argument("unknown component type \"" + name + "\"");
  auto component = it->second(target, j);
  if (const auto enabled = j.find("enabled"); enabled != j.end()) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) behaviour->set_enabled(enabled->get<bool>());
  }
  return component;
}

}  // namespace plat
