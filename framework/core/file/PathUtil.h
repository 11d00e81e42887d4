#pragma once
// PathUtil: paths into the application's data, streaming-asset and save folders, and
// file tests. Paths are plain texts with "/" as the separator. The operations that
// join a relative path onto one of the folders refuse a path that would leave it: one
// with a ".." segment, or (where a separator is put between them) an absolute one;
// they throw std::invalid_argument for it.

#include <string>
#include <string_view>

namespace kiv {

class PathUtil {
 public:
  /// The path separator of the platform.
  static constexpr char DirectorySeparatorChar = '/';

  /// The engine's data folder of the application (plat::Application::dataPath, one
  /// setting of the engine; by default its persistent data path).
  [[nodiscard]] static std::string DataPath();

  /// Whether a file (not a folder) exists at `path`.
  [[nodiscard]] static bool IsFileExist(const std::string& path);
  /// The file's folder and its name without extension, joined with the separator (just
  /// the name when the path has no folder part).
  [[nodiscard]] static std::string GetFilePathWithoutExtension(std::string_view filePath);
  /// `path` with `addEndStr` put before its extension: "dir/file.txt" and "_x" give
  /// "dir/file_x.txt"; a path without extension gets `addEndStr` at its end.
  [[nodiscard]] static std::string AddFileNameEndPath(std::string_view path, std::string_view addEndStr);
  /// The data folder followed by "/".
  [[nodiscard]] static std::string GetAssetRootPath();
  /// GetAssetRootPath() followed directly by `path`.
  [[nodiscard]] static std::string GetAssetPath(std::string_view path);
  /// The streaming-assets folder and `path` joined with the separator.
  [[nodiscard]] static std::string GetStreamingAssetsPath(std::string_view path);
  /// "file:///android_asset/" and `path` joined: a streaming asset inside the package.
  [[nodiscard]] static std::string StreamingAssetURLForPath(std::string_view path);
  /// The canonical path of the application's private files folder.
  [[nodiscard]] static std::string GetSaveRootPath();
  /// GetSaveRootPath() followed directly by `path` (no separator is added: callers
  /// start `path` with "/").
  [[nodiscard]] static std::string GetSavePath(std::string_view path);
  /// The project root (the data folder without its last segment "/Assets") and `path`
  /// joined with the separator.
  [[nodiscard]] static std::string GetGitPath(std::string_view path);
  /// The project root, "SaveData" and `path` joined with the separator.
  [[nodiscard]] static std::string GetGitSavePath(std::string_view path);

  /// The file name of the path's last segment without its extension.
  [[nodiscard]] static std::string GetFileNameWithoutExtension(std::string_view path);
  /// The extension of the path's last segment with its dot; empty when it has none.
  [[nodiscard]] static std::string GetExtension(std::string_view path);
  /// The folder part of the path (without the trailing separator); empty when it has none.
  [[nodiscard]] static std::string GetDirectoryName(std::string_view path);
  /// `first` and `second` joined with one separator (either alone when the other is
  /// empty). Throws std::invalid_argument when `second` is absolute or has a ".." segment.
  [[nodiscard]] static std::string Combine(std::string_view first, std::string_view second);
  /// Throws std::invalid_argument when `path` has a ".." segment.
  static void RequireNoParentSegment(std::string_view path);
};

}  // namespace kiv
