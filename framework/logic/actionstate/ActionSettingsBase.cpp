/*
 * Builds settings objects of the right subclass from JSON. A process-wide map leads from the
 * "$type" text to a creator function, and reading looks up the creator and hands it the JSON. A
 * subclass must therefore be registered before the first JSON that names it is read.
 */
#include "framework/logic/actionstate/ActionSettingsBase.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <unordered_map>

#include "framework/logic/actionsystem/DebugLogActionSettings.h"

namespace kiv {
namespace {

// The map is created on first use, so registrations made during static initialization of other
// files already find it.
std::unordered_map<std::string, ActionSettingsBase::Creator>& Creators() {
  // The framework's own settings types are known from the start.
  static std::unordered_map<std::string, ActionSettingsBase::Creator> creators{
      {DebugLogActionSettings::TypeName, [](const nlohmann::json& j) {
         auto settings = std::make_shared<DebugLogActionSettings>();
         settings->message = j.value("message", std::string());
         return std::shared_ptr<ActionSettingsBase>(std::move(settings));
       }}};
  return creators;
}

}  // namespace

void ActionSettingsBase::RegisterType(const std::string& typeName, Creator creator) {
  // Assignment through operator[] lets a later registration replace an earlier one, the built-in
  // entry included.
  Creators()[typeName] = std::move(creator);
}

std::shared_ptr<ActionSettingsBase> ActionSettingsBase::FromJson(const nlohmann::json& j) {
  if (j.is_null()) return nullptr;
  if (!j.is_object()) throw std::invalid_argument("action settings must be a JSON object");
  const auto type = j.find("$type");
  if (type == j.end() || !type->is_string()) throw std::invalid_argument("action settings without \"$type\"");
  const auto it = Creators().find(type->get<std::string>());
  if (it == Creators().end()) {
    throw std::invalid_argument("unknown action settings type: " + type->get<std::string>());
  }
  // The creator gets the whole object, "$type" included, and reads its own members from it.
  return it->second(j);
}

}  // namespace kiv
