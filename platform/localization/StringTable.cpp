/*
 * Turns JSON into table references and string tables, and looks texts up by key and then locale.
 * Both readers throw a type_error on a shape they don't accept, so malformed assets fail at load
 * time. A locale an entry lacks gives null from the lookup.
 */
#include "platform/localization/StringTable.h"

#include <nlohmann/json.hpp>

namespace plat {

void from_json(const nlohmann::json& j, TableReference& reference) {
  if (j.is_null()) {
    reference = TableReference();
  } else if (j.is_string()) {
    reference = TableReference::ByName(j.get<std::string>());
  } else if (j.is_object() && j.contains("guid")) {
    // The asset id is tested first, so an object with both "guid" and "name" becomes a reference
    // by id and its name is ignored.
    reference = TableReference::ByGuid(j.at("guid").get<std::string>());
  } else if (j.is_object() && j.contains("name")) {
    reference = TableReference::ByName(j.at("name").get<std::string>());
  } else if (j.is_object() && j.empty()) {
    reference = TableReference();
  } else {
    throw nlohmann::json::type_error::create(302, "a table reference is a name, {\"name\"}, {\"guid\"} or null", &j);
  }
}

const std::string* StringTable::Find(std::string_view key, std::string_view localeCode) const {
  const auto entry = entries_.find(key);
  if (entry == entries_.end()) return nullptr;
  const auto text = entry->second.find(localeCode);
  // The pointer refers to text inside the table, so reading new JSON into the table invalidates
  // it.
  return text == entry->second.end() ? nullptr : &text->second;
}

void from_json(const nlohmann::json& j, StringTable& table) {
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a string table is a JSON object", &j);
  table.name_ = j.value("name", std::string());
  table.entries_.clear();
  const auto entries = j.find("entries");
  if (entries == j.end()) return;
  if (!entries->is_object()) {
    throw nlohmann::json::type_error::create(302, "a string table's \"entries\" is an object of keys", &*entries);
  }
  for (const auto& [key, texts] : entries->items()) {
    if (!texts.is_object()) {
      throw nlohmann::json::type_error::create(302, "the entry \"" + key + "\" is not an object of locale texts", &texts);
    }
    // Created before its texts are read, so a key with an empty object satisfies ContainsKey while
    // Find returns null for every locale.
    auto& target = table.entries_[key];
    for (const auto& [code, text] : texts.items()) {
      if (!text.is_string()) {
        throw nlohmann::json::type_error::create(302, "the " + code + " text of \"" + key + "\" is not a string", &text);
      }
      target.emplace(code, text.get<std::string>());
    }
  }
}

}  // namespace plat
