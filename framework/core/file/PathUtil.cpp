/*
 * Builds and takes apart paths as plain text; the disk is consulted only by IsFileExist and
 * GetSaveRootPath. The folder getters start from a root supplied by the engine's Application and
 * append a relative path, either through Combine or after a direct call to RequireNoParentSegment.
 * The name helpers split at the last separator and the last dot, and AddFileNameEndPath puts their
 * pieces together again.
 */
#include "framework/core/file/PathUtil.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Application.h"

namespace kiv {
namespace {

// Ends with the separator, so Combine adds none.
constexpr std::string_view kAndroidAssetUrl = "file:///android_asset/";
constexpr std::string_view kAssetsSegment = "/Assets";

// The result is a view into path and must not outlive it. "a/b.txt" gives "b.txt", and "a/" gives
// an empty name.
std::string_view FileName(std::string_view path) {
  const std::size_t slash = path.rfind(PathUtil::DirectorySeparatorChar);
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string ProjectRoot() {
  std::string root = PathUtil::DataPath();
  // The segment is compared with its leading slash, so "/p/Assets" becomes "/p" while
  // "/p/MyAssets" stays whole. A data path without that ending is itself the root.
  if (root.size() >= kAssetsSegment.size() &&
      std::string_view(root).substr(root.size() - kAssetsSegment.size()) == kAssetsSegment) {
    root.resize(root.size() - kAssetsSegment.size());
  }
  return root;
}

}  // namespace

std::string PathUtil::DataPath() { return plat::Application::dataPath(); }

bool PathUtil::IsFileExist(const std::string& path) {
  std::error_code ec;
  // The error_code overload makes an unreadable or missing path answer false instead of throwing.
  return std::filesystem::is_regular_file(path, ec);
}

std::string PathUtil::GetFileNameWithoutExtension(std::string_view path) {
  const std::string_view name = FileName(path);
  // Only the last dot counts: "a.tar.gz" gives "a.tar", and GetExtension gives ".gz".
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string PathUtil::GetExtension(std::string_view path) {
  const std::string_view name = FileName(path);
  const std::size_t dot = name.rfind('.');
  // A dot at the very end, as in "name.", counts as no extension.
  if (dot == std::string_view::npos || dot + 1 == name.size()) return {};
  return std::string(name.substr(dot));
}

std::string PathUtil::GetDirectoryName(std::string_view path) {
  const std::size_t slash = path.rfind(DirectorySeparatorChar);
  if (slash == std::string_view::npos) return {};
  std::size_t end = slash;
  while (end > 0 && path[end - 1] == DirectorySeparatorChar) --end;  // "a//b" is in "a"
  if (end == 0) return std::string(1, DirectorySeparatorChar);       // the root folder
  return std::string(path.substr(0, end));
}

void PathUtil::RequireNoParentSegment(std::string_view path) {
  std::size_t start = 0;
  // The bound includes path.size(), so the empty segment after a trailing slash is visited too;
  // the loop then ends because no further slash is found.
  while (start <= path.size()) {
    const std::size_t slash = path.find(DirectorySeparatorChar, start);
    const std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Whole segments are compared: "a/../b" is refused, while "a..b" is an ordinary name.
    if (segment == "..") throw std::invalid_argument("the path '" + std::string(path) + "' leaves its folder");
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
}

std::string PathUtil::Combine(std::string_view first, std::string_view second) {
  // Both checks run before the shortcuts for empty parts, so an absolute or climbing second is
  // refused even when first is empty.
  if (!second.empty() && second.front() == DirectorySeparatorChar) {
    throw std::invalid_argument("the path '" + std::string(second) + "' is absolute");
  }
  RequireNoParentSegment(second);
  if (second.empty()) return std::string(first);
  if (first.empty()) return std::string(second);
  std::string joined(first);
  if (joined.back() != DirectorySeparatorChar) joined += DirectorySeparatorChar;
  joined += second;
  return joined;
}

std::string PathUtil::GetFilePathWithoutExtension(std::string_view filePath) {
  const std::string folder = GetDirectoryName(filePath);
  const std::string name = GetFileNameWithoutExtension(filePath);
  if (folder.empty()) return name;
  if (name.empty()) return folder;
  // The root folder already ends with the separator: "/a.txt" must give "/a", not "//a".
  return folder.back() == DirectorySeparatorChar ? folder + name : folder + DirectorySeparatorChar + name;
}

std::string PathUtil::AddFileNameEndPath(std::string_view path, std::string_view addEndStr) {
  return GetFilePathWithoutExtension(path) + std::string(addEndStr) + GetExtension(path);
}

std::string PathUtil::GetAssetRootPath() { return DataPath() + DirectorySeparatorChar; }

std::string PathUtil::GetAssetPath(std::string_view path) {
  RequireNoParentSegment(path);
  return GetAssetRootPath() + std::string(path);
}

std::string PathUtil::GetStreamingAssetsPath(std::string_view path) {
  return Combine(plat::Application::streamingAssetsPath(), path);
}

std::string PathUtil::StreamingAssetURLForPath(std::string_view path) { return Combine(kAndroidAssetUrl, path); }

std::string PathUtil::GetSaveRootPath() {
  // weakly_canonical resolves links and dots in the part that exists and accepts a tail that does
  // not exist yet.
  std::string root = std::filesystem::weakly_canonical(plat::Application::persistentDataPath()).string();
  while (root.size() > 1 && root.back() == DirectorySeparatorChar) root.pop_back();
  return root;
}

std::string PathUtil::GetSavePath(std::string_view path) {
  RequireNoParentSegment(path);
  return GetSaveRootPath() + std::string(path);
}

std::string PathUtil::GetGitPath(std::string_view path) { return Combine(ProjectRoot(), path); }

std::string PathUtil::GetGitSavePath(std::string_view path) {
  return Combine(Combine(ProjectRoot(), "SaveData"), path);
}

}  // namespace kiv
