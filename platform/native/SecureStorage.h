#pragma once
// SecureStorage: the stand-in for the phone's secure key storage. Texts are kept by name
// in one file that only its owner may read or write (mode 0600, tightened when found
// looser), each value encrypted at rest with AES-256-GCM under a key kept apart from the
// records, a fresh nonce per write and the entry's name as associated data; so the file
// alone (a copied data folder) gives nothing away, and a value cannot be moved to another
// name. Every change is written whole to a temporary file beside it (itself created 0600),
// flushed and renamed over the file, so a crash leaves the old entries or the new ones,
// never a mix. Values are not logged by anything here.
//
// The key is 32 random bytes in a key file of its own (mode 0600), made on first use; the
// client keeps it beside its settings file, outside the data folder. Without a key file
// (SetDefaultKeyFile never called) the key is one made for this process and kept only in
// memory, so the records do not outlive the process.
//
// File layout: "KSS2", then per entry a 32-bit little-endian name length, the name, a
// 32-bit little-endian length and the sealed value (12-byte nonce, cipher text, 16-byte
// tag), in name order. A file of the first layout ("KSS1", values in the clear) is read
// and written again encrypted at once.
//
// An entry that does not open (another key, a changed byte) is unreadable: Get throws,
// and the entry stays as it is until it is replaced or removed; nothing is overwritten or
// deleted by a read.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat::native {

/// A storage file that exists but cannot be read as one (empty, truncated, foreign), an
/// entry that does not open under the key, or a key file that is not a key.
class SecureStorageException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SecureStorage {
 public:
  /// Bytes of the key in a key file.
  static constexpr std::size_t KeySize = 32;
  /// What a storage file that cannot be read is renamed to by SetAsideIfUnreadable: the
  /// file's name with this appended.
  static constexpr const char* UnreadableSuffix = ".unreadable";

  /// Storage in `file` under the key in `keyFile` (both made on the first write, with their
  /// folders). Nothing is read yet.
  SecureStorage(std::filesystem::path file, std::filesystem::path keyFile);
  /// Storage in `file` under the default key file (or the process's key without one).
  explicit SecureStorage(std::filesystem::path file);
  ~SecureStorage();
  SecureStorage(const SecureStorage&) = delete;
  SecureStorage& operator=(const SecureStorage&) = delete;

  /// The one storage of `file` in this process while anyone holds it: every user of one
  /// file shares its entries, so no user's write drops another's (two instances of one
  /// file would each write back only what they had read). Under the default key. Any thread.
  [[nodiscard]] static std::shared_ptr<SecureStorage> Shared(const std::filesystem::path& file);

  /// The key file of storages made without one from now on; empty: the process's key.
  static void SetDefaultKeyFile(std::filesystem::path keyFile);
  [[nodiscard]] static std::filesystem::path DefaultKeyFile();

  /// The text stored under `key`, or none. Throws SecureStorageException for a damaged
  /// file, an entry that does not open or a key file that is not one, and
  /// std::system_error when a file cannot be read.
  [[nodiscard]] std::optional<std::string> Get(const std::string& key);
  /// Stores `value` under `key` (replacing it, sealed afresh) and writes the file; the
  /// other entries are written back exactly as they were read.
  void Set(const std::string& key, const std::string& value);
  /// Removes `key`; true when it was there (the file is written only then).
  bool Remove(const std::string& key);
  /// The stored keys, in order.
  [[nodiscard]] std::vector<std::string> Keys();

  /// When the file exists but cannot be read as a storage file (empty, truncated,
  /// foreign), renames it to "<file>.unreadable" (replacing an earlier one), logs a
  /// warning naming both, and starts empty; what it held is gone. The path it was moved
  /// to, or none when the file was readable or absent. Unreadable entries of a readable
  /// file are not touched.
  std::optional<std::filesystem::path> SetAsideIfUnreadable();

  [[nodiscard]] const std::filesystem::path& file() const noexcept { return file_; }
  /// The key file; empty for the process's key.
  [[nodiscard]] const std::filesystem::path& keyFile() const noexcept { return keyFile_; }

 private:
  struct Key;
  std::map<std::string, std::string>& Entries();
  const Key& LoadKey(bool create);
  std::string Seal(const std::string& name, const std::string& value);
  void Write(const std::map<std::string, std::string>& entries);

  std::filesystem::path file_;
  std::filesystem::path keyFile_;
  std::mutex mutex_;
  // Sealed values by name, as the file holds them.
  std::optional<std::map<std::string, std::string>> entries_;
  std::unique_ptr<Key> key_;
};

}  // namespace plat::native
