/*
 * Lists folders and source files with std::filesystem iterators. Folder names are looked up under
 * the data folder through PathUtil::Combine, while the source scan takes its root as given.
 */
#include "framework/core/file/DirectoryUtil.h"

#include <algorithm>
#include <filesystem>

#include "framework/core/file/PathUtil.h"

namespace kiv {
namespace {

std::string WithForwardSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool IsSourceFile(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  // The match is exact and case-sensitive: "a.H" and "a.hpp" are skipped.
  return extension == ".cpp" || extension == ".h";
}

}  // namespace

std::vector<std::string> DirectoryUtil::GetDirectoryNameArray(std::string_view path) {
  const std::string folder = PathUtil::Combine(PathUtil::DataPath(), path);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_directory()) continue;
    // Converting first lets a search for "/" alone find the last segment: "a\b" becomes "a/b" and
    // gives "b".
    const std::string full = WithForwardSlashes(entry.path().string());
    names.push_back(full.substr(full.rfind('/') + 1));
  }
  return names;
}

std::vector<std::string> DirectoryUtil::GetDirectoryCsFilePathArray(const std::string& rootDir) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(rootDir)) {
    if (entry.is_regular_file() && IsSourceFile(entry.path()))
      paths.push_back(WithForwardSlashes(entry.path().string()));
  }
  return paths;
}

}  // namespace kiv
