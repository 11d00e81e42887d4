/*
 * Serves a secret manager's save, load and delete calls from a SecureStorage file. Each call goes
 * through NativeBridge to a manager object, and its work runs inside Guarded, which fetches the
 * current storage and translates failures. The manager id takes no part in choosing the storage,
 * so managers share the same entries. A mutex guards the choice of file and the held storage
 * pointer, not the reads and writes themselves.
 */
#include "platform/native/SecretManagerPlugin.h"

#include <mutex>
#include <system_error>
#include <utility>

#include "platform/engine/Application.h"

namespace plat::native {

namespace {

struct SecretManagerPluginState {
  std::mutex mutex;
  // Empty means the default file, which Storage works out anew on each call.
  std::filesystem::path file;
  std::shared_ptr<SecureStorage> storage;
};

SecretManagerPluginState& SecretManagerPluginShared() {
  static SecretManagerPluginState state;
  return state;
}

/// Runs a storage operation, turning its failures into the bridge's exception.
template <class F>
auto Guarded(F&& work) {
  try {
    // The temporary shared pointer lives until the work has returned, so SetStorageFile on another
    // thread cannot destroy the storage in the middle of an operation.
    return work(*SecretManagerPlugin::Storage());
  } catch (const SecureStorageException& e) {
    throw NativeBridgeException(std::string("java.security.GeneralSecurityException: ") + e.what());
  } catch (const std::system_error& e) {
    throw NativeBridgeException(std::string("java.io.IOException: ") + e.what());
  }
}

}  // namespace

NativeValue SecretManagerPlugin::Create(const std::string& context) {
  return NativeBridge::NewObject(std::string(ClassName), {context}, [](const NativeCall&) -> NativeValue {
    return NativeBridge::NextObjectId(std::string(ClassName));
  });
}

bool SecretManagerPlugin::Save(const std::string& manager, const std::string& key, const std::string& value) {
  // The log keeps the key only; the value goes to the storage directly.
  const auto answer = NativeBridge::CallObject(manager, "Save", {key, std::string(MaskedValue)},
                                               [&value](const NativeCall& call) -> NativeValue {
                                                 // The value comes from the capture, because the
                                                 // call's second argument is only the mask. Guarded
                                                 // needs a result to return, hence the unused 0.
                                                 Guarded([&](SecureStorage& s) {
                                                   s.Set(call.arguments.at(0), value);
                                                   return 0;
                                                 });
                                                 return "true";
                                               });
  return answer == "true";
}

std::optional<std::string> SecretManagerPlugin::Load(const std::string& manager, const std::string& key) {
  return NativeBridge::CallObject(manager, "Load", {key}, [](const NativeCall& call) -> NativeValue {
    // A missing key gives null, while an entry that cannot be read throws, so the two can be told
    // apart.
    return Guarded([&](SecureStorage& s) { return s.Get(call.arguments.at(0)); });
  });
}

bool SecretManagerPlugin::Delete(const std::string& manager, const std::string& key) {
  const auto answer = NativeBridge::CallObject(manager, "Delete", {key}, [](const NativeCall& call) -> NativeValue {
    // Remove's own result is dropped: deleting a key that was not there also answers "true".
    Guarded([&](SecureStorage& s) { return s.Remove(call.arguments.at(0)); });
    return "true";
  });
  return answer == "true";
}

void SecretManagerPlugin::SetStorageFile(std::filesystem::path file) {
  std::lock_guard lock(SecretManagerPluginShared().mutex);
  SecretManagerPluginShared().file = std::move(file);
  // Dropping the pointer makes the next Storage call look the file up again, which is also when a
  // changed default key file is taken into account.
  SecretManagerPluginShared().storage.reset();
}

std::shared_ptr<SecureStorage> SecretManagerPlugin::Storage() {
  std::lock_guard lock(SecretManagerPluginShared().mutex);
  auto file = SecretManagerPluginShared().file;
  if (file.empty()) file = std::filesystem::path(Application::persistentDataPath()) / "SecureStorage.bin";
  // The held storage is reused only while its path matches, so a changed persistent data path
  // leads to another storage. Going through SecureStorage::Shared keeps other users of the file on
  // the same instance.
  if (!SecretManagerPluginShared().storage || SecretManagerPluginShared().storage->file() != file) SecretManagerPluginShared().storage = SecureStorage::Shared(file);
  return SecretManagerPluginShared().storage;
}

}  // namespace plat::native
