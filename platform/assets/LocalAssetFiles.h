#pragma once
// LocalAssetFiles: local addresses served from files outside the asset root, for a build's
// own assets that do not belong in the asset folder (the client's encrypted config, made
// for its data folder). Every AssetStore looks an address up here before its root. Set by
// the program before its stores are made; any thread.

#include <filesystem>
#include <optional>
#include <string>

namespace plat {

class LocalAssetFiles {
 public:
  /// Serves `address` from `file` from now on (replacing an earlier file of it).
  static void Place(const std::string& address, std::filesystem::path file);
  /// The file placed for `address`, or none.
  [[nodiscard]] static std::optional<std::filesystem::path> Find(const std::string& address);
  /// Forgets every placed file.
  static void Clear();
};

}  // namespace plat
