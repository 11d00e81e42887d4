#pragma once
// ObjectFuncMapper: calls methods of registered objects by name with text arguments
// (the in-app web view runs the commands a web page sends through it).
//
// A class marks the methods that may be called by name in its MarkObjectFuncs
// override, calling its base class's override for the inherited ones:
//
//   void MarkObjectFuncs(ObjectFuncMapperAttribute& marked) override {
//     BasePage::MarkObjectFuncs(marked);
//     marked.Mark("SetVolume", this, &MyPage::SetVolume);
//   }
//
// Main thread only.

#include <algorithm>
#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "framework/core/util/EnumStr.h"
#include "framework/core/util/ParseUtil.h"
#include "platform/numeric/Exceptions.h"
#include "platform/numeric/NumberParse.h"

namespace kiv {

class ObjectFuncMapperAttribute;

/// An object whose marked methods ObjectFuncMapper can call by name.
class IObjectFuncMapperTarget {
 public:
  virtual ~IObjectFuncMapperTarget() = default;
  /// Marks the methods of this object that can be called by name: an override marks
  /// its own class's methods and calls its base class's override for inherited ones.
  virtual void MarkObjectFuncs(ObjectFuncMapperAttribute& marked) = 0;
};

/// The type of one parameter of a callable method, and how a text becomes a value of it.
struct ObjectFuncParameterInfo {
  std::type_index Type;
  std::any (*Convert)(std::string_view text);

  /// The parameter type T (taken by value, or by const reference).
  template <class T>
  [[nodiscard]] static ObjectFuncParameterInfo Of();
};

/// One callable method of one object.
struct ObjectFuncMethod {
  std::vector<ObjectFuncParameterInfo> Parameters;
  /// Calls the method with one converted argument per parameter; throws
  /// std::invalid_argument for another count and std::bad_any_cast for another type.
  std::function<void(std::vector<std::any>&)> Invoke;
};

/// The methods of one object that carry the mark, collected when it is registered.
class ObjectFuncMapperAttribute {
 public:
  /// Marks `method` of `object` as callable under `name`. A name marked twice (an
  /// overload, or a base-class method of the same name) throws std::logic_error.
  template <class Object, class C, class R, class... Args>
  requires std::derived_from<Object, C>
  void Mark(std::string name, Object* object, R (C::*method)(Args...)) {
    Add(std::move(name), MakeMethod<Args...>([object, method](auto&&... args) {
          (static_cast<C*>(object)->*method)(std::forward<decltype(args)>(args)...);
        }));
  }
  template <class Object, class C, class R, class... Args>
  requires std::derived_from<Object, C>
  void Mark(std::string name, Object* object, R (C::*method)(Args...) const) {
    Add(std::move(name), MakeMethod<Args...>([object, method](auto&&... args) {
          (static_cast<const C*>(object)->*method)(std::forward<decltype(args)>(args)...);
        }));
  }

  /// The marked methods by name, in the order they were marked.
  [[nodiscard]] const tsl::ordered_map<std::string, ObjectFuncMethod>& Methods() const noexcept { return methods_; }
  [[nodiscard]] tsl::ordered_map<std::string, ObjectFuncMethod>& Methods() noexcept { return methods_; }

 private:
  template <class... Args, class F>
  static ObjectFuncMethod MakeMethod(F call) {
    static_assert(((!std::is_lvalue_reference_v<Args> || std::is_const_v<std::remove_reference_t<Args>>)&&...),
                  "callable methods take their arguments by value or by const reference");
    ObjectFuncMethod method;
    method.Parameters = {ObjectFuncParameterInfo::Of<std::decay_t<Args>>()...};
    method.Invoke = [call](std::vector<std::any>& args) {
      if (args.size() != sizeof...(Args)) throw std::invalid_argument("wrong number of arguments");
      [&]<std::size_t... I>(std::index_sequence<I...>) { call(std::any_cast<std::decay_t<Args>&>(args[I])...); }
      (std::index_sequence_for<Args...>{});
    };
    return method;
  }
  void Add(std::string name, ObjectFuncMethod method);

  tsl::ordered_map<std::string, ObjectFuncMethod> methods_;
};

class ObjectFuncMapper {
 public:
  /// Arguments of a call: values in insertion order (the keys are not used).
  using Args = tsl::ordered_map<std::string, std::string>;
  using ParameterInfo = ObjectFuncParameterInfo;

