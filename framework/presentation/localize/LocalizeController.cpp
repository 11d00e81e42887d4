/*
 * Manages the loading of string tables and answers text and locale queries, both through the
 * current localisation system. Initialisation loads the common tables before it subscribes to the
 * bus; from then on, load and unload events bring a page's table reference to OnEventAsync, which
 * preloads or releases it. Dispose ends the subscription and gives back the common tables. The
 * queries are static, fetch the current system on each call and return values, not references into
 * it.
 */
#include "framework/presentation/localize/LocalizeController.h"

#include <any>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "platform/localization/LocalizationSystem.h"

namespace kiv {

namespace {

plat::LocalizationSystem& System() { return plat::LocalizationSystem::Current(); }

/// The table reference an event carries under PageLocalizeTable; empty when it carries none.
plat::TableReference PageTable(const EventParameter& eventParameter) {
  if (!eventParameter.Parameter) return {};
  const auto it = eventParameter.Parameter->find(KivFrameworkEventParameterId::PageLocalizeTable);
  if (it == eventParameter.Parameter->end()) return {};
  // The pointer form of any_cast gives null for a value of another type instead of throwing, so
  // such an event counts as carrying no table.
  if (const auto* reference = std::any_cast<plat::TableReference>(&it->second)) return *reference;
  return {};
}

}  // namespace

// eventHandle_ is left out and starts as InvalidHandle; a clone holding the original's handle
// would pass it to UnSubscribe in its own Dispose.
LocalizeController::LocalizeController(const LocalizeController& other)
    : plat::Cloneable<LocalizeController, ServiceMonoBehaviourBase>(other),
      commonTableName(other.commonTableName),
      commonLocalizeStringTables(other.commonLocalizeStringTables) {}

plat::Task<> LocalizeController::InitializeServiceAsync(plat::CancellationToken cancelToken) {
  if (!commonLocalizeStringTables.empty()) {
    plat::Task<bool> preload = System().PreloadTablesAsync(commonLocalizeStringTables, cancelToken);
    co_await preload;  // a table that fails to load is not reported: lookups fall back
  }
  // The handler captures `this`, so the handle must be kept for Dispose to end the subscription
  // before the object goes away.
  eventHandle_ = KivEvent::Subscribe(
      this,
      KivEvent::AsyncHandler([this](const EventParameter& ep, plat::CancellationToken token) {
        return OnEventAsync(ep, std::move(token));
      }),
      KivFrameworkEvent::EventAtt);
}

void LocalizeController::Dispose() {
  ServiceMonoBehaviourBase::Dispose();
  KivEvent::UnSubscribe(eventHandle_);
  eventHandle_.SetInvalid();
  // Teardown may come when no localisation system exists any more; the release is then skipped.
  if (plat::LocalizationSystem* system = plat::LocalizationSystem::CurrentOrNull()) {
    for (const auto& table : commonLocalizeStringTables) system->ReleaseTable(table);
  }
}

plat::Task<> LocalizeController::OnEventAsync(const EventParameter& eventParameter, plat::CancellationToken token) {
  const bool load = eventParameter.Id == KivFrameworkEvent::OnLoadPageLocalizeData;
  const bool unload = eventParameter.Id == KivFrameworkEvent::OnUnLoadPageLocalizeData;
  if (!load && !unload) co_return;
  // PageTable returns a copy, so moving it into the preload below leaves the event's own
  // parameters untouched.
  plat::TableReference table = PageTable(eventParameter);
  if (table.IsEmpty()) co_return;
  if (unload) {
    System().ReleaseTable(table);
    co_return;
  }
  plat::Task<bool> preload = System().PreloadTablesAsync({std::move(table)}, std::move(token));
  // Awaiting keeps this task open until the load ends, so a publisher that awaits it continues
  // only afterwards; the bool result is dropped.
  co_await preload;
}

std::string LocalizeController::GetLocalizedString(const std::string& tableName, std::string_view key) {
  return System().GetLocalizedString(plat::TableReference::ByName(tableName), key);
}

std::string LocalizeController::GetLocalizedString(const std::string& tableName, std::string_view key,
                                                   const plat::Locale& locale) {
  return System().GetLocalizedString(plat::TableReference::ByName(tableName), key, locale);
}

std::vector<std::string> LocalizeController::GetLocalizedStringArray(const std::string& tableName,
                                                                     std::string_view key) {
  return SplitLines(GetLocalizedString(tableName, key));
}

std::vector<std::string> LocalizeController::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Example: "a\r\n\nb" has breaks at 2 and 3, which give "a" and "", and the remainder gives "b".
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', start)) {
    std::size_t end = at;
    // The end > start test keeps the look back inside this segment; for a break at position 0, end
    // - 1 would wrap around.
    if (end > start && text[end - 1] == '\r') --end;
    lines.emplace_back(text.substr(start, end - start));
    start = at + 1;
  }
  // Runs even when no break was found, so empty text gives one empty string. A final '\r' without
  // '\n' stays in the text.
  lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<plat::Locale> LocalizeController::GetActiveLocaleList() { return System().GetAvailableLocales(); }

std::optional<plat::Locale> LocalizeController::GetLocaleFromActiveLocaleList(std::string_view code) {
  // Copies the locale, so the caller doesn't depend on how long the system's pointer stays valid.
  if (const plat::Locale* locale = System().GetLocale(code)) return *locale;
  return std::nullopt;
}

std::vector<std::string> LocalizeController::GetActiveLocaleNameList() {
  std::vector<std::string> names;
  for (const auto& locale : System().GetAvailableLocales()) names.push_back(locale.name);
  return names;
}

std::vector<std::string> LocalizeController::GetActiveLocaleCodeList() {
  std::vector<std::string> codes;
  for (const auto& locale : System().GetAvailableLocales()) codes.push_back(locale.code);
  return codes;
}

plat::Locale LocalizeController::GetSelectLocale() { return System().GetSelectedLocale(); }

std::string LocalizeController::GetSelectLocaleName() { return System().GetSelectedLocale().name; }

std::string LocalizeController::GetSelectLocaleCode() { return System().GetSelectedLocale().code; }

void LocalizeController::SetSelectLocale(const plat::Locale& locale) { System().SetSelectedLocale(locale); }

void from_json(const nlohmann::json& j, LocalizeController& controller) {
  // A value that isn't an object is ignored and null members count as absent, but a member of the
  // wrong type makes get throw.
  if (!j.is_object()) return;
  if (const auto it = j.find("commonTableName"); it != j.end() && !it->is_null()) {
    controller.commonTableName = it->get<std::string>();
  }
  if (const auto it = j.find("commonLocalizeStringTables"); it != j.end() && !it->is_null()) {
    controller.commonLocalizeStringTables = it->get<std::vector<plat::TableReference>>();
  }
}

}  // namespace kiv
