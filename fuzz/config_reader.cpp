// The config reader over arbitrary bytes: the first byte picks the input's form (0: a
// whole config asset, else the decrypted JSON text), the rest is the input. Only the
// reader's documented failures are caught; anything else (a crash, a sanitizer report,
// any other escaping exception) is a finding.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/config/KivConfig.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/numeric/Exceptions.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool configured = [] {
    kiv::EncryptionUtil::SetEncryptKey("FuzzKeyOf32LettersAndDigits01234");
    kiv::KivConfig::SetConfigPassword("FuzzIv16Chars012");
    return true;
  }();
  (void)configured;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data + 1, size - 1);
  kiv::ConfigProvider provider;
  try {
    if (data[0] == 0) {
      provider.ParseFile(kiv::KivConfig::ParseConfigFromBytes(input));
    } else {
      provider.ParseFile(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
    }
  } catch (const plat::FormatException&) {  // the reader's own failures; anything else escapes
    return 0;
  } catch (const plat::CryptographicException&) {
    return 0;
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  for (const char* key : {"App.Fps", "App.Version", "GraphQL.TimeOutSec", "Flag", "Scale"}) {
    const auto hash = kiv::Kiv::H(key);
    (void)provider.GetStr(hash, {});
    try {
      (void)provider.GetInt(hash, 0);
    } catch (const plat::FormatException&) {
    } catch (const plat::OverflowException&) {
    }
    try {
      (void)provider.GetFloat(hash, 0.0f);
    } catch (const plat::FormatException&) {
    } catch (const plat::OverflowException&) {
    }
    try {
      (void)provider.GetBool(hash, false);
    } catch (const plat::FormatException&) {
    }
  }
  return 0;
}
