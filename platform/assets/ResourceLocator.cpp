/*
 * Reads a content catalogue and answers which entries a key stands for. Parse validates the JSON
 * entry by entry and rejects the whole catalogue at the first problem, with a message giving the
 * entry's index. The constructor then gathers the distinct keys from addresses, guids and labels.
 * Lookups scan the entries in catalogue order and return pointers into the locator's own list, so
 * the results must not outlive it.
 */
#include "platform/assets/ResourceLocator.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetAddress.h"

namespace plat {

namespace {

// Null is treated as absent. "Required" demands only that the key is there: an empty string
// passes, so callers that need text check for it themselves.
std::string Text(const nlohmann::json& entry, const char* key, bool required, const std::string& where) {
  const auto it = entry.find(key);
  if (it == entry.end() || it->is_null()) {
    if (required) throw std::invalid_argument(where + " has no \"" + key + "\"");
    return {};
  }
  if (!it->is_string()) throw std::invalid_argument(where + "'s \"" + key + "\" is not a string");
  return it->get<std::string>();
}

ContentEntry ReadEntry(const nlohmann::json& j, bool remote, const std::string& where) {
  if (!j.is_object()) throw std::invalid_argument(where + " is not a JSON object");
  ContentEntry entry;
  entry.address = Text(j, "address", true, where);
  // The check returns a description of what is wrong, and an empty one means the address is
  // usable.
  if (std::string problem = AssetAddressProblem(entry.address); !problem.empty()) {
    throw std::invalid_argument(where + " has an unusable address \"" + entry.address + "\": " + problem);
  }
  entry.guid = Text(j, "guid", false, where);
  // Labels may be left out, but an explicit null is not an array and throws, unlike a null guid.
  if (const auto labels = j.find("labels"); labels != j.end()) {
    if (!labels->is_array()) throw std::invalid_argument(where + "'s \"labels\" is not an array");
    for (const auto& label : *labels) {
      if (!label.is_string() || label.get<std::string>().empty()) {
        throw std::invalid_argument(where + " has a label that is not a non-empty string");
      }
      entry.labels.push_back(label.get<std::string>());
    }
  }
  // For a local catalogue these members are not looked at, so even a malformed "size" does not
  // fail it and the fields keep their defaults.
  if (remote) {
    entry.url = Text(j, "url", true, where);
    if (entry.url.empty()) throw std::invalid_argument(where + " has an empty \"url\"");
    const auto size = j.find("size");
    // A size of 0 is accepted, while -1, 12.5 or a missing size is refused.
    if (size == j.end() || !size->is_number_integer() || size->get<std::int64_t>() < 0) {
      throw std::invalid_argument(where + " needs a \"size\" in bytes (a whole number, 0 or more)");
    }
    entry.size = size->get<std::int64_t>();
    entry.hash = Text(j, "hash", false, where);
  }
  return entry;
}

}  // namespace

// Keys keep the order in which they are first met. Entries "ui/a" and "ui/b", both without a guid
// and labelled "ui", give "ui/a", "ui", "ui/b". Duplicate addresses are not checked here; Parse
// does that before constructing.
ResourceLocator::ResourceLocator(std::string locatorId, std::vector<ContentEntry> entries)
    : locatorId_(std::move(locatorId)), entries_(std::move(entries)) {
  std::set<std::string, std::less<>> seen;
  auto add = [&](const std::string& key) {
    // An entry without a guid has an empty one, which must not become a key.
    if (!key.empty() && seen.insert(key).second) keys_.push_back(key);
  };
  for (const auto& entry : entries_) {
    add(entry.address);
    add(entry.guid);
    for (const auto& label : entry.labels) add(label);
  }
}

std::shared_ptr<ResourceLocator> ResourceLocator::Parse(std::string_view json, std::string defaultId, bool remote) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(json.begin(), json.end());
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(std::string("the catalogue is not valid JSON: ") + e.what());
  }
  if (!doc.is_object()) throw std::invalid_argument("the catalogue is not a JSON object");
  std::string id = Text(doc, "locatorId", false, "the catalogue");
  // An id that is absent, null or empty falls back to the caller's default.
  if (id.empty()) id = std::move(defaultId);
  std::vector<ContentEntry> entries;
  std::set<std::string, std::less<>> addresses;
  std::set<std::string, std::less<>> guids;
  if (const auto list = doc.find("entries"); list != doc.end()) {
    if (!list->is_array()) throw std::invalid_argument("the catalogue's \"entries\" is not an array");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string where = "catalogue entry " + std::to_string(i);
      ContentEntry entry = ReadEntry((*list)[i], remote, where);
      // Addresses must be unique because FindByAddress stops at the first match, so a second entry
      // could not be reached by its address.
      if (!addresses.insert(entry.address).second) {
        throw std::invalid_argument(where + " repeats the address \"" + entry.address + "\"");
      }
      // Several entries may lack a guid, so only non-empty ones are compared.
      if (!entry.guid.empty() && !guids.insert(entry.guid).second) {
        throw std::invalid_argument(where + " repeats the asset id \"" + entry.guid + "\"");
      }
      entries.push_back(std::move(entry));
    }
  }
  return std::make_shared<ResourceLocator>(std::move(id), std::move(entries));
}

const ContentEntry* ResourceLocator::FindByAddress(std::string_view address) const noexcept {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.address == address; });
  return it == entries_.end() ? nullptr : &*it;
}

const ContentEntry* ResourceLocator::FindByGuid(std::string_view guid) const noexcept {
  // Without this, an empty guid would match the first entry that has none.
  if (guid.empty()) return nullptr;
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.guid == guid; });
  return it == entries_.end() ? nullptr : &*it;
}

// An address match wins over a guid, and a guid over labels, so a label spelt like an existing
// address selects just that one entry. Only a label can yield several entries, in catalogue order;
// an unknown key yields an empty list, not an error.
std::vector<const ContentEntry*> ResourceLocator::Select(std::string_view key) const {
  if (const auto* entry = FindByAddress(key)) return {entry};
  if (const auto* entry = FindByGuid(key)) return {entry};
  std::vector<const ContentEntry*> out;
  for (const auto& entry : entries_) {
    if (std::find(entry.labels.begin(), entry.labels.end(), key) != entry.labels.end()) out.push_back(&entry);
  }
  return out;
}

}  // namespace plat
