#include "framework/core/variable/VariableContainer.h"

#include "framework/core/util/Kiv.h"
#include "framework/core/util/ParseUtil.h"
#include "platform/numeric/Exceptions.h"
#include "platform/numeric/NumberParse.h"

namespace kiv {

void VariableContainer::SetParent(std::shared_ptr<VariableContainer> parent) {
  parentHandle_ = parent ? parent->handle_ : kiv::Handle::InvalidHandle;
  parent_ = std::move(parent);
}

void VariableContainer::Set(std::int64_t name, std::string value, bool isConst) {
  SetValue(stringDictionary_, name, std::move(value), isConst);
}
void VariableContainer::Set(std::int64_t name, float value, bool isConst) {
  SetValue(floatDictionary_, name, value, isConst);
}
void VariableContainer::Set(std::int64_t name, std::int32_t value, bool isConst) {
  SetValue(intDictionary_, name, value, isConst);
}
void VariableContainer::Set(std::int64_t name, bool value, bool isConst) {
  SetValue(boolDictionary_, name, value, isConst);
}
void VariableContainer::Set(std::int64_t name, std::int64_t value, bool isConst) {
  SetValue(hashDictionary_, name, value, isConst);
}
void VariableContainer::Set(std::int64_t name, glm::vec3 value, bool isConst) {
  SetValue(vector3Dictionary_, name, value, isConst);
}

std::string VariableContainer::Get(std::int64_t name, const std::string& defaultValue) const {
  return GetOr(&VariableContainer::stringDictionary_, name, defaultValue);
}
float VariableContainer::Get(std::int64_t name, float defaultValue) const {
  return GetOr(&VariableContainer::floatDictionary_, name, defaultValue);
}
std::int32_t VariableContainer::Get(std::int64_t name, std::int32_t defaultValue) const {
  return GetOr(&VariableContainer::intDictionary_, name, defaultValue);
}
bool VariableContainer::Get(std::int64_t name, bool defaultValue) const {
  return GetOr(&VariableContainer::boolDictionary_, name, defaultValue);
}
std::int64_t VariableContainer::Get(std::int64_t name, std::int64_t defaultValue) const {
  return GetOr(&VariableContainer::hashDictionary_, name, defaultValue);
}
glm::vec3 VariableContainer::Get(std::int64_t name, glm::vec3 defaultValue) const {
  return GetOr(&VariableContainer::vector3Dictionary_, name, defaultValue);
}

std::string VariableContainer::GetAndDelete(std::int64_t name, const std::string& defaultValue) {
  std::string value = Get(name, defaultValue);
  stringDictionary_.erase(name);
  return value;
}
float VariableContainer::GetAndDelete(std::int64_t name, float defaultValue) {
  const float value = Get(name, defaultValue);
  floatDictionary_.erase(name);
  return value;
}
std::int32_t VariableContainer::GetAndDelete(std::int64_t name, std::int32_t defaultValue) {
  const std::int32_t value = Get(name, defaultValue);
  intDictionary_.erase(name);
  return value;
}
bool VariableContainer::GetAndDelete(std::int64_t name, bool defaultValue) {
  const bool value = Get(name, defaultValue);
  boolDictionary_.erase(name);
  return value;
}
glm::vec3 VariableContainer::GetAndDelete(std::int64_t name, glm::vec3 defaultValue) {
  const glm::vec3 value = Get(name, defaultValue);
  vector3Dictionary_.erase(name);
  return value;
}

bool VariableContainer::ContainsKey(std::int64_t name, VariableContainerType type) const {
  switch (type) {
    case VariableContainerType::String:
      return Find(&VariableContainer::stringDictionary_, name) != nullptr;
    case VariableContainerType::Float:
      return Find(&VariableContainer::floatDictionary_, name) != nullptr;
    case VariableContainerType::Int:
      return Find(&VariableContainer::intDictionary_, name) != nullptr;
    case VariableContainerType::Bool:
      return Find(&VariableContainer::boolDictionary_, name) != nullptr;
    case VariableContainerType::Hash:
      return Find(&VariableContainer::hashDictionary_, name) != nullptr;
    case VariableContainerType::Vector3:
      return Find(&VariableContainer::vector3Dictionary_, name) != nullptr;
    case VariableContainerType::Object:
      return Find(&VariableContainer::objectDictionary_, name) != nullptr;
  }
  return false;
}

void VariableContainer::Delete(std::int64_t name, VariableContainerType type) {
  switch (type) {
    case VariableContainerType::String:
      stringDictionary_.erase(name);
      break;
    case VariableContainerType::Float:
      floatDictionary_.erase(name);
      break;
    case VariableContainerType::Int:
      intDictionary_.erase(name);
      break;
    case VariableContainerType::Bool:
      boolDictionary_.erase(name);
      break;
    case VariableContainerType::Hash:
      hashDictionary_.erase(name);
      break;
    case VariableContainerType::Vector3:
      vector3Dictionary_.erase(name);
      break;
    case VariableContainerType::Object:
      objectDictionary_.erase(name);
      break;
  }
}

void VariableContainer::Clear() {
  stringDictionary_.clear();
  floatDictionary_.clear();
  intDictionary_.clear();
  boolDictionary_.clear();
  hashDictionary_.clear();
  vector3Dictionary_.clear();
  objectDictionary_.clear();
}

void VariableContainer::LoadSettings(const VariableSettings& variableSettings) {
  for (const VariableSettingsData& row : variableSettings.variableSettingsDataList) {
    const std::int64_t name = Kiv::H(row.name);
    switch (row.type) {
      case VariableContainerType::String:
        Set(name, row.initValue, row.isConst);
        break;
      case VariableContainerType::Float:
        Set(name, plat::Parse<float>(row.initValue), row.isConst);
        break;
      case VariableContainerType::Int:
        Set(name, plat::Parse<std::int32_t>(row.initValue), row.isConst);
        break;
      case VariableContainerType::Bool: {
        const auto value = ParseUtil::ParseBool(row.initValue);
        if (!value) {
          throw plat::FormatException("String '" + row.initValue + "' was not recognized as a valid Boolean.");
        }
        Set(name, *value, row.isConst);
        break;
      }
      case VariableContainerType::Hash:
        Set(name, plat::Parse<std::int64_t>(row.initValue), row.isConst);
        break;
      case VariableContainerType::Vector3: {
        glm::vec3 value;
        if (ParseUtil::TryParseVector3(row.initValue, value, glm::vec3(0.0f))) Set(name, value, row.isConst);
        break;
      }
      case VariableContainerType::Object:
        Set(name, nullptr, row.isConst);
        break;
      default:
        break;  // a type this container does not have
    }
  }
}

void VariableContainer::Release() {
  if (auto pool = objectPool_.lock()) pool->Release(shared_from_this());
}

}  // namespace kiv
