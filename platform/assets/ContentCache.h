#pragma once
// ContentCache: the downloaded copies of remote content, kept in a folder (by default
// under the application's persistent data path). A copy is stored under its address
// below "content/", with an index ("index.json") of the version stamp it was
// downloaded at; a copy whose stamp differs from its catalogue entry's is stale and
// counts as absent. Files are written to a temporary name and renamed into place, so
// an interrupted write never leaves a partial copy. Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/ResourceLocator.h"

namespace plat {

class ContentCache {
 public:
  explicit ContentCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  [[nodiscard]] const std::filesystem::path& folder() const noexcept { return folder_; }
  /// True when a current copy of the entry's content is stored.
  [[nodiscard]] bool Contains(const ContentEntry& entry) const;
  /// Where the copy of `address` is stored; throws InvalidKeyException for an
  /// address that is not well formed.
  [[nodiscard]] std::filesystem::path PathOf(std::string_view address) const;
  /// Stores `bytes` as the current copy of the entry. Throws std::runtime_error when
  /// the file cannot be written.
  void Store(const ContentEntry& entry, const std::vector<std::uint8_t>& bytes);
  /// Deletes the copy of `address`; false when there was none.
  bool Remove(std::string_view address);
  /// Deletes every copy and the index; false when the folder could not be deleted.
  bool Clear();

 private:
  void LoadIndex() const;
  void SaveIndex() const;

  std::filesystem::path folder_;
  mutable bool indexLoaded_ = false;
  mutable std::map<std::string, std::string, std::less<>> index_;  // address -> version stamp
};

}  // namespace plat
