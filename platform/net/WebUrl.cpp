/*
 * Splits an absolute URL into scheme, host, path and query with libcurl's URL parser, and gives
 * nothing when the text does not parse or names no host.
 */
#include "platform/net/WebUrl.h"

#include <curl/curl.h>

#include <cctype>

namespace plat {

std::optional<WebUrlParts> ParseAbsoluteUrl(std::string_view url) {
  // A NUL is refused because c_str() would end the text there and libcurl would parse only the
  // front part.
  if (url.empty() || url.find('\0') != std::string_view::npos) return std::nullopt;
  CURLU* handle = curl_url();
  if (handle == nullptr) return std::nullopt;
  std::optional<WebUrlParts> parts;
  const std::string text(url);
  if (curl_url_set(handle, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
    const auto part = [&](CURLUPart which, std::string& out) {
      char* value = nullptr;
      const CURLUcode rc = curl_url_get(handle, which, &value, 0);
      if (rc == CURLUE_OK && value != nullptr) {
        out = value;
        curl_free(value);
        return true;
      }
      return false;
    };
    WebUrlParts p;
    if (part(CURLUPART_SCHEME, p.scheme) && part(CURLUPART_HOST, p.host) && !p.host.empty()) {
      // A missing path becomes "/", while a missing query just stays empty.
      if (!part(CURLUPART_PATH, p.path) || p.path.empty()) p.path = "/";
      (void)part(CURLUPART_QUERY, p.query);
      for (char& c : p.scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      parts = std::move(p);
    }
  }
  curl_url_cleanup(handle);
  return parts;
}

}  // namespace plat
