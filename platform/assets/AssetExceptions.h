#pragma once
// The failures of the asset store. Every message names the key, address or URL that
// failed, so a log line alone tells which asset was meant.

#include <stdexcept>
#include <string>

namespace plat {

/// Base of every failure the asset store reports.
class AssetException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A key that names no asset: not a well-formed address, or known to no catalogue.
class InvalidKeyException : public AssetException {
 public:
  InvalidKeyException(std::string key, const std::string& reason)
      : AssetException("Invalid asset key \"" + key + "\": " + reason), key_(std::move(key)) {}
  /// The key as the caller gave it.
  [[nodiscard]] const std::string& key() const noexcept { return key_; }

 private:
  std::string key_;
};

/// An asset that is known but could not be read or built (missing file, bad JSON,
/// wrong type, unknown component type).
class AssetLoadException : public AssetException {
 public:
  AssetLoadException(std::string address, const std::string& reason)
      : AssetException("Failed to load the asset at \"" + address + "\": " + reason), address_(std::move(address)) {}
  /// The address of the asset that failed.
  [[nodiscard]] const std::string& address() const noexcept { return address_; }

 private:
  std::string address_;
};

/// A catalogue or a piece of remote content that could not be fetched or stored.
class ContentDownloadException : public AssetException {
 public:
  ContentDownloadException(std::string url, const std::string& reason)
      : AssetException("Download of \"" + url + "\" failed: " + reason), url_(std::move(url)) {}
  /// The URL that was fetched.
  [[nodiscard]] const std::string& url() const noexcept { return url_; }

 private:
  std::string url_;
};

}  // namespace plat
