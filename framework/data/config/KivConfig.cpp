#include "framework/data/config/KivConfig.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/facade/FacadeSlot.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/numeric/Exceptions.h"

namespace kiv {

namespace {

FacadeSlot<ConfigProvider> g_provider{"KivConfig"};

std::string& ConfigIv() {
  static std::string iv;
  return iv;
}

constexpr std::size_t kLengthSize = 4;

}  // namespace

KivConfig::KivConfig(std::shared_ptr<ConfigProvider> provider) : bound_(std::move(provider)) {
  g_provider.Bind(bound_, this);
}

KivConfig::~KivConfig() { Dispose(); }

void KivConfig::Dispose() noexcept {
  g_provider.Unbind(this);
  bound_.reset();
}

const std::string& KivConfig::ConfigPassword() noexcept { return ConfigIv(); }
void KivConfig::SetConfigPassword(std::string iv) { ConfigIv() = std::move(iv); }

std::shared_ptr<ConfigProvider> KivConfig::Provider() noexcept { return g_provider.Get(); }

std::string KivConfig::String(std::int64_t key, std::string def) {
  const auto provider = g_provider.Get();
  return provider ? provider->GetStr(key, std::move(def)) : def;
}
std::int32_t KivConfig::Int(std::int64_t key, std::int32_t def) {
  const auto provider = g_provider.Get();
  return provider ? provider->GetInt(key, def) : def;
}
float KivConfig::Float(std::int64_t key, float def) {
  const auto provider = g_provider.Get();
  return provider ? provider->GetFloat(key, def) : def;
}
bool KivConfig::Bool(std::int64_t key, bool def) {
  const auto provider = g_provider.Get();
  return provider ? provider->GetBool(key, def) : def;
}

plat::Task<std::string> KivConfig::LoadConfigFromAddressableAsync(std::string address, plat::CancellationToken token) {
  plat::Task<AddressableController::AssetHandle<plat::TextAsset>> load =
      AddressableController::LoadAssetAsync<plat::TextAsset>(std::move(address), std::move(token));
  auto handle = co_await load;
  std::string text;
  try {
    text = ParseConfigFromTextAsset(*handle.Result());
  } catch (...) {
    AddressableController::UnLoadAsset(handle.Untyped());
    throw;
  }
  AddressableController::UnLoadAsset(handle.Untyped());
  co_return text;
}

std::string KivConfig::ParseConfigFromTextAsset(const plat::TextAsset& textAsset) {
  return ParseConfigFromBytes(textAsset.bytes());
}

std::string KivConfig::ParseConfigFromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kLengthSize) throw plat::FormatException("config: shorter than its length field");
  const std::uint32_t raw = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                            (static_cast<std::uint32_t>(bytes[2]) << 16) |
                            (static_cast<std::uint32_t>(bytes[3]) << 24);
  const auto length = static_cast<std::int32_t>(raw);
  if (length < 0 || static_cast<std::size_t>(length) > bytes.size() - kLengthSize) {
    throw plat::FormatException("config: cipher-text length " + std::to_string(length) + " does not fit the " +
                                std::to_string(bytes.size() - kLengthSize) + " bytes that follow");
  }
  const auto plain = EncryptionUtil::DecryptAes(bytes.subspan(kLengthSize, static_cast<std::size_t>(length)),
                                                ConfigPassword());
  return std::string(plain.begin(), plain.end());
}

void KivConfig::LoadConfigSystem(const plat::TextAsset& textAsset) {
  auto provider = std::make_shared<ConfigProvider>();
  provider->ParseFile(ParseConfigFromTextAsset(textAsset));
  g_provider.BindOwned(std::move(provider));
}

std::string KivConfig::LoadConfig(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::filesystem::filesystem_error("config: cannot open", path,
                                            std::make_error_code(std::errc::no_such_file_or_directory));
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseConfigFromBytes(bytes);
}

void KivConfig::SaveConfig(std::string_view text, const std::filesystem::path& path) {
  const auto cipher = EncryptionUtil::EncryptAes(
      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), ConfigPassword());
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  const auto length = static_cast<std::uint32_t>(cipher.size());
  const char head[kLengthSize] = {static_cast<char>(length & 0xFF), static_cast<char>((length >> 8) & 0xFF),
                                  static_cast<char>((length >> 16) & 0xFF), static_cast<char>((length >> 24) & 0xFF)};
  auto temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(head, kLengthSize);
    out.write(reinterpret_cast<const char*>(cipher.data()), static_cast<std::streamsize>(cipher.size()));
    out.flush();
    if (!out) {
      throw std::filesystem::filesystem_error("config: cannot write", temporary,
                                              std::make_error_code(std::errc::io_error));
    }
  }
  std::filesystem::rename(temporary, path);
}

}  // namespace kiv
