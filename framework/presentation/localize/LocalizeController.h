#pragma once
// LocalizeController: the framework's localisation service, a component of the root
// scene object. It names the common string table, preloads the common string tables at
// start, preloads and releases each page's own table when the page changer asks for it
// (the awaited events OnLoadPageLocalizeData / OnUnLoadPageLocalizeData on the event
// bus), and answers text and locale queries over the current plat::LocalizationSystem.
//
// The queries use no state of the service: they are static and work without one (the
// facade KivLocalize reaches them directly). Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/event/EventParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/service/ServiceBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/localization/Locale.h"
#include "platform/localization/StringTable.h"

namespace kiv {

class LocalizeController : public plat::Cloneable<LocalizeController, ServiceMonoBehaviourBase> {
 public:
  LocalizeController() = default;
  /// A copy for a cloned object: the scene fields only, not subscription nor state.
  LocalizeController(const LocalizeController& other);

  /// The collection name of the common string table (scene data); empty: none set.
  std::string commonTableName;
  /// The string tables preloaded at start (scene data).
  std::vector<plat::TableReference> commonLocalizeStringTables;

  /// The common table's name; empty when none is set.
  [[nodiscard]] const std::string& CommonTableName() const noexcept { return commonTableName; }

  /// Preloads the common string tables (awaited), then subscribes OnEventAsync to the
  /// framework's events (attribute KivFramework).
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancelToken) override;
  /// Marks the service disposed, ends the subscription and releases the common tables.
  void Dispose() override;

  /// Page tables: OnLoadPageLocalizeData preloads the table in the parameter
  /// PageLocalizeTable and completes once it has loaded; OnUnLoadPageLocalizeData
  /// releases it. An empty or absent reference, and every other event, change nothing.
  [[nodiscard]] plat::Task<> OnEventAsync(const EventParameter& eventParameter, plat::CancellationToken token);

  /// The handle of the event-bus subscription (invalid before start and after Dispose).
  [[nodiscard]] Handle EventHandle() const noexcept { return eventHandle_; }

  // --- queries (the current localisation system) ------------------------------------------
  /// The text of `key` in the table `tableName` for the selected locale, with the
  /// system's fallback (another locale's text, else its missing-entry text).
  [[nodiscard]] static std::string GetLocalizedString(const std::string& tableName, std::string_view key);
  /// The same for `locale`.
  [[nodiscard]] static std::string GetLocalizedString(const std::string& tableName, std::string_view key,
                                                      const plat::Locale& locale);
  /// The text for the selected locale split at "\r\n" and at "\n", empty segments kept.
  [[nodiscard]] static std::vector<std::string> GetLocalizedStringArray(const std::string& tableName,
                                                                        std::string_view key);
  /// `text` split at "\r\n" and at "\n", empty segments kept ("a\n" gives "a" and "").
  [[nodiscard]] static std::vector<std::string> SplitLines(std::string_view text);
  /// The available locales, in the system's order.
  [[nodiscard]] static std::vector<plat::Locale> GetActiveLocaleList();
  /// The first available locale whose code equals `code` exactly; none when none does.
  [[nodiscard]] static std::optional<plat::Locale> GetLocaleFromActiveLocaleList(std::string_view code);
  /// The display names of the available locales, in order.
  [[nodiscard]] static std::vector<std::string> GetActiveLocaleNameList();
  /// The codes of the available locales, in order.
  [[nodiscard]] static std::vector<std::string> GetActiveLocaleCodeList();
  [[nodiscard]] static plat::Locale GetSelectLocale();
  [[nodiscard]] static std::string GetSelectLocaleName();
  [[nodiscard]] static std::string GetSelectLocaleCode();
  /// Selects an available locale; throws std::invalid_argument for one that is not.
  static void SetSelectLocale(const plat::Locale& locale);

 private:
  Handle eventHandle_ = Handle::InvalidHandle;
};

/// Reads the scene fields "commonTableName" and "commonLocalizeStringTables" (table
/// references); members that are absent keep their values.
void from_json(const nlohmann::json& j, LocalizeController& controller);

}  // namespace kiv
