#pragma once
// TextAsset: a file loaded as it is stored, readable as text and as raw bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class TextAsset {
 public:
  /// An asset called `name` (the file name without its extension) holding `bytes`.
  TextAsset(std::string name, std::vector<std::uint8_t> bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

  /// The file name without its extension ("GameMasterData" for ".../GameMasterData.json").
  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  /// The file's bytes, unchanged.
  [[nodiscard]] const std::vector<std::uint8_t>& bytes() const noexcept { return bytes_; }
  /// The bytes as UTF-8 text, without a leading byte-order mark.
  [[nodiscard]] std::string_view text() const noexcept {
    std::string_view all(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
    if (all.size() >= 3 && all.substr(0, 3) == "\xEF\xBB\xBF") all.remove_prefix(3);
    return all;
  }

 private:
  std::string name_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace plat
