#pragma once
// FunctionStateTable<T>: the state operations of an owner type T, found by name. C++
// has no reflection, so an owner type lists its own operations once, next to its
// definition, in a static member that the table calls the first time it is used:
//
//   class HomePage : public kiv::IDisposeObject {
//     ...
//     static void RegisterStateFunctions(kiv::FunctionStateTable<HomePage>& table) {
//       table.Add("State_Idle", &HomePage::State_Idle);
//       table.Add("State_Check_Idle", &HomePage::State_Check_Idle);
//     }
//   };
//
// The four kinds of operation (see FunctionStateMachine) are told apart by their
// signature; a name that is not listed, or listed with another kind, answers absent.
// An owner type without RegisterStateFunctions has no operations; one that inherits a
// base's (taking the base's table) fails to compile. Listing a name twice
// throws std::logic_error.

#include <any>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

#include "framework/core/util/Kiv.h"
#include "framework/core/lifetime/KivWeakOwner.h"
#include "framework/logic/statemachine/FunctionStateMachineBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

template <class T>
class FunctionStateMachine;

/// The kinds of state operation, in the order of their name patterns.
enum class FunctionStateKind : int { State = 0, Check = 1, End = 2, OnPop = 3 };

template <class T>
class FunctionStateTable {
 public:
  using Machine = FunctionStateMachine<T>;
  /// "State_{0}": entered (or stacked); the task is started and not awaited. The
  /// parameter is a copy, so the operation may keep it across waits.
  using StateFunc = std::function<plat::Task<>(T&, Machine&, std::any, plat::CancellationToken)>;
  /// "State_Check_{0}": false refuses the transition or the stacking.
  using CheckFunc = std::function<bool(T&, Machine&)>;
  /// "State_End_{0}": left; the request of the state that follows, or null.
  using EndFunc = std::function<void(T&, Machine&, const NextStateData*)>;
  /// "State_OnPop_{0}": a stacked state above this one was popped: the pop parameter
  /// and the popped state's StateName.
  using OnPopFunc = std::function<void(T&, Machine&, const std::any&, const std::string&)>;
  using Entry = std::variant<StateFunc, CheckFunc, EndFunc, OnPopFunc>;

  void Add(std::string_view name, plat::Task<> (T::*f)(Machine&, std::any, plat::CancellationToken)) {
    Put(name, StateFunc([f](T& o, Machine& m, std::any p, plat::CancellationToken t) {
          return (o.*f)(m, std::move(p), std::move(t));
        }));
  }
  void Add(std::string_view name, bool (T::*f)(Machine&)) {
    Put(name, CheckFunc([f](T& o, Machine& m) { return (o.*f)(m); }));
  }
  void Add(std::string_view name, void (T::*f)(Machine&, const NextStateData*)) {
    Put(name, EndFunc([f](T& o, Machine& m, const NextStateData* n) { (o.*f)(m, n); }));
  }
  void Add(std::string_view name, void (T::*f)(Machine&, const std::any&, const std::string&)) {
    Put(name, OnPopFunc([f](T& o, Machine& m, const std::any& p, const std::string& s) { (o.*f)(m, p, s); }));
  }
  /// Any callable of one of the four signatures, as an Entry.
  void AddEntry(std::string_view name, Entry entry) { Put(name, std::move(entry)); }

  /// The operation of that formatted name and kind, or null.
  [[nodiscard]] const Entry* Find(std::string_view name, FunctionStateKind kind) const {
    const auto it = entries_.find(Kiv::H(name));
    if (it == entries_.end() || it->second.index() != static_cast<std::size_t>(kind)) return nullptr;
    return &it->second;
  }

  /// The table of T, filled by T::RegisterStateFunctions on first use.
  [[nodiscard]] static const FunctionStateTable& Of() {
    static const FunctionStateTable table = [] {
      FunctionStateTable t;
      if constexpr (requires(FunctionStateTable& r) { T::RegisterStateFunctions(r); }) {
        T::RegisterStateFunctions(t);
      } else {
        static_assert(!requires { &T::RegisterStateFunctions; },
                      "RegisterStateFunctions must take the owner's own FunctionStateTable<T>&");
      }
      return t;
    }();
    return table;
  }

 private:
  void Put(std::string_view name, Entry entry) {
    if (!entries_.emplace(Kiv::H(name), std::move(entry)).second) {
      throw std::logic_error("state operation listed twice: " + std::string(name));
    }
  }

  std::unordered_map<std::int64_t, Entry> entries_;
};

}  // namespace kiv
