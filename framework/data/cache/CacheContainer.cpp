#include "framework/data/cache/CacheContainer.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/save/DurableFile.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/cache/SaveDateUtil.h"
#include "platform/engine/Application.h"

namespace kiv {

namespace {

namespace fs = std::filesystem;

std::optional<std::int64_t> ParseKey(const std::string& name) {
  std::int64_t value = 0;
  const char* end = name.data() + name.size();
  const auto [ptr, error] = std::from_chars(name.data(), end, value);
  if (error != std::errc() || ptr != end || name.empty()) return std::nullopt;
  return value;
}

FacadeSlot<CacheContainer> g_container{"KivCache"};

}  // namespace

bool CacheContainer::IsCached(std::string_view key) const { return cacheKeys_.contains(Kiv::H(key)); }

std::shared_ptr<plat::Texture2D> CacheContainer::LoadTexture2DCache(std::string_view key) {
  const std::string path = GetFilePath(key);
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return nullptr;
  const std::vector<std::uint8_t> bytes = durable_file::ReadAll(path);

  auto texture = plat::MakeObject<plat::Texture2D>(2, 2);
  if (!texture->LoadImage(bytes)) {
    // A damaged file would otherwise be served as garbage and, renewed on every load,
    // never expire: drop it so the image is fetched again.
    fs::remove(path);
    cacheKeys_.erase(Kiv::H(key));
    return nullptr;
  }
  fs::last_write_time(path, fs::file_time_type::clock::now());
  return texture;
}

plat::Task<> CacheContainer::SaveCacheAsync(std::string key, const plat::Texture2D& texture,
                                            std::optional<std::string> tagValue, plat::CancellationToken token) {
  const auto png = texture.EncodeToPNG();
  const std::string path = GetFilePath(key);
  // Through a flushed temporary file, so a crash never leaves a half-written image.
  durable_file::Replace(path, png);
  cacheKeys_.insert(Kiv::H(key));
  if (!tagValue) co_return;
  GetSaveCacheDataModel()->AddTagPath(std::move(*tagValue), std::move(key));
  plat::Task<> write = cache::SaveDateUtil::WriteSaveCacheAsync(token);
  co_await write;
}

plat::Task<> CacheContainer::ClearCacheAsync(plat::CancellationToken token) {
  const std::string dir = GetDirPath();
  std::error_code error;
  if (!fs::is_directory(dir, error)) co_return;
  if (settings_.cacheDirPath.empty()) {
    // The cache shares the data folder: only its own files go, never the saves beside them.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file() && ParseKey(entry.path().filename().string())) files.push_back(entry.path());
    for (const auto& file : files) fs::remove(file, error);
  } else {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  cacheKeys_.clear();
  plat::Task<> remove = cache::SaveDateUtil::DeleteSaveCacheAsync(token);
  co_await remove;
}

void CacheContainer::ClearExpiredCache() {
  const std::string dir = GetDirPath();
  std::error_code error;
  if (!fs::is_directory(dir, error)) return;
  const auto now = fs::file_time_type::clock::now();
  const std::chrono::duration<double> expiry(settings_.cacheExpirationTimeSec);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  for (const auto& file : files) {
    // Only the cache's own files (named by their key's hash) expire: a folder the cache
    // shares, the data folder when no folder of its own is set, keeps everything else.
    const auto keyHash = ParseKey(file.filename().string());
    if (!keyHash) continue;
    const std::chrono::duration<double> age = now - fs::last_write_time(file);
    if (age > expiry)
      fs::remove(file);
    else
      cacheKeys_.insert(*keyHash);
  }
}

plat::Task<> CacheContainer::OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) {
  plat::Task<std::shared_ptr<kiv::SaveCacheDataModel>> read = cache::SaveDateUtil::ReadSaveCacheAsync(cancelToken);
  co_await read;
  fs::create_directories(GetDirPath());
}

std::shared_ptr<SaveCacheDataModel> CacheContainer::GetSaveCacheDataModel() const {
  return KivDataModel::Get<SaveCacheDataModel>();
}

const std::string& CacheContainer::GetDirPath() {
  if (dirPathCache_.empty()) {
    dirPathCache_ = (fs::path(plat::Application::persistentDataPath()) / settings_.cacheDirPath).string();
  }
  return dirPathCache_;
}

std::string CacheContainer::GetFilePath(std::string_view key) {
  const std::string& dir = GetDirPath();
  std::error_code error;
  if (!fs::is_directory(dir, error)) fs::create_directories(dir);
  return (fs::path(dir) / std::to_string(Kiv::H(key))).string();
}

KivCache::KivCache(std::shared_ptr<CacheContainer> cacheContainer) : bound_(cacheContainer) {
  g_container.Bind(cacheContainer, this);
}

KivCache::~KivCache() { Dispose(); }

void KivCache::Dispose() noexcept {
  g_container.Unbind(this);
  bound_.reset();
}

plat::Task<> KivCache::ClearCacheAsync(plat::CancellationToken token) {
  const auto container = g_container.Get();
  if (!container) co_return;
  plat::Task<> clear = container->ClearCacheAsync(token);
  co_await clear;
}

std::shared_ptr<CacheContainer> KivCache::Container() noexcept { return g_container.Get(); }

std::optional<std::string> KivCache::GetTagPathRandom(std::string_view tag) {
  if (!KivDataModel::Container()) return std::nullopt;
  return KivDataModel::Get<SaveCacheDataModel>()->GetTagPathRandom(tag);
}

}  // namespace kiv
