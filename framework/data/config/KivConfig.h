#pragma once
// KivConfig: the static facade of the config provider. Values are read by the Kiv::H hash
// of the key name with a default the caller supplies; without a provider (before start-up,
// after the framework scope or a reboot's reset, or once the provider is disposed) every
// read returns its default. The facade's slot holds the provider weakly.
//
// The config asset and the config file share one byte format: a signed 32-bit
// little-endian count N, then N bytes of AES-256-CBC (PKCS7) cipher text, under the
// framework key and the initialisation vector ConfigPassword, of the UTF-8 JSON document
// (see ConfigData). Bytes after the cipher text are ignored.
//
//   KivConfig config{provider};
//   const auto fps = KivConfig::Int(Kiv::H("App.Fps"), 30);

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/data/config/ConfigProvider.h"
#include "platform/assets/TextAsset.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace kiv {

class KivConfig : public plat::IDisposable {
 public:
  /// Makes `provider` the facade's provider until Dispose (or until another instance binds
  /// its own); the instance keeps it alive.
  explicit KivConfig(std::shared_ptr<ConfigProvider> provider);
  ~KivConfig() override;
  KivConfig(const KivConfig&) = delete;
  KivConfig& operator=(const KivConfig&) = delete;
  /// Unbinds the facade's provider if this instance bound it.
  void Dispose() noexcept override;

  /// The 16-character initialisation vector of the config cipher, a setting of the build
  /// given at start-up (empty until then, and then nothing decrypts).
  [[nodiscard]] static const std::string& ConfigPassword() noexcept;
  static void SetConfigPassword(std::string iv);

  [[nodiscard]] static std::string String(std::int64_t key, std::string def = {});
  [[nodiscard]] static std::int32_t Int(std::int64_t key, std::int32_t def);
  [[nodiscard]] static float Float(std::int64_t key, float def);
  [[nodiscard]] static bool Bool(std::int64_t key, bool def);

  /// Loads the text asset at `address` through the addressable controller, releases it and
  /// returns its decrypted JSON text.
  [[nodiscard]] static plat::Task<std::string> LoadConfigFromAddressableAsync(std::string address,
                                                                              plat::CancellationToken token = {});
  /// The decrypted JSON text of config bytes. A length that is negative or larger than the
  /// bytes that follow throws plat::FormatException; a cipher text that does not decrypt
  /// throws plat::CryptographicException.
  [[nodiscard]] static std::string ParseConfigFromTextAsset(const plat::TextAsset& textAsset);
  [[nodiscard]] static std::string ParseConfigFromBytes(std::span<const std::uint8_t> bytes);
  /// Makes a new provider without address the facade's provider and fills it from
  /// `textAsset` (tools and tests); the facade's slot keeps it until the next bind or reset.
  static void LoadConfigSystem(const plat::TextAsset& textAsset);
  /// The JSON text of the config file at `path`; a missing file throws
  /// std::filesystem::filesystem_error, bad contents as ParseConfigFromTextAsset.
  [[nodiscard]] static std::string LoadConfig(const std::filesystem::path& path);
  /// Encrypts `text` and writes it as a config file at `path` (folders created; the file
  /// is replaced whole, through a temporary file beside it).
  static void SaveConfig(std::string_view text, const std::filesystem::path& path);

  /// The facade's provider while it is bound and not disposed, or null.
  [[nodiscard]] static std::shared_ptr<ConfigProvider> Provider() noexcept;

 private:
  std::shared_ptr<ConfigProvider> bound_;
};

}  // namespace kiv
