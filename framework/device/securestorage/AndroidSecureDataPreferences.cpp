/*
 * Stores, reads and deletes secrets through a native secret manager, held here as an object id.
 * Each operation wraps its plug-in call in a lambda and hands it to one retry helper, which
 * obtains the id and passes it in. The three operations share that id, so a replacement made
 * during one serves the next.
 */
#include "framework/device/securestorage/AndroidSecureDataPreferences.h"

#include "platform/engine/Application.h"
#include "platform/native/AndroidActivity.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/SecretManagerPlugin.h"

namespace kiv {

using plat::native::NativeBridgeException;
using plat::native::SecretManagerPlugin;

namespace {

/// Runs `call` with the secret manager, once more with a new one after a native failure.
template <class R, class F>
R WithRetry(AndroidSecureDataPreferences& self, std::optional<std::string> (AndroidSecureDataPreferences::*get)(bool),
            const char* operation, R failed, F&& call) {
  // Creating the manager is inside the try too, so a bridge failure there also leads to the second
  // attempt. A plain false or null from `call` is returned as the answer, without a retry.
  try {
    const auto manager = (self.*get)(false);
    if (!manager) return failed;
    return call(*manager);
  } catch (const NativeBridgeException&) {
  }
  try {
    const auto manager = (self.*get)(true);
    if (!manager) return failed;
    return call(*manager);
  } catch (const NativeBridgeException& e) {
    plat::Debug::LogWarning(std::string("AndroidSecureDataPreferences.") + operation +
                            " failed after retry: " + e.what());
    return failed;
  }
}

}  // namespace

std::optional<std::string> AndroidSecureDataPreferences::GetSecretManager(bool forceRecreate) {
  if (!forceRecreate && secretManager_) return secretManager_;
  // Dropped before the lookups, so an early return or an exception from Create leaves no old id
  // behind for the next call to reuse.
  secretManager_.reset();
  const auto activity = plat::native::AndroidActivity::CurrentActivity();
  if (!activity) return std::nullopt;
  const auto context = plat::native::AndroidActivity::ApplicationContext(*activity);
  if (!context) return std::nullopt;
  secretManager_ = SecretManagerPlugin::Create(*context);
  return secretManager_;
}

bool AndroidSecureDataPreferences::Save(const std::string& key, const std::string& value) {
  // The pointer to the private member is formed inside the class, where access is allowed; the
  // free helper can then call through it.
  return WithRetry(*this, &AndroidSecureDataPreferences::GetSecretManager, "Save", false,
                   [&](const std::string& manager) { return SecretManagerPlugin::Save(manager, key, value); });
}

std::optional<std::string> AndroidSecureDataPreferences::Load(const std::string& key) {
  return WithRetry(*this, &AndroidSecureDataPreferences::GetSecretManager, "Load", std::optional<std::string>(),
                   [&](const std::string& manager) { return SecretManagerPlugin::Load(manager, key); });
}

bool AndroidSecureDataPreferences::Delete(const std::string& key) {
  return WithRetry(*this, &AndroidSecureDataPreferences::GetSecretManager, "Delete", false,
                   [&](const std::string& manager) { return SecretManagerPlugin::Delete(manager, key); });
}

}  // namespace kiv
