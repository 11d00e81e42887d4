#pragma once
// AssetVersionApiResult: the game server's table from app versions to the asset version
// each downloads. The server answers either that table as a JSON array of {"app","asset"}
// or, while it has none, a bare version text of seven characters ("0.0.0.0"): then the
// configured app version maps to itself followed by ".0". Only a text shaped as a version
// (four dot-separated numbers) is taken as that; any other text is read as the JSON table.

#include <optional>
#include <string>
#include <vector>

namespace nerolu {

struct AssetVersionApiResultData {
  std::optional<std::string> app;
  std::optional<std::string> asset;
  bool operator==(const AssetVersionApiResultData&) const = default;
};

class AssetVersionApiResult {
 public:
  /// The asset version given when the matching entry names none.
  static constexpr const char* NoAssetVersion = "0.0.0.0";

  /// Builds the table from the server's text; text that is neither a version nor a JSON
  /// array of objects throws nlohmann::json::exception.
  explicit AssetVersionApiResult(const std::string& json);

  /// The asset version of the first entry whose app is `appVersion` (exact comparison), or
  /// "0.0.0.0" when that entry has none. No entry: reports "E0003" through KivEvent::OnError
  /// with a return to the title, which throws.
  [[nodiscard]] std::string GetAssetVersion(const std::string& appVersion) const;
  /// The table as a JSON array.
  [[nodiscard]] std::string Serialize() const;
  /// Empties the table.
  void Clear() noexcept { AssetVersionApiResultDataArray.clear(); }

  std::vector<AssetVersionApiResultData> AssetVersionApiResultDataArray;

  /// True for four dot-separated runs of decimal digits ("1.2.3.4").
  [[nodiscard]] static bool IsVersionText(const std::string& text) noexcept;
};

}  // namespace nerolu
