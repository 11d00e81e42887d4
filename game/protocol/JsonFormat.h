#pragma once
// JSON readers and writers of member values for the generated formatters (implementation
// files only). Reading follows the JSON form of the wire types: a JSON null gives the
// member's default, a value of another JSON type throws nlohmann::json::type_error.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nerolu::json {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

inline void Read(const Json& j, std::optional<std::string>& v) {
  if (j.is_null())
    v.reset();
  else
    v = j.get<std::string>();
}
template <class T>
  requires(std::is_arithmetic_v<T>)
void Read(const Json& j, T& v) {
  if (j.is_null()) {
    v = T{};
    return;
  }
  if constexpr (std::is_same_v<T, bool>) {
    v = j.get<bool>();
  } else {
    if (!j.is_number()) throw Json::type_error::create(302, "a number was expected", &j);
    v = j.get<T>();
  }
}
template <class T>
  requires(std::is_arithmetic_v<T>)
void Read(const Json& j, std::optional<T>& v) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  T value{};
  Read(j, value);
  v = value;
}
template <class T>
void Read(const Json& j, std::optional<std::vector<T>>& v) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_array()) throw Json::type_error::create(302, "an array was expected", &j);
  std::vector<T> items(j.size());
  for (std::size_t i = 0; i < items.size(); ++i) Read(j[i], items[i]);
  v = std::move(items);
}

/// A binary member: a Base64 text (standard alphabet, padded); anything else is a type error.
void Read(const Json& j, std::optional<std::vector<std::uint8_t>>& v);
void Write(OrderedJson& j, const std::optional<std::vector<std::uint8_t>>& v);

inline void Write(OrderedJson& j, const std::optional<std::string>& v) {
  if (v)
    j = *v;
  else
    j = nullptr;
}
template <class T>
  requires(std::is_arithmetic_v<T>)
void Write(OrderedJson& j, T v) {
  j = v;
}
template <class T>
  requires(std::is_arithmetic_v<T>)
void Write(OrderedJson& j, const std::optional<T>& v) {
  if (v)
    j = *v;
  else
    j = nullptr;
}
template <class T>
void Write(OrderedJson& j, const std::optional<std::vector<T>>& v) {
  if (!v) {
    j = nullptr;
    return;
  }
  j = OrderedJson::array();
  for (const T& item : *v) {
    OrderedJson element;
    Write(element, item);
    j.push_back(std::move(element));
  }
}

}  // namespace nerolu::json
