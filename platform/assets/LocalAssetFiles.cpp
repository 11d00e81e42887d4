/*
 * Keeps one process-wide map from address to file, and takes its mutex around each read or write.
 */
#include "platform/assets/LocalAssetFiles.h"

#include <map>
#include <mutex>
#include <utility>

namespace plat {

namespace {
struct PlacedFiles {
  std::mutex mutex;
  std::map<std::string, std::filesystem::path> files;
};

// A function-local static is built on first use, thread-safely, so Place works even during static
// initialisation.
PlacedFiles& Placed() {
  static PlacedFiles placed;
  return placed;
}
}  // namespace

void LocalAssetFiles::Place(const std::string& address, std::filesystem::path file) {
  std::lock_guard lock(Placed().mutex);
  Placed().files.insert_or_assign(address, std::move(file));
}

std::optional<std::filesystem::path> LocalAssetFiles::Find(const std::string& address) {
  std::lock_guard lock(Placed().mutex);
  const auto it = Placed().files.find(address);
  if (it == Placed().files.end()) return std::nullopt;
  // Returned by value, copied while the lock is held, so a later Place or Clear cannot invalidate
  // it.
  return it->second;
}

void LocalAssetFiles::Clear() {
  std::lock_guard lock(Placed().mutex);
  Placed().files.clear();
}

}  // namespace plat
