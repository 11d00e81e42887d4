#pragma once
// ISecureDataRepository: the platform's secure key-value storage as the wallet uses it.
// Load answers null both when nothing is stored and when the store cannot be read; Read
// tells the two apart, so that an entry that could not be read is neither taken for "no
// wallet" nor overwritten. The device layer's repository implements it; until then
// SecureStorageDataRepository serves on the headless secure-storage stand-in.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace plat::native {
class SecureStorage;
}

namespace nerolu {

/// What a read of one entry found.
enum class SecureReadState { Missing, Found, Unreadable };

struct SecureReadResult {
  SecureReadState state = SecureReadState::Missing;
  std::string value;  // the stored text when Found
};

class ISecureDataRepository {
 public:
  virtual ~ISecureDataRepository() = default;
  /// Stores `value` under `key`; false when the store cannot be reached or refuses.
  virtual bool Save(const std::string& key, const std::string& value) = 0;
  /// The text under `key`, or null when there is none or it cannot be read.
  [[nodiscard]] virtual std::optional<std::string> Load(const std::string& key) {
    auto read = Read(key);
    if (read.state != SecureReadState::Found) return std::nullopt;
    return std::move(read.value);
  }
  /// The text under `key` with whether it was missing or unreadable.
  [[nodiscard]] virtual SecureReadResult Read(const std::string& key) = 0;
  /// Removes the entry; true on success (also when there was none).
  virtual bool Delete(const std::string& key) = 0;
};

/// The repository over the headless secure-storage file.
class SecureStorageDataRepository final : public ISecureDataRepository {
 public:
  explicit SecureStorageDataRepository(std::shared_ptr<plat::native::SecureStorage> storage);
  bool Save(const std::string& key, const std::string& value) override;
  [[nodiscard]] SecureReadResult Read(const std::string& key) override;
  bool Delete(const std::string& key) override;

 private:
  std::shared_ptr<plat::native::SecureStorage> storage_;
};

}  // namespace nerolu
