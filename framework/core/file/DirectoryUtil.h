#pragma once
// DirectoryUtil: folder and source-file listings for the editor's tools. A folder that
// cannot be listed throws std::filesystem::filesystem_error.

#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class DirectoryUtil {
 public:
  /// The names of the folders directly inside the data folder joined with `path`, in
  /// the file system's order ("\" read as "/"). `path` may not leave the data folder
  /// (std::invalid_argument).
  [[nodiscard]] static std::vector<std::string> GetDirectoryNameArray(std::string_view path);
  /// The paths, starting with `rootDir` and with "\" turned into "/", of every source
  /// file of the project (".h" and ".cpp") in `rootDir` and all folders below it.
  [[nodiscard]] static std::vector<std::string> GetDirectoryCsFilePathArray(const std::string& rootDir);
};

}  // namespace kiv
