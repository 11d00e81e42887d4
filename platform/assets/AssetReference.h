#pragma once
// AssetReference: a settings field that points at an asset. It holds the asset's id
// (its GUID, which the store's catalogues map to an address) or, for assets that have
// no GUID, the address itself; either text is the runtime key that loads the asset.
//
// In JSON a reference is the key as a string, {"guid": "<key>"}, or null (empty).

#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace plat {

class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string guid) : guid_(std::move(guid)) {}

  /// The asset id (GUID text) or address this reference holds; empty when unset.
  [[nodiscard]] const std::string& AssetGUID() const noexcept { return guid_; }
  /// The key that loads the asset: the asset id.
  [[nodiscard]] const std::string& RuntimeKey() const noexcept { return guid_; }
  /// True when the key is set and is well formed (a GUID or an address); says nothing
  /// about whether a catalogue knows it.
  [[nodiscard]] bool RuntimeKeyIsValid() const;

  friend bool operator==(const AssetReference&, const AssetReference&) = default;

 private:
  std::string guid_;
};

/// A reference whose asset is known to be of type T (a typed editor field).
template <class T>
class AssetReferenceT : public AssetReference {
 public:
  using AssetType = T;
  using AssetReference::AssetReference;
};

void from_json(const nlohmann::json& j, AssetReference& reference);
void to_json(nlohmann::json& j, const AssetReference& reference);

template <class T>
void from_json(const nlohmann::json& j, AssetReferenceT<T>& reference) {
  from_json(j, static_cast<AssetReference&>(reference));
}
template <class T>
void to_json(nlohmann::json& j, const AssetReferenceT<T>& reference) {
  to_json(j, static_cast<const AssetReference&>(reference));
}

}  // namespace plat
