#pragma once
// AndroidSecureDataPreferences: secrets kept by the secret-manager plug-in, made on first
// use on the current activity's application context and kept. A call that fails on the
// native side (the bridge's exception) is tried once more with a newly made secret
// manager, which is then kept; a second failure is logged as a warning (with the
// exception's message, never a value) and answers false (null for Load). Without an
// activity or a context the calls answer false or null at once. Other exceptions reach
// the caller. Main thread.

#include <optional>
#include <string>

#include "framework/device/securestorage/ISecureDataRepository.h"

namespace kiv {

class AndroidSecureDataPreferences final : public ISecureDataRepository {
 public:
  bool Save(const std::string& key, const std::string& value) override;
  [[nodiscard]] std::optional<std::string> Load(const std::string& key) override;
  bool Delete(const std::string& key) override;

  /// The kept secret manager's object id, or null when none is held.
  [[nodiscard]] const std::optional<std::string>& secretManager() const noexcept { return secretManager_; }

 private:
  /// The held secret manager, or (forced, or none held) a new one; null without an
  /// activity or context.
  std::optional<std::string> GetSecretManager(bool forceRecreate);

  std::optional<std::string> secretManager_;
};

/// The stub of platforms without secure storage: stores nothing.
class iOSSecureDataPreferences final : public ISecureDataRepository {
 public:
  bool Save(const std::string&, const std::string&) override { return false; }
  [[nodiscard]] std::optional<std::string> Load(const std::string&) override { return std::nullopt; }
  bool Delete(const std::string&) override { return false; }
};

}  // namespace kiv
