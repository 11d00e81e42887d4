#include "platform/assets/ContentCache.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetAddress.h"

namespace plat {

namespace {

void WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) throw std::runtime_error("cannot create the folder " + path.parent_path().string() + ": " + ec.message());
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, ec);
      throw std::runtime_error("cannot write " + temporary.string());
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    throw std::runtime_error("cannot move " + temporary.string() + " into place");
  }
}

}  // namespace

std::filesystem::path ContentCache::PathOf(std::string_view address) const {
  return ResolveAssetPath(folder_ / "content", address);
}

bool ContentCache::Contains(const ContentEntry& entry) const {
  LoadIndex();
  const auto it = index_.find(entry.address);
  if (it == index_.end() || it->second != entry.hash) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(PathOf(entry.address), ec);
}

void ContentCache::Store(const ContentEntry& entry, const std::vector<std::uint8_t>& bytes) {
  LoadIndex();
  WriteFileAtomically(PathOf(entry.address), bytes.data(), bytes.size());
  index_.insert_or_assign(entry.address, entry.hash);
  SaveIndex();
}

bool ContentCache::Remove(std::string_view address) {
  LoadIndex();
  std::error_code ec;
  const bool removed = std::filesystem::remove(PathOf(address), ec);
  if (const auto it = index_.find(address); it != index_.end()) {
    index_.erase(it);
    SaveIndex();
  }
  return removed;
}

bool ContentCache::Clear() {
  index_.clear();
  indexLoaded_ = true;
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
  return !ec;
}

void ContentCache::LoadIndex() const {
  if (indexLoaded_) return;
  indexLoaded_ = true;
  index_.clear();
  std::ifstream in(folder_ / "index.json", std::ios::binary);
  if (!in) return;
  // An unreadable index only means that the copies are fetched again.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return;
  for (const auto& [address, stamp] : doc.items()) {
    if (stamp.is_string() && IsValidAssetAddress(address)) index_.emplace(address, stamp.get<std::string>());
  }
}

void ContentCache::SaveIndex() const {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [address, stamp] : index_) doc[address] = stamp;
  const std::string text = doc.dump();
  WriteFileAtomically(folder_ / "index.json", text.data(), text.size());
}

}  // namespace plat
