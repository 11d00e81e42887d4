#pragma once
// Asset addresses: relative, '/'-separated paths such as
// "Assets/Project/Runtime/Asset/Local/MasterData/GameMasterData.json" that name a file
// below a content folder (the asset root, or the download cache). An address can never
// leave its folder: absolute paths, drive letters, backslashes, empty, "." and ".."
// segments and control characters are refused.

#include <filesystem>
#include <string>
#include <string_view>

namespace plat {

/// Why `address` is not a well-formed asset address; empty when it is one.
[[nodiscard]] std::string AssetAddressProblem(std::string_view address);

/// True when `address` is a well-formed asset address.
[[nodiscard]] inline bool IsValidAssetAddress(std::string_view address) { return AssetAddressProblem(address).empty(); }

/// The file `address` names below `folder`; throws InvalidKeyException for an address
/// that is not well formed.
[[nodiscard]] std::filesystem::path ResolveAssetPath(const std::filesystem::path& folder, std::string_view address);

}  // namespace plat
