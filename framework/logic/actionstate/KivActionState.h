#pragma once
// KivActionState: the facade through which code creates action-state players from
// settings assets (parse through the registered data parser, create the player in a
// world, set it up) and builds the unique ids under which parsed data is cached.
// An instance binds the parser (held weakly by the facade's slot; the instance keeps it
// alive) until its Dispose or until another instance binds its own.

#include <any>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "framework/core/util/EnumStr.h"
#include "framework/logic/actionstate/ActionStatePlayer.h"
#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/logic/actionstate/IActionStateDataParser.h"
#include "platform/di/Container.h"

namespace kiv {

class KivActionState : public plat::IDisposable {
 public:
  /// Binds `parser` as the facade's parser.
  explicit KivActionState(std::shared_ptr<IActionStateDataParser> parser);
  ~KivActionState() override;
  KivActionState(const KivActionState&) = delete;
  KivActionState& operator=(const KivActionState&) = delete;
  /// Unbinds the parser if this instance bound it.
  void Dispose() override;

  /// The registered parser, or null.
  [[nodiscard]] static std::shared_ptr<IActionStateDataParser> Parser() noexcept;

  /// A player of the owner in `world` with its own container over `parentVariables`.
  template <class TOwner, class TParam = std::any>
  [[nodiscard]] static std::shared_ptr<ActionStatePlayer<TOwner, TParam>> CreateActionStatePlayer(
      std::shared_ptr<TOwner> owner, const std::shared_ptr<ActionWorld>& world,
      std::shared_ptr<VariableContainer> parentVariables) {
    return ActionStatePlayer<TOwner, TParam>::Create(std::move(owner), world, std::move(parentVariables));
  }

  /// Parses the settings (shared by unique id unless `isForceParse`), creates the
  /// player and sets it up; the player is not playing. Fails with std::logic_error
  /// without a registered parser; parse failures propagate before any player exists.
  template <class TOwner, class TParam = std::any>
  [[nodiscard]] static plat::Task<std::shared_ptr<ActionStatePlayer<TOwner, TParam>>> CreateActionStatePlayerAsync(
      std::shared_ptr<ActionStateSettings> settings, std::string uniqId, std::string filePath,
      std::shared_ptr<TOwner> owner, std::shared_ptr<ActionWorld> world,
      std::shared_ptr<VariableContainer> parentVariables, bool isForceParse, plat::CancellationToken cancelToken) {
    const std::shared_ptr<IActionStateDataParser> parser = Parser();
    if (!parser) throw std::logic_error("no action-state data parser is registered");
    std::shared_ptr<ActionStatePlayerData> data = co_await parser->ParseAsync(
        std::any(std::move(settings)), std::move(uniqId), std::move(filePath), isForceParse, cancelToken);
    auto player = CreateActionStatePlayer<TOwner, TParam>(std::move(owner), world, std::move(parentVariables));
    co_await player->SetupAsync(std::move(data), cancelToken);
    co_return player;
  }

  /// The full name of T (namespaces joined by "."), or empty when none is known.
  template <class T>
  [[nodiscard]] static std::string GenUniq() {
    return FullTypeName(typeid(T).name());
  }
  /// The full name of T directly followed by `id` in decimal.
  template <class T>
  [[nodiscard]] static std::string GenUniq(std::int32_t id) {
    return GenUniq<T>() + std::to_string(id);
  }
  /// The full name of T directly followed by the member name of `value` (its number
  /// when no member has that value or the enumeration names none).
  template <class T, class E>
    requires std::is_enum_v<E>
  [[nodiscard]] static std::string GenUniq(E value) {
    if constexpr (NamedEnum<E>) {
      for (const auto& entry : EnumEntries(value)) {
        if (entry.Value == value) return GenUniq<T>() + std::string(entry.Name);
      }
    }
    return GenUniq<T>() + std::to_string(static_cast<std::int64_t>(value));
  }

 private:
  /// The demangled form of a type name with "::" written as ".".
  [[nodiscard]] static std::string FullTypeName(const char* mangled);

  std::shared_ptr<IActionStateDataParser> parser_;
};

}  // namespace kiv
