/*
 * Looks up localised texts, loading string tables through the asset store and holding them until
 * they are released. A lookup goes from the table reference to a held or newly loaded table, then
 * through the locale and its fallbacks, and ends at the missing-entry text. Lookups and preloads
 * meet in Keep, where a finished load is stored or given back. A running preload refers to the
 * shared state only weakly, so it does not keep that state alive while it waits.
 */
#include "platform/localization/LocalizationSystem.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <stdexcept>

#include "platform/assets/SettingsRegistry.h"
#include "platform/engine/Engine.h"

namespace plat {

namespace {

LocalizationSystem* g_current = nullptr;

// `format` with each "{name}" of `values` replaced, in one pass (replaced text is not scanned again).
std::string Fill(std::string_view format, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  std::string out;
  // With the default address format, the name "Menu" gives "Localization/Menu.json". A brace that
  // starts no given token is copied like other characters.
  for (std::size_t i = 0; i < format.size();) {
    bool replaced = false;
    for (const auto& [token, value] : values) {
      if (format.substr(i, token.size()) == token) {
        out += value;
        i += token.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += format[i++];
  }
  return out;
}

}  // namespace

struct LocalizationSystem::State {
  struct Loaded {
    AssetHandle<StringTable> handle;
    std::string guid;  // the asset id it was loaded by, if any
  };

  AssetStore* store;
  LocalizationSettings settings;
  std::size_t selected = 0;
  std::map<std::string, Loaded, std::less<>> tables;  // by table name
  std::vector<std::pair<int, std::function<void(const Locale&)>>> listeners;
  int nextListener = 0;

  std::string AddressOf(const std::string& name) const { return Fill(settings.tableAddressFormat, {{"{name}", name}}); }

  // The name a loaded table is known by: its reference's name, or for a reference by
  // asset id the name in its file (else the id).
  std::map<std::string, Loaded, std::less<>>::iterator Find(const TableReference& table) {
    if (!table.TableName().empty()) return tables.find(table.TableName());
    return std::find_if(tables.begin(), tables.end(),
                        [&](const auto& entry) { return entry.second.guid == table.TableGuid(); });
  }

  AssetHandle<StringTable> Start(const TableReference& table, bool now) {
    const std::string key = table.TableName().empty() ? table.TableGuid()
                                                                : AddressOf(table.TableName());
    return now ? store->LoadAsset<StringTable>(key) : store->LoadAssetAsync<StringTable>(key);
  }

  // Keeps a loaded table, or releases a failed load; true when it was kept.
  bool Keep(const TableReference& table, const AssetHandle<StringTable>& handle) {
    // The caller hands over its claim: a valid handle is stored or released on each path below, so
    // it must not be released again after this call.
    if (!handle.IsValid()) return false;
    if (handle.Status() != AsyncOperationStatus::Succeeded) {
      handle.Release();
      return false;
    }
    if (Find(table) != tables.end()) {  // loaded meanwhile by a lookup
      handle.Release();
      return true;
    }
    std::string name = table.TableName();
    if (name.empty()) name = handle.Result()->name().empty() ? table.TableGuid() : handle.Result()->name();
    if (const auto it = tables.find(name); it != tables.end()) {  // the same table, loaded by name before
      // With the id noted, the next lookup by asset id finds this entry without another load.
      if (it->second.guid.empty()) it->second.guid = table.TableGuid();
      handle.Release();
      return true;
    }
    tables.emplace(std::move(name), Loaded{handle, table.TableGuid()});
    return true;
  }

  const StringTable* Table(const TableReference& table) {
    if (table.IsEmpty()) return nullptr;
    auto it = Find(table);
    if (it == tables.end()) {
      if (!Keep(table, Start(table, true))) return nullptr;
      // Searched again because Keep may have stored the table under the file's name or left an
      // entry that was there. If that entry carries a different asset id, this reference still
      // finds nothing.
      it = Find(table);
      if (it == tables.end()) return nullptr;
    }
    return it->second.handle.Result().get();
  }

  // The locale codes whose texts are tried for `code`, in order, each once.
  std::vector<std::string> Chain(const std::string& code) const {
    std::vector<std::string> order{code};
    // The list grows while it is walked, so fallbacks of fallbacks follow, nearer ones first. With
    // the default settings "ja" gives "ja", "en-US". Codes already listed are skipped, which also
    // ends a circle of locales that name each other.
    for (std::size_t i = 0; i < order.size(); ++i) {
      const auto it = settings.fallbacks.find(order[i]);
      if (it == settings.fallbacks.end()) continue;
      for (const auto& next : it->second) {
        if (std::find(order.begin(), order.end(), next) == order.end()) order.push_back(next);
      }
    }
    return order;
  }
};

namespace {

// Waits for the loads one after another, though all were started before this call. tables[i]
// belongs to loads[i]. The arguments are taken by value because the coroutine can outlive the
// caller's variables.
Task<bool> Preload(std::weak_ptr<LocalizationSystem::State> weak, std::vector<TableReference> tables,
                   std::vector<AssetHandle<StringTable>> loads, CancellationToken token) {
  bool all = true;
  for (std::size_t i = 0; i < loads.size(); ++i) {
    if (!loads[i].IsValid()) continue;
    std::exception_ptr canceled;
    try {
      auto done = loads[i].Operation()->WhenDone();
      co_await done;
      // Checked after the wait, so a cancellation requested meanwhile keeps this load out of the
      // tables.
      token.ThrowIfCancellationRequested();
    } catch (const OperationCanceledException&) {
      canceled = std::current_exception();
    }
    auto state = weak.lock();
    if (canceled || !state) {
      // Give back the loads that will not be kept.
      for (std::size_t j = i; j < loads.size(); ++j) {
        if (loads[j].IsValid()) loads[j].Release();
      }
      if (canceled) std::rethrow_exception(canceled);
      co_return false;
    }
    // Keep stands left of && so that it runs even after an earlier failure; otherwise the
    // remaining handles would be neither stored nor released.
    all = state->Keep(tables[i], loads[i]) && all;
  }
  co_return all;
}

}  // namespace

LocalizationSystem::LocalizationSystem(AssetStore& store, LocalizationSettings settings)
    : state_(std::make_shared<State>()), previous_(g_current) {
  if (settings.locales.empty()) throw std::invalid_argument("the localisation settings offer no locale");
  const auto it = std::find_if(settings.locales.begin(), settings.locales.end(),
                               [&](const Locale& l) { return l.code == settings.selectedLocale; });
  if (it == settings.locales.end()) {
    throw std::invalid_argument("the selected locale \"" + settings.selectedLocale + "\" is not offered");
  }
  state_->store = &store;
  state_->selected = static_cast<std::size_t>(it - settings.locales.begin());
  state_->settings = std::move(settings);
  // Set last, so a constructor that throws leaves the current system as it was.
  g_current = this;
}

LocalizationSystem::~LocalizationSystem() {
  for (auto& [name, loaded] : state_->tables) {
    if (loaded.handle.IsValid()) loaded.handle.Release();
  }
  state_->tables.clear();
  if (g_current == this) g_current = previous_;
}

LocalizationSystem& LocalizationSystem::Current() {
  if (!g_current) throw std::logic_error("no localisation system exists");
  return *g_current;
}

LocalizationSystem* LocalizationSystem::CurrentOrNull() noexcept { return g_current; }

const std::vector<Locale>& LocalizationSystem::GetAvailableLocales() const noexcept { return state_->settings.locales; }

const Locale* LocalizationSystem::GetLocale(std::string_view code) const noexcept {
  for (const auto& locale : state_->settings.locales) {
    if (locale.code == code) return &locale;
  }
  return nullptr;
}

// The index stays valid: the constructor and SetSelectedLocale take it from a match in this list,
// which does not change afterwards.
const Locale& LocalizationSystem::GetSelectedLocale() const noexcept {
  return state_->settings.locales[state_->selected];
}

void LocalizationSystem::SetSelectedLocale(const Locale& locale) {
  const auto& locales = state_->settings.locales;
  // Code and display name must both match, so a known code with another name is refused.
  const auto it = std::find(locales.begin(), locales.end(), locale);
  if (it == locales.end()) throw std::invalid_argument("the locale \"" + locale.code + "\" is not available");
  const auto index = static_cast<std::size_t>(it - locales.begin());
  if (index == state_->selected) return;
  state_->selected = index;
  // A copy, so listeners may add or remove listeners during the round: one added now is first
  // called at a later change, one removed is still called in this round.
  const auto listeners = state_->listeners;
  for (const auto& [id, listener] : listeners) {
    try {
      listener(*it);
    } catch (...) {
      Engine::ReportException(std::current_exception());
    }
  }
}

int LocalizationSystem::AddSelectedLocaleChangedListener(std::function<void(const Locale&)> listener) {
  state_->listeners.emplace_back(++state_->nextListener, std::move(listener));
  return state_->nextListener;
}

void LocalizationSystem::RemoveSelectedLocaleChangedListener(int id) {
  std::erase_if(state_->listeners, [id](const auto& entry) { return entry.first == id; });
}

Task<bool> LocalizationSystem::PreloadTablesAsync(std::vector<TableReference> tables, CancellationToken token) {
  std::vector<TableReference> wanted;
  std::vector<AssetHandle<StringTable>> loads;
  for (auto& table : tables) {
    // A table named twice in the list is started twice, since neither load is held yet; Keep gives
    // back the spare handle.
    if (table.IsEmpty() || state_->Find(table) != state_->tables.end()) continue;
    loads.push_back(state_->Start(table, false));
    wanted.push_back(std::move(table));
  }
  return Preload(state_, std::move(wanted), std::move(loads), std::move(token));
}

void LocalizationSystem::ReleaseTable(const TableReference& table) {
  const auto it = state_->Find(table);
  if (it == state_->tables.end()) return;
  if (it->second.handle.IsValid()) it->second.handle.Release();
  state_->tables.erase(it);
}

bool LocalizationSystem::IsTableLoaded(const TableReference& table) const {
  return state_->Find(table) != state_->tables.end();
}

std::string LocalizationSystem::GetLocalizedString(const TableReference& table, std::string_view key) {
  return GetLocalizedString(table, key, GetSelectedLocale());
}

std::string LocalizationSystem::GetLocalizedString(const TableReference& table, std::string_view key,
                                                   const Locale& locale) {
  if (const StringTable* strings = state_->Table(table)) {
    // Only the code of the locale matters here, so it need not be an available one.
    for (const auto& code : state_->Chain(locale.code)) {
      if (const std::string* text = strings->Find(key, code)) return *text;
    }
  }
  return Fill(state_->settings.missingEntryFormat, {{"{table}", table.ToString()}, {"{key}", key}});
}

}  // namespace plat
