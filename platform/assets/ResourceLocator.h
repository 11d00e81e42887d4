#pragma once
// ResourceLocator: one catalogue of content, mapping keys (addresses, asset ids and
// labels) to the entries that hold the content.
//
// Catalogue JSON (the local one is "catalog.json" at the asset root; remote ones are
// fetched by URL, whatever their file extension):
//   {"locatorId": "Remote 1.2",
//    "entries": [{"address": "Assets/Project/Runtime/Asset/Remote/MasterData/GameMasterData.json",
//                 "guid": "6f1c0b3e...", "labels": ["preload"],
//                 "url": "https://cdn.example/asset/Android/1.2/master", "size": 1024, "hash": "v7"}]}
// Every entry needs a well-formed address, unique in the catalogue; asset ids are
// optional and unique. Entries of remote catalogues also need the URL they are
// downloaded from and their size in bytes; "hash" is a version stamp (a change makes
// a cached copy stale). Local catalogues list only addresses, asset ids and labels.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

/// One asset that a catalogue lists.
struct ContentEntry {
  std::string address;              // the address it is loaded by (and stored under once downloaded)
  std::string guid;                 // its asset id; empty when it has none
  std::vector<std::string> labels;  // groups it belongs to, such as "preload"
  std::string url;                  // remote entries: where it is downloaded from; empty for local ones
  std::int64_t size = 0;            // remote entries: its size in bytes
  std::string hash;                 // remote entries: version stamp of its content

  [[nodiscard]] bool IsRemote() const noexcept { return !url.empty(); }
};

class ResourceLocator {
 public:
  ResourceLocator(std::string locatorId, std::vector<ContentEntry> entries);

  /// Reads a catalogue. `defaultId` names it when the JSON gives no "locatorId";
  /// `remote` demands the remote members. Throws std::invalid_argument naming the
  /// first problem.
  [[nodiscard]] static std::shared_ptr<ResourceLocator> Parse(std::string_view json, std::string defaultId,
                                                              bool remote);

  [[nodiscard]] const std::string& LocatorId() const noexcept { return locatorId_; }
  /// Every key of the catalogue, each once, in the order of first appearance: each
  /// entry's address, then its asset id, then its labels not seen before.
  [[nodiscard]] const std::vector<std::string>& Keys() const noexcept { return keys_; }
  [[nodiscard]] const std::vector<ContentEntry>& Entries() const noexcept { return entries_; }

  /// The entry with this address, or null.
  [[nodiscard]] const ContentEntry* FindByAddress(std::string_view address) const noexcept;
  /// The entry with this asset id, or null.
  [[nodiscard]] const ContentEntry* FindByGuid(std::string_view guid) const noexcept;
  /// The entries a key names: the one with that address or asset id, or every entry
  /// with that label; empty when the catalogue does not know the key.
  [[nodiscard]] std::vector<const ContentEntry*> Select(std::string_view key) const;

 private:
  std::string locatorId_;
  std::vector<ContentEntry> entries_;
  std::vector<std::string> keys_;
};

}  // namespace plat
