/*
 * Forwards each call to one shared Android-backed repository, so the secret manager it holds is
 * reused from call to call.
 */
#include "framework/device/securestorage/SecureDataRepository.h"

#include "framework/device/securestorage/AndroidSecureDataPreferences.h"

namespace kiv {

namespace {

ISecureDataRepository& Repository() {
  // Built on the first call rather than at program start, then kept until exit.
  static AndroidSecureDataPreferences repository;
  return repository;
}

}  // namespace

bool SecureDataRepository::Save(const std::string& key, const std::string& value) {
  return Repository().Save(key, value);
}

std::optional<std::string> SecureDataRepository::Load(const std::string& key) { return Repository().Load(key); }

bool SecureDataRepository::Delete(const std::string& key) { return Repository().Delete(key); }

}  // namespace kiv
