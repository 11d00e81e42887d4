#pragma once
// VariableContainer: named, typed values shared at run time, in seven tables (text,
// float, 32-bit integer, boolean, 64-bit integer, three-float vector, any object) keyed
// by the name hash Kiv::H. A name missing in a container is looked up in its parent,
// as long as the parent still has the handle it had when it became the parent: a
// parent that went back to its pool (or was handed out again) ends the lookup.
//
// A constant value is never overwritten by Set; Delete and Clear remove it. Reads of
// missing names return the caller's default. Main thread only.

#include <any>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "framework/core/util/Handle.h"
#include "framework/core/variable/VariableContainerType.h"
#include "framework/core/variable/VariableSettings.h"
#include "platform/di/Container.h"

namespace kiv {

class VariableContainer;

/// The pool a container goes back to when it is released.
class IVariableContainerPool {
 public:
  virtual ~IVariableContainerPool() = default;
  /// Takes the container back (clearing its parent and handle).
  virtual void Release(const std::shared_ptr<VariableContainer>& container) = 0;
};

/// A value type kept in the object table: anything but the six typed values and texts.
template <class T>
concept VariableObjectValue =
    !std::is_arithmetic_v<std::decay_t<T>> && !std::is_convertible_v<std::decay_t<T>, std::string_view> &&
    !std::is_same_v<std::decay_t<T>, glm::vec3> && !std::is_same_v<std::decay_t<T>, std::nullptr_t>;

class VariableContainer : public std::enable_shared_from_this<VariableContainer>, public plat::IDisposable {
 public:
  /// One value and whether it is constant.
  template <class T>
  struct VariableData {
    bool IsConst = false;
    T Value{};
  };

  VariableContainer() = default;
  /// A container whose missing names are looked up in `parent`.
  explicit VariableContainer(std::shared_ptr<VariableContainer> parent) { SetParent(std::move(parent)); }

  /// The container's identity while in use; invalid while it rests in its pool.
  [[nodiscard]] kiv::Handle Handle() const noexcept { return handle_; }
  void SetHandle(kiv::Handle handle) noexcept { handle_ = handle; }
  /// The pool the container goes back to on Release (set by the pool).
  void SetObjectPool(std::weak_ptr<IVariableContainerPool> pool) noexcept { objectPool_ = std::move(pool); }

  /// Sets the parent and records its current handle (the invalid handle for none).
  void SetParent(std::shared_ptr<VariableContainer> parent);
  /// Clears the parent only (the recorded handle stays).
  void SetParentNull() noexcept { parent_.reset(); }
  [[nodiscard]] const std::shared_ptr<VariableContainer>& Parent() const noexcept { return parent_; }

  /// Stores the value under the name unless the name holds a constant of that type.
  void Set(std::int64_t name, std::string value, bool isConst = false);
  void Set(std::int64_t name, const char* value, bool isConst = false) {
    Set(name, std::string(value ? value : ""), isConst);
  }
  void Set(std::int64_t name, float value, bool isConst = false);
  void Set(std::int64_t name, std::int32_t value, bool isConst = false);
  void Set(std::int64_t name, bool value, bool isConst = false);
  void Set(std::int64_t name, std::int64_t value, bool isConst = false);
  void Set(std::int64_t name, glm::vec3 value, bool isConst = false);
  /// An object; a std::any is stored as it is (an empty one is an absent object).
  template <VariableObjectValue T>
  void Set(std::int64_t name, T value, bool isConst = false) {
    if constexpr (std::is_same_v<std::decay_t<T>, std::any>) {
      SetValue(objectDictionary_, name, std::move(value), isConst);
    } else {
      SetValue(objectDictionary_, name, std::any(std::move(value)), isConst);
    }
  }
  /// An absent object.
  void Set(std::int64_t name, std::nullptr_t, bool isConst = false) {
    SetValue(objectDictionary_, name, std::any(), isConst);
  }

