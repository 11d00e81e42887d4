#pragma once
// SecureStorage: the stand-in for the phone's secure key storage. Texts are kept by key
// in one file that only its owner may read or write (mode 0600, tightened when found
// looser). Every change is written whole to a temporary file beside it (itself created
// 0600), flushed and renamed over the file, so a crash leaves the old entries or the new
// ones, never a mix. Values are not logged by anything here.
//
// File layout: "KSS1", then per entry a 32-bit little-endian key length, the key, a
// 32-bit little-endian value length and the value, in key order.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat::native {

/// A storage file that exists but cannot be read as one (truncated, foreign).
class SecureStorageException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SecureStorage {
 public:
  /// Storage in `file` (its folder is made on the first write). Nothing is read yet.
  explicit SecureStorage(std::filesystem::path file);
  /// The one storage of `file` in this process while anyone holds it: every user of one
  /// file shares its entries, so no user's write drops another's (two instances of one
  /// file would each write back only what they had read). Any thread.
  [[nodiscard]] static std::shared_ptr<SecureStorage> Shared(const std::filesystem::path& file);

  /// The text stored under `key`, or none. Throws SecureStorageException for a damaged
  /// file and std::system_error when it cannot be read.
  [[nodiscard]] std::optional<std::string> Get(const std::string& key);
  /// Stores `value` under `key` (replacing it) and writes the file.
  void Set(const std::string& key, const std::string& value);
  /// Removes `key`; true when it was there (the file is written only then).
  bool Remove(const std::string& key);
  /// The stored keys, in order.
  [[nodiscard]] std::vector<std::string> Keys();

  [[nodiscard]] const std::filesystem::path& file() const noexcept { return file_; }

 private:
  std::map<std::string, std::string>& Entries();
  void Write(const std::map<std::string, std::string>& entries);

  std::filesystem::path file_;
  std::mutex mutex_;
  std::optional<std::map<std::string, std::string>> entries_;
};

}  // namespace plat::native
