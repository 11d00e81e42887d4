#pragma once
// KivLocalize: the static facade through which every screen reads its texts and reads
// or changes the selected locale. An instance made with the LocalizeController binds
// the facade to it (held weakly by the facade's slot) until its Dispose or until another
// instance binds its own. Only CommonStr and
// CommonStrArray need the controller (for the common table's name); the other
// operations go straight to the current localisation system. Main thread only.
//
//   KivLocalize::Str("HomeString", "Title");
//   KivLocalize::CommonStr("OK");            // the controller's common table

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/presentation/localize/LocalizeController.h"
#include "platform/di/Container.h"
#include "platform/localization/Locale.h"

namespace kiv {

class KivLocalize : public plat::IDisposable {
 public:
  /// What CommonStr gives (and CommonStrArray holds) when no common table is set.
  static constexpr std::string_view NoCommonTableText = "CommonTableName is null";

  /// Binds the facade to `controller`.
  explicit KivLocalize(const std::shared_ptr<LocalizeController>& controller);
  /// Unbinds the facade when this instance is still the bound one.
  ~KivLocalize() override;
  KivLocalize(const KivLocalize&) = delete;
  KivLocalize& operator=(const KivLocalize&) = delete;
  /// Unbinds the facade when this instance is the bound one.
  void Dispose() override;

  /// The bound controller; null when none is bound or it was destroyed or disposed.
  [[nodiscard]] static std::shared_ptr<LocalizeController> Controller() noexcept;

  /// The text of `key` in `tableName` for the selected locale.
  [[nodiscard]] static std::string Str(const std::string& tableName, std::string_view key);
  /// The text of `key` in `tableName` for `locale`.
  [[nodiscard]] static std::string Str(const std::string& tableName, std::string_view key,
                                       const plat::Locale& locale);
  /// The text's lines (see LocalizeController::GetLocalizedStringArray).
  [[nodiscard]] static std::vector<std::string> StrArray(const std::string& tableName, std::string_view key);
  /// Str in the controller's common table; "CommonTableName is null" when no
  /// controller is bound or it names no common table.
  [[nodiscard]] static std::string CommonStr(std::string_view key);
  /// StrArray in the common table; a one-element array with "CommonTableName is null"
  /// when there is none.
  [[nodiscard]] static std::vector<std::string> CommonStrArray(std::string_view key);

  [[nodiscard]] static plat::Locale GetSelectLocale();
  /// Selects an available locale; throws std::invalid_argument for one that is not.
  static void SetSelectLocale(const plat::Locale& locale);
  [[nodiscard]] static std::string GetSelectLocaleCode();
  /// The available locales, in order.
  [[nodiscard]] static std::vector<plat::Locale> GetActiveLocaleList();
  /// The first available locale whose code equals `code` exactly (case counts).
  [[nodiscard]] static std::optional<plat::Locale> GetLocaleFromActiveLocaleList(std::string_view code);
  /// The codes of the available locales, in order.
  [[nodiscard]] static std::vector<std::string> GetActiveLocaleCodeList();
};

}  // namespace kiv
