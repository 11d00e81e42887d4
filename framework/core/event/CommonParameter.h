#pragma once
// CommonParameter: the record every event travels in: an id, attribute ids, and
// named values by id. Values are held as std::any; a typed reader of an absent id
// throws std::out_of_range, of a value of another type std::bad_any_cast.

#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace kiv {

using ParameterMap = std::unordered_map<std::int64_t, std::any>;
using TextMap = std::unordered_map<std::string, std::any>;

class CommonParameter {
 public:
  CommonParameter() = default;
  explicit CommonParameter(std::int64_t id) : Id(id) {}
  virtual ~CommonParameter() = default;

  std::int64_t Id = 0;
  /// Holds no id twice when filled through AddAttribute. An empty list means no
  /// attributes (the runtime's absent list and empty list behave alike).
  std::vector<std::int64_t> AttributeList;
  /// Absent until the first parameter is added. Shared: a publisher may hand its own map.
  std::shared_ptr<ParameterMap> Parameter;
  std::shared_ptr<std::unordered_map<std::int64_t, TextMap>> DictParameter;
  TextMap APIResult;

  CommonParameter& AddAttribute(std::int64_t attributeId) {
    AddAttributeImpl(attributeId);
    return *this;
  }
  template <class T>
  CommonParameter& AddParameter(std::int64_t parameterId, T&& value) {
    AddParameterImpl(parameterId, std::forward<T>(value));
    return *this;
  }
  CommonParameter& AddDictParameter(std::int64_t parameterId, TextMap map) {
    AddDictParameterImpl(parameterId, std::move(map));
    return *this;
  }

  /// True when Id is one of the ids.
  [[nodiscard]] bool CheckId(std::initializer_list<std::int64_t> ids) const noexcept {
    for (std::int64_t id : ids) {
      if (id == Id) return true;
    }
    return false;
  }
  [[nodiscard]] bool CheckAttribute(std::int64_t attributeId) const noexcept {
    for (std::int64_t a : AttributeList) {
      if (a == attributeId) return true;
    }
    return false;
  }
  /// True when a parameter with this id is present.
  [[nodiscard]] bool HasParameter(std::int64_t id) const noexcept { return Parameter && Parameter->count(id) != 0; }

  /// Text; an absent value stored under the id reads as empty.
  [[nodiscard]] std::string S(std::int64_t id) const {
    const std::any& v = Get(id);
    return v.has_value() ? std::any_cast<std::string>(v) : std::string();
  }
  [[nodiscard]] std::int32_t I(std::int64_t id) const { return std::any_cast<std::int32_t>(Get(id)); }
  [[nodiscard]] float F(std::int64_t id) const { return std::any_cast<float>(Get(id)); }
  [[nodiscard]] bool B(std::int64_t id) const { return std::any_cast<bool>(Get(id)); }
  /// An action; an absent value reads as an empty function.
  [[nodiscard]] std::function<void()> A(std::int64_t id) const {
    const std::any& v = Get(id);
    return v.has_value() ? std::any_cast<std::function<void()>>(v) : std::function<void()>();
  }
  /// A value of any type (a date, a table reference, a record).
  template <class U>
  [[nodiscard]] U T(std::int64_t id) const {
    return std::any_cast<U>(Get(id));
  }

 protected:
  void AddAttributeImpl(std::int64_t attributeId) {
    if (!CheckAttribute(attributeId)) AttributeList.push_back(attributeId);
  }
  template <class T>
  void AddParameterImpl(std::int64_t parameterId, T&& value) {
    if (!Parameter) Parameter = std::make_shared<ParameterMap>();
    (*Parameter)[parameterId] = Box(std::forward<T>(value));
  }
  void AddDictParameterImpl(std::int64_t parameterId, TextMap map) {
    if (!DictParameter) DictParameter = std::make_shared<std::unordered_map<std::int64_t, TextMap>>();
    (*DictParameter)[parameterId] = std::move(map);
  }

 private:
  // Texts are stored as std::string whatever form they came in.
  template <class T>
  static std::any Box(T&& value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_array_v<std::remove_reference_t<T>>) {
      return std::any(std::string(value));
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
      return value ? std::any(std::string(value)) : std::any();
    } else if constexpr (std::is_same_v<D, std::string_view>) {
      return std::any(std::string(value));
    } else if constexpr (std::is_same_v<D, std::any>) {
      return std::forward<T>(value);
    } else {
      return std::any(std::forward<T>(value));
    }
  }
  const std::any& Get(std::int64_t id) const {
    if (!Parameter) throw std::out_of_range("the record has no parameters");
    auto it = Parameter->find(id);
    if (it == Parameter->end()) throw std::out_of_range("no parameter with id " + std::to_string(id));
    return it->second;
  }
};

/// Gives a derived record the chaining operations typed as itself:
/// `class PageEventParameter : public ParameterChain<PageEventParameter, EventParameter>`.
template <class Derived, class Base>
class ParameterChain : public Base {
 public:
  using Base::Base;
  Derived& AddAttribute(std::int64_t attributeId) {
    this->AddAttributeImpl(attributeId);
    return static_cast<Derived&>(*this);
  }
  template <class T>
  Derived& AddParameter(std::int64_t parameterId, T&& value) {
    this->AddParameterImpl(parameterId, std::forward<T>(value));
    return static_cast<Derived&>(*this);
  }
  Derived& AddDictParameter(std::int64_t parameterId, TextMap map) {
    this->AddDictParameterImpl(parameterId, std::move(map));
    return static_cast<Derived&>(*this);
  }
};

}  // namespace kiv
