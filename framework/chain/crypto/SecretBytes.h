#pragma once
// SecretBytes: a byte buffer for keys, seeds and phrases that is wiped (OPENSSL_cleanse)
// when it is destroyed or overwritten, so a secret does not linger in freed memory.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::chain {

/// Overwrites the bytes with zeros in a way the compiler cannot drop.
void Wipe(std::span<std::uint8_t> bytes) noexcept;
/// The same for a text's characters.
void Wipe(std::string& text) noexcept;

class SecretBytes {
 public:
  SecretBytes() = default;
  explicit SecretBytes(std::size_t size) : bytes_(size) {}
  explicit SecretBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}
  ~SecretBytes() { Wipe(bytes_); }
  SecretBytes(const SecretBytes& other) : bytes_(other.bytes_) {}
  SecretBytes(SecretBytes&& other) noexcept : bytes_(std::move(other.bytes_)) { other.bytes_.clear(); }
  SecretBytes& operator=(const SecretBytes& other) {
    if (this != &other) {
      Wipe(bytes_);
      bytes_ = other.bytes_;
    }
    return *this;
  }
  SecretBytes& operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
      Wipe(bytes_);
      bytes_ = std::move(other.bytes_);
      other.bytes_.clear();
    }
    return *this;
  }

  [[nodiscard]] std::uint8_t* data() noexcept { return bytes_.data(); }
  [[nodiscard]] const std::uint8_t* data() const noexcept { return bytes_.data(); }
  [[nodiscard]] std::size_t size() const noexcept { return bytes_.size(); }
  [[nodiscard]] bool empty() const noexcept { return bytes_.empty(); }
  [[nodiscard]] std::span<const std::uint8_t> span() const noexcept { return bytes_; }
  [[nodiscard]] std::span<std::uint8_t> span() noexcept { return bytes_; }

 private:
  static void Wipe(std::vector<std::uint8_t>& bytes) noexcept { chain::Wipe(std::span<std::uint8_t>(bytes)); }
  std::vector<std::uint8_t> bytes_;
};

}  // namespace kiv::chain
