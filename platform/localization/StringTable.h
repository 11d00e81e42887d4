#pragma once
// String tables and the references that name them.
//
// A table is one JSON asset holding the texts of every locale:
//   {"name": "CommonString",
//    "entries": {"OK": {"en-US": "OK", "ja": "OK", "zh-CN": "确定", "zh-Hant": "確定"}}}
// A locale that an entry leaves out has no text for that key (see the system's fallback).

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace plat {

/// Names a string table by its name or by its asset id (GUID), or nothing.
class TableReference {
 public:
  TableReference() = default;
  /// The table called `name` (an empty name gives the empty reference).
  [[nodiscard]] static TableReference ByName(std::string name) { return TableReference(std::move(name), {}); }
  /// The table stored in the asset with id `guid`.
  [[nodiscard]] static TableReference ByGuid(std::string guid) { return TableReference({}, std::move(guid)); }

  [[nodiscard]] bool IsEmpty() const noexcept { return name_.empty() && guid_.empty(); }
  /// The table's name; empty for a reference by asset id.
  [[nodiscard]] const std::string& TableName() const noexcept { return name_; }
  /// The table's asset id; empty for a reference by name.
  [[nodiscard]] const std::string& TableGuid() const noexcept { return guid_; }
  /// The name or the asset id, whichever the reference holds.
  [[nodiscard]] const std::string& ToString() const noexcept { return name_.empty() ? guid_ : name_; }

  friend bool operator==(const TableReference&, const TableReference&) = default;

 private:
  TableReference(std::string name, std::string guid) : name_(std::move(name)), guid_(std::move(guid)) {}
  std::string name_;
  std::string guid_;
};

/// In JSON: a name as a string, {"name": ...}, {"guid": ...}, or null (empty).
void from_json(const nlohmann::json& j, TableReference& reference);

class StringTable {
 public:
  StringTable() = default;

  /// The table's own name (from its file; may be empty).
  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  /// The text of `key` for the locale `localeCode`, or null when the table has none.
  [[nodiscard]] const std::string* Find(std::string_view key, std::string_view localeCode) const;
  [[nodiscard]] bool ContainsKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

  friend void from_json(const nlohmann::json& j, StringTable& table);

 private:
  using Texts = std::map<std::string, std::string, std::less<>>;  // locale code -> text
  std::string name_;
  std::map<std::string, Texts, std::less<>> entries_;
};

}  // namespace plat
