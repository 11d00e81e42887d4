/*
 * Forwards static text and locale calls to LocalizeController's static queries, with one piece of
 * shared state: the slot that holds the bound controller. Constructing an instance fills the slot,
 * and Dispose or destruction gives it up. Plain lookups don't touch the slot, so they work with
 * nothing bound; the common-table calls first ask the bound controller for its table name.
 */
#include "framework/presentation/localize/KivLocalize.h"

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {

namespace {

FacadeSlot<LocalizeController> g_controller{"KivLocalize"};

/// The common table's name; empty when no controller is bound or it names none.
std::string CommonTable() {
  // The local shared_ptr keeps the controller alive while its table name is copied into the
  // returned string.
  const auto controller = KivLocalize::Controller();
  return controller ? controller->CommonTableName() : std::string();
}

}  // namespace

KivLocalize::KivLocalize(const std::shared_ptr<LocalizeController>& controller) { g_controller.Bind(controller, this); }

KivLocalize::~KivLocalize() { Dispose(); }

void KivLocalize::Dispose() {
  // Passing `this` leaves a newer instance's binding alone when an older one is disposed or
  // destroyed late.
  g_controller.Unbind(this);
}

std::shared_ptr<LocalizeController> KivLocalize::Controller() noexcept { return g_controller.Get(); }

std::string KivLocalize::Str(const std::string& tableName, std::string_view key) {
  return LocalizeController::GetLocalizedString(tableName, key);
}

std::string KivLocalize::Str(const std::string& tableName, std::string_view key, const plat::Locale& locale) {
  return LocalizeController::GetLocalizedString(tableName, key, locale);
}

std::vector<std::string> KivLocalize::StrArray(const std::string& tableName, std::string_view key) {
  return LocalizeController::GetLocalizedStringArray(tableName, key);
}

std::string KivLocalize::CommonStr(std::string_view key) {
  const std::string table = CommonTable();
  // An empty name covers both a missing controller and one without a table, so no lookup runs with
  // an empty table name.
  if (table.empty()) return std::string(NoCommonTableText);
  return Str(table, key);
}

std::vector<std::string> KivLocalize::CommonStrArray(std::string_view key) {
  const std::string table = CommonTable();
  if (table.empty()) return {std::string(NoCommonTableText)};
  return StrArray(table, key);
}

plat::Locale KivLocalize::GetSelectLocale() { return LocalizeController::GetSelectLocale(); }

void KivLocalize::SetSelectLocale(const plat::Locale& locale) { LocalizeController::SetSelectLocale(locale); }

std::string KivLocalize::GetSelectLocaleCode() { return LocalizeController::GetSelectLocaleCode(); }

std::vector<plat::Locale> KivLocalize::GetActiveLocaleList() { return LocalizeController::GetActiveLocaleList(); }

std::optional<plat::Locale> KivLocalize::GetLocaleFromActiveLocaleList(std::string_view code) {
  return LocalizeController::GetLocaleFromActiveLocaleList(code);
}

std::vector<std::string> KivLocalize::GetActiveLocaleCodeList() {
  return LocalizeController::GetActiveLocaleCodeList();
}

}  // namespace kiv
