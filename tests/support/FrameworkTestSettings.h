#pragma once
// Settings the framework tests give the way the start sequence gives them: the
// application's AES key for the scope of a fixture, and an engine whose persistent data
// path is a temporary folder.

#include <string>
#include <utility>

#include "framework/core/crypto/EncryptionUtil.h"
#include "platform/engine/Engine.h"
#include "tests/support/TemporaryFolder.h"

namespace test_support {

/// Sets the application's AES key while it lives and gives the previous one back.
class ScopedEncryptKey {
 public:
  explicit ScopedEncryptKey(std::string key) : previous_(kiv::EncryptionUtil::EncryptKey()) {
    kiv::EncryptionUtil::SetEncryptKey(std::move(key));
  }
  ~ScopedEncryptKey() { kiv::EncryptionUtil::SetEncryptKey(previous_); }
  ScopedEncryptKey(const ScopedEncryptKey&) = delete;
  ScopedEncryptKey& operator=(const ScopedEncryptKey&) = delete;

 private:
  std::string previous_;
};

/// Engine settings whose persistent data path is `folder`.
inline plat::EngineSettings PersistentDataIn(const TemporaryFolder& folder) {
  plat::EngineSettings settings;
  settings.persistentDataPath = folder.path().string();
  return settings;
}

}  // namespace test_support
