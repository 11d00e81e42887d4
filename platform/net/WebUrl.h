#pragma once
// Parsing of absolute URLs (libcurl's URL parser): the parts a caller names files and
// decides policies by.

#include <optional>
#include <string>
#include <string_view>

namespace plat {

/// The parts of an absolute URL, as written (no percent-decoding).
struct WebUrlParts {
  std::string scheme;  ///< lower case
  std::string host;
  std::string path;    ///< "/" when the URL names none
  std::string query;   ///< without its "?"; empty when there is none
};

/// The parts of `url`, or none when it is not an absolute URL with a scheme and a host.
[[nodiscard]] std::optional<WebUrlParts> ParseAbsoluteUrl(std::string_view url);

}  // namespace plat