  /// A registered object and its callable methods by name.
  struct ObjectData {
    std::shared_ptr<IObjectFuncMapperTarget> target;
    tsl::ordered_map<std::string, ObjectFuncMethod> methods;
  };
  /// Everything known under one method name.
  struct MethodData {
    /// The objects with a method of this name, in registration order.
    std::vector<std::shared_ptr<ObjectData>> targetObjectData;
    /// The parameters of the method of the first object registered under the name.
    std::vector<ParameterInfo> parameters;
  };

  /// Registers an object (held until it is removed); an object registered already is
  /// ignored. A failure of its MarkObjectFuncs leaves the mapper unchanged.
  void AddObject(std::shared_ptr<IObjectFuncMapperTarget> target);
  /// Unregisters an object; an object that is not registered is ignored. Names whose
  /// last object it was stay known.
  void RemoveObject(const IObjectFuncMapperTarget* target);
  void RemoveObject(const std::shared_ptr<IObjectFuncMapperTarget>& target) { RemoveObject(target.get()); }
  /// Calls the method `name` on every registered object that has it, in registration
  /// order, with the i-th argument value converted to the i-th parameter's type. A
  /// count of arguments other than the parameters', or a value that does not convert,
  /// throws before anything is called; a failure inside one call is swallowed and the
  /// next object is called. A name no object has is ignored.
  void Call(const std::string& name, const Args& args);

  /// True when some registered object has a method of that name.
  [[nodiscard]] bool HasEvent(const std::string& name) const;
  /// The known method names, in the order they became known.
  [[nodiscard]] std::vector<std::string> GetEventNames() const;
  /// The number of objects registered under the name (0 for an unknown name).
  [[nodiscard]] std::int32_t GetEventCount(const std::string& name) const;
  /// A new list of the name's objects in registration order (empty for an unknown name).
  [[nodiscard]] std::vector<std::shared_ptr<const ObjectData>> GetEventTargets(const std::string& name) const;
  /// The name's parameter list (empty for an unknown name).
  [[nodiscard]] std::vector<ParameterInfo> GetParameterInfo(const std::string& name) const;
  /// Forgets all objects and all names.
  void Clear();

  /// Converts a text to a parameter type: an enumeration by member name (letter case
  /// counts) or number; text as it is; booleans as "true"/"false" in any case; numbers
  /// with the invariant culture's rules. Throws plat::FormatException,
  /// plat::OverflowException or std::invalid_argument when it does not convert.
  [[nodiscard]] static std::any ChangeType(std::string_view value, const ParameterInfo& type) {
    return type.Convert(value);
  }
  template <class T>
  [[nodiscard]] static T ChangeType(std::string_view value);

 private:
  std::unordered_map<const IObjectFuncMapperTarget*, std::shared_ptr<ObjectData>> targets_;
  tsl::ordered_map<std::string, MethodData> methods_;
};

template <class T>
T ObjectFuncMapper::ChangeType(std::string_view value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::string(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    const auto parsed = ParseUtil::ParseBool(value);
    if (!parsed)
      throw plat::FormatException("String '" + std::string(value) + "' was not recognized as a valid Boolean.");
    return *parsed;
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(NamedEnum<T>, "an enumeration parameter needs an EnumEntries table");
    const auto parsed = ParseUtil::ParseEnum<T>(value);
    if (!parsed) throw std::invalid_argument("Requested value '" + std::string(value) + "' was not found.");
    return *parsed;
  } else if constexpr (plat::ParsableNumber<T>) {
    return plat::Parse<T>(value);
  } else if constexpr (std::is_integral_v<T>) {
    // The narrower integers: read wide, then checked against the type's range.
    if constexpr (std::is_signed_v<T>) {
      const auto wide = plat::Parse<std::int64_t>(value);
      if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max()) throw plat::OverflowException();
      return static_cast<T>(wide);
    } else {
      const auto wide = plat::Parse<std::uint64_t>(value);
      if (wide > std::numeric_limits<T>::max()) throw plat::OverflowException();
      return static_cast<T>(wide);
    }
  } else {
    static_assert(sizeof(T) == 0, "no conversion from a text to this parameter type");
  }
}

template <class T>
ObjectFuncParameterInfo ObjectFuncParameterInfo::Of() {
  using D = std::decay_t<T>;
  return ObjectFuncParameterInfo{std::type_index(typeid(D)),
                                 [](std::string_view text) { return std::any(ObjectFuncMapper::ChangeType<D>(text)); }};
}

}  // namespace kiv
