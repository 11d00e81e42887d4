#pragma once
// LocalizationSystem: the string tables, the available locales and the selected one.
//
// Tables are assets of the AssetStore, one JSON file per table holding every locale's
// texts (see StringTable). A table named by name lives at the address the settings'
// tableAddressFormat gives ("{name}" replaced by the name); a table named by asset id
// is loaded by that id and known afterwards by the name in its file. Tables are loaded
// when preloaded, or at the first lookup that needs them; a table that cannot be
// loaded counts as missing and is tried again at the next lookup.
//
// Lookup of a key for a locale: the locale's own text; else the texts of its fallback
// locales, in order (and theirs in turn); else the missing-entry text. A missing table
// gives the missing-entry text too.
//
// One system is current at a time (Current()). It must not outlive its AssetStore.
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/AssetStore.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/localization/Locale.h"
#include "platform/localization/StringTable.h"

namespace plat {

struct LocalizationSettings {
  /// The available locales, in the order they are offered.
  std::vector<Locale> locales = StandardLocales();
  /// The code of the locale selected at start; must be one of `locales`.
  std::string selectedLocale = "en-US";
  /// The address of a table by name; "{name}" stands for the table's name.
  std::string tableAddressFormat = "Localization/{name}.json";
  /// Per locale code, the locales whose texts stand in for a missing one, in order.
  std::map<std::string, std::vector<std::string>> fallbacks = {
      {"ja", {"en-US"}}, {"zh-CN", {"en-US"}}, {"zh-Hant", {"en-US"}}};
  /// The text of a missing entry; "{table}" and "{key}" stand for the table and the key.
  std::string missingEntryFormat = "No text for \"{key}\" in {table}";
};

class LocalizationSystem {
 public:
  /// Throws std::invalid_argument when the settings offer no locale or select one
  /// they do not offer.
  explicit LocalizationSystem(AssetStore& store, LocalizationSettings settings = {});
  /// Releases every table it holds.
  ~LocalizationSystem();
  LocalizationSystem(const LocalizationSystem&) = delete;
  LocalizationSystem& operator=(const LocalizationSystem&) = delete;

  /// The current system; throws std::logic_error when none exists.
  [[nodiscard]] static LocalizationSystem& Current();
  [[nodiscard]] static LocalizationSystem* CurrentOrNull() noexcept;

  // --- locales --------------------------------------------------------------------------
  /// The available locales, in order.
  [[nodiscard]] const std::vector<Locale>& GetAvailableLocales() const noexcept;
  /// The available locale whose code equals `code` exactly, or null.
  [[nodiscard]] const Locale* GetLocale(std::string_view code) const noexcept;
  [[nodiscard]] const Locale& GetSelectedLocale() const noexcept;
  /// Selects an available locale and, when that changes the selection, tells the
  /// listeners. Throws std::invalid_argument for a locale that is not available.
  void SetSelectedLocale(const Locale& locale);
  /// Called with the new locale after each change of the selection. Returns an id for removal.
  int AddSelectedLocaleChangedListener(std::function<void(const Locale&)> listener);
  void RemoveSelectedLocaleChangedListener(int id);

  // --- string tables ------------------------------------------------------------------------
  /// Loads the tables that are not loaded yet. Completes when every load has ended;
  /// the result is true when all of them loaded (failures are not thrown).
  [[nodiscard]] Task<bool> PreloadTablesAsync(std::vector<TableReference> tables, CancellationToken token = {});
  /// Releases a loaded table (a later lookup loads it again); nothing for others.
  void ReleaseTable(const TableReference& table);
  [[nodiscard]] bool IsTableLoaded(const TableReference& table) const;

  /// The text of `key` in `table` for the selected locale, with the fallbacks above.
  [[nodiscard]] std::string GetLocalizedString(const TableReference& table, std::string_view key);
  /// The same for the given locale.
  [[nodiscard]] std::string GetLocalizedString(const TableReference& table, std::string_view key,
                                               const Locale& locale);

  struct State;

 private:
  std::shared_ptr<State> state_;
  LocalizationSystem* previous_ = nullptr;
};

}  // namespace plat
