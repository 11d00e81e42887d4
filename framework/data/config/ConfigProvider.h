#pragma once
// ConfigProvider: the service that holds the decrypted config entries in memory, by the
// hashed key name. The start sequence awaits ParseFileAsync before any other service
// starts; the map is written only then and read afterwards (main thread).
//
// A missing key gives the caller's default; a present value that does not parse as the
// requested type throws (plat::FormatException or plat::OverflowException).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/core/service/ServiceBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class ConfigProvider : public ServiceBase {
 public:
  /// One stored value.
  struct LoadedConfigValue {
    std::string Value;
  };

  /// A provider without a config asset: ParseFileAsync completes at once.
  ConfigProvider() = default;
  /// A provider that reads the config asset at `configFileAddress`.
  explicit ConfigProvider(std::string configFileAddress);

  /// Loads, decrypts and stores the config asset; without an address completes at once.
  /// A missing asset, a bad length, a cipher text that does not decrypt or a text that is
  /// not the config document fails the task.
  [[nodiscard]] plat::Task<> ParseFileAsync(plat::CancellationToken token = {});
  /// Parses `configJson` and stores every entry; a later entry of one name replaces an
  /// earlier one, and entries of an earlier parse stay unless replaced.
  void ParseFile(std::string_view configJson);

  [[nodiscard]] std::string GetStr(std::int64_t key, std::string def) const;
  [[nodiscard]] std::int32_t GetInt(std::int64_t key, std::int32_t def) const;
  [[nodiscard]] float GetFloat(std::int64_t key, float def) const;
  [[nodiscard]] bool GetBool(std::int64_t key, bool def) const;

  /// The address of the config asset, if the provider has one.
  [[nodiscard]] const std::optional<std::string>& ConfigFileAddress() const noexcept { return _configFileAddress; }

 private:
  [[nodiscard]] const LoadedConfigValue* Find(std::int64_t key) const;

  std::optional<std::string> _configFileAddress;
  std::unordered_map<std::int64_t, LoadedConfigValue> _configValueMap;
};

}  // namespace kiv
