#pragma once
// SecretManagerPlugin: the stand-in for the secret-manager plug-in, the phone's secure
// key storage, behind the native bridge:
//
//   ClassName <init>(context)          -> a secret manager's object id
//   manager   Save(key, value)         -> "true" / "false"
//   manager   Load(key)                -> the stored text, or null
//   manager   Delete(key)              -> "true" (the entry is gone)
//
// Headless the values are kept in a SecureStorage file (by default "SecureStorage.bin"
// in the application's persistent data folder, shared with every other user of that
// file in the process). A file that cannot be read or written fails the call with
// NativeBridgeException, as a failed Android call does. Values are never logged: the
// bridge's call log holds the arguments, so Save logs the value as "<secret>".

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native/NativeBridge.h"
#include "platform/native/SecureStorage.h"

namespace plat::native {

class SecretManagerPlugin {
 public:
  static constexpr std::string_view ClassName = "com.kiv.plugin.securestorage.SecretManager";
  /// What the call log shows in place of a saved value.
  static constexpr std::string_view MaskedValue = "<secret>";

  /// Constructs a secret manager on `context`; its object id.
  [[nodiscard]] static NativeValue Create(const std::string& context);
  [[nodiscard]] static bool Save(const std::string& manager, const std::string& key, const std::string& value);
  [[nodiscard]] static std::optional<std::string> Load(const std::string& manager, const std::string& key);
  [[nodiscard]] static bool Delete(const std::string& manager, const std::string& key);

  /// The file the stand-in keeps its values in; empty: the default above.
  static void SetStorageFile(std::filesystem::path file);
  /// The storage in use (opened on first use).
  [[nodiscard]] static std::shared_ptr<SecureStorage> Storage();
};

}  // namespace plat::native
