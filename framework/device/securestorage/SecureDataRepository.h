#pragma once
// SecureDataRepository: the framework's store of secrets, over the platform's secure
// storage (on this platform the secret-manager plug-in: AndroidSecureDataPreferences,
// made when the class is first used and kept for the process). The wallet keeps its
// save data here. Main thread.

#include <optional>
#include <string>

namespace kiv {

class SecureDataRepository {
 public:
  /// True when the secret manager stored the value.
  static bool Save(const std::string& key, const std::string& value);
  /// The stored text, or null when there is none or it cannot be read.
  [[nodiscard]] static std::optional<std::string> Load(const std::string& key);
  /// True when the secret manager deleted the entry.
  static bool Delete(const std::string& key);
};

}  // namespace kiv
