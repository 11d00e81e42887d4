#pragma once
// KivSystemSaveFileName: the framework's own save names.

namespace kiv {

struct KivSystemSaveFileName {
  /// The save name of the downloaded asset catalogue's version record.
  static constexpr const char* DownloadAssetVersion = "DownloadAssetVersion";
};

}  // namespace kiv