  /// The value of the name in this container or up the parent chain, else the default.
  [[nodiscard]] std::string Get(std::int64_t name, const std::string& defaultValue) const;
  [[nodiscard]] std::string Get(std::int64_t name, const char* defaultValue) const {
    return Get(name, std::string(defaultValue ? defaultValue : ""));
  }
  [[nodiscard]] float Get(std::int64_t name, float defaultValue) const;
  [[nodiscard]] std::int32_t Get(std::int64_t name, std::int32_t defaultValue) const;
  [[nodiscard]] bool Get(std::int64_t name, bool defaultValue) const;
  [[nodiscard]] std::int64_t Get(std::int64_t name, std::int64_t defaultValue) const;
  [[nodiscard]] glm::vec3 Get(std::int64_t name, glm::vec3 defaultValue) const;
  /// The stored object as T: an absent object reads as T{}; an object of another type
  /// throws std::bad_any_cast.
  template <VariableObjectValue T>
  [[nodiscard]] T Get(std::int64_t name, T defaultValue) const {
    const auto* data = Find(&VariableContainer::objectDictionary_, name);
    if (data == nullptr) return defaultValue;
    if constexpr (std::is_same_v<T, std::any>) {
      return data->Value;
    } else {
      if (!data->Value.has_value()) return T{};
      return std::any_cast<T>(data->Value);
    }
  }

  /// Get, then Delete of the name from this container's table of that type only.
  [[nodiscard]] std::string GetAndDelete(std::int64_t name, const std::string& defaultValue);
  [[nodiscard]] std::string GetAndDelete(std::int64_t name, const char* defaultValue) {
    return GetAndDelete(name, std::string(defaultValue ? defaultValue : ""));
  }
  [[nodiscard]] float GetAndDelete(std::int64_t name, float defaultValue);
  [[nodiscard]] std::int32_t GetAndDelete(std::int64_t name, std::int32_t defaultValue);
  [[nodiscard]] bool GetAndDelete(std::int64_t name, bool defaultValue);
  [[nodiscard]] glm::vec3 GetAndDelete(std::int64_t name, glm::vec3 defaultValue);
  template <VariableObjectValue T>
  [[nodiscard]] T GetAndDelete(std::int64_t name, T defaultValue) {
    T value = Get<T>(name, std::move(defaultValue));
    objectDictionary_.erase(name);
    return value;
  }

  /// True when this container, or its parent chain under the rule of Get, holds the
  /// name in the table of that type.
  [[nodiscard]] bool ContainsKey(std::int64_t name, VariableContainerType type) const;
  /// Removes the name from this container's table of that type (a constant too).
  void Delete(std::int64_t name, VariableContainerType type);
  /// Empties all seven tables (constants too).
  void Clear();

  /// Sets each row of the settings in order, under Kiv::H of its name: texts as they
  /// are; Float, Int and Hash parsed as numbers in the invariant culture and Bool as
  /// "True" or "False" in any case (a row that does not parse throws
  /// plat::FormatException or plat::OverflowException, the rows before it staying
  /// set); Vector3 as three comma-separated floats (skipped when it does not parse);
  /// Object as an absent object; rows of other types are skipped.
  void LoadSettings(const VariableSettings& variableSettings);

  /// Hands the container back to its pool when it has one; otherwise nothing.
  void Release();
  void Dispose() override { Release(); }

 private:
  template <class T>
  using Table = std::unordered_map<std::int64_t, VariableData<T>>;

  template <class T>
  static void SetValue(Table<T>& table, std::int64_t name, T value, bool isConst) {
    auto it = table.find(name);
    if (it != table.end()) {
      if (it->second.IsConst) return;
      it->second = VariableData<T>{isConst, std::move(value)};
      return;
    }
    table.emplace(name, VariableData<T>{isConst, std::move(value)});
  }

  /// The entry of the name in the table `member` of this container or of the parent
  /// chain; null when none holds it.
  template <class T>
  [[nodiscard]] const VariableData<T>* Find(Table<T> VariableContainer::*member, std::int64_t name) const {
    const VariableContainer* container = this;
    while (true) {
      const Table<T>& table = container->*member;
      auto it = table.find(name);
      if (it != table.end()) return &it->second;
      const VariableContainer* parent = container->parent_.get();
      if (parent == nullptr || parent->handle_ != container->parentHandle_) return nullptr;
      container = parent;
    }
  }

  template <class T>
  T GetOr(Table<T> VariableContainer::*member, std::int64_t name, T defaultValue) const {
    const auto* data = Find(member, name);
    return data ? data->Value : defaultValue;
  }

  kiv::Handle handle_ = kiv::Handle::InvalidHandle;
  std::weak_ptr<IVariableContainerPool> objectPool_;
  Table<std::string> stringDictionary_;
  Table<float> floatDictionary_;
  Table<std::int32_t> intDictionary_;
  Table<bool> boolDictionary_;
  Table<std::int64_t> hashDictionary_;
  Table<glm::vec3> vector3Dictionary_;
  Table<std::any> objectDictionary_;
  std::shared_ptr<VariableContainer> parent_;
  kiv::Handle parentHandle_ = kiv::Handle::InvalidHandle;
};

}  // namespace kiv
