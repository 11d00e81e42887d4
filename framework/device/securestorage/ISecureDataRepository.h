#pragma once
// ISecureDataRepository: a key-value store of secrets (texts) in the platform's secure
// storage. Load answers null both for a missing entry and for one that cannot be read.

#include <optional>
#include <string>

namespace kiv {

class ISecureDataRepository {
 public:
  virtual ~ISecureDataRepository() = default;
  virtual bool Save(const std::string& key, const std::string& value) = 0;
  [[nodiscard]] virtual std::optional<std::string> Load(const std::string& key) = 0;
  virtual bool Delete(const std::string& key) = 0;
};

}  // namespace kiv
