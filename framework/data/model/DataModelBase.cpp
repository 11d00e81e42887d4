#include "framework/data/model/DataModelBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <nlohmann/json.hpp>

namespace kiv {

namespace {

std::string Demangle(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                        &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace

std::string ShortTypeName(const std::string& demangledName) {
  // Cut template arguments first (they may hold "::" of their own), then the namespaces.
  std::string name = demangledName.substr(0, demangledName.find('<'));
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

const std::string& DataModelBase::DataModelName() const {
  if (dataModelName_.empty()) dataModelName_ = ShortTypeName(Demangle(typeid(*this).name()));
  return dataModelName_;
}

std::string DataModelBase::SerializeJson(bool /*isMiniSize*/) const { return ToJson().dump(); }

void DataModelBase::DeserializeJson(const std::string& json) { FromJson(nlohmann::json::parse(json)); }

nlohmann::json DataModelBase::ToJson() const { return nlohmann::json::object(); }

void DataModelBase::FromJson(const nlohmann::json& /*json*/) {}

}  // namespace kiv
