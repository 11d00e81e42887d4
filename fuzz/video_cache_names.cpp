// The video cache's naming and marker reading over arbitrary text. The first byte picks
// what the rest is: even, a URL; odd, a marker's text.
// - URL: IsDownloadableUrl never throws; GetCacheFilePath either refuses the text with
//   std::invalid_argument (never a downloadable URL) or names a file directly inside the
//   cache folder: 32 lower-case hexadecimal digits and a dot with 1 to 8 ASCII letters or
//   digits; the same URL always gives the same name.
// - Marker: ParseMarker never throws; a parsed state holds no "|", and a size written
//   back with its state reads the same.
// Anything else (a crash, a sanitizer report, an escaping exception) is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <unistd.h>

#include "framework/presentation/video/VlcCacheManager.h"
#include "platform/engine/Engine.h"

namespace {

namespace fs = std::filesystem;

bool PlainName(const std::string& name) {
  if (name.size() < 34 || name.size() > 41 || name[32] != '.') return false;
  for (std::size_t i = 0; i < 32; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  for (std::size_t i = 33; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

// The persistent data folder of the run, removed at exit.
struct ScratchFolder {
  ScratchFolder() : path(fs::temp_directory_path() / ("video_cache_names." + std::to_string(::getpid()))) {
    fs::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

plat::Engine& TheEngine() {
  static const ScratchFolder root;
  static plat::Engine engine([] {
    plat::EngineSettings settings;
    settings.persistentDataPath = root.path.string();
    return settings;
  }());
  return engine;
}

void CheckUrl(std::string_view url) {
  const bool downloadable = kiv::VlcCacheManager::IsDownloadableUrl(url);
  std::string path;
  try {
    path = kiv::VlcCacheManager::GetCacheFilePath(url);
  } catch (const std::invalid_argument&) {
    if (downloadable) std::abort();
    return;
  }
  const fs::path file(path);
  if (file.parent_path() != fs::path(kiv::VlcCacheManager::cacheDirectory())) std::abort();
  if (!PlainName(file.filename().string())) std::abort();
  if (kiv::VlcCacheManager::GetCacheFilePath(url) != path) std::abort();
  if (kiv::VlcCacheManager::GetMetadataFilePath(path) != path + ".meta") std::abort();
}

void CheckMarker(std::string_view text) {
  const auto marker = kiv::VlcCacheManager::ParseMarker(text);
  if (!marker) {
    if (text.find('|') != std::string_view::npos) std::abort();
    return;
  }
  if (marker->state.find('|') != std::string::npos) std::abort();
  if (marker->size) {
    const auto again = kiv::VlcCacheManager::ParseMarker(std::to_string(*marker->size) + "|" + marker->state);
    if (!again || again->size != marker->size || again->state != marker->state) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)TheEngine();
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    CheckUrl(text);
  } else {
    CheckMarker(text);
  }
  return 0;
}
