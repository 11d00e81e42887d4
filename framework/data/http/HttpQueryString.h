#pragma once
// HttpQueryString: query parameters in the order they were added, written as
// percent-encoded name=value pairs joined by "&" (RFC 3986 unreserved characters kept,
// every other byte of the UTF-8 text as %XX).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv {

class HttpQueryString {
 public:
  /// Appends one parameter (a name may repeat).
  void Add(std::string name, std::string value) { parameters_.emplace_back(std::move(name), std::move(value)); }
  [[nodiscard]] bool Empty() const noexcept { return parameters_.empty(); }
  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Parameters() const noexcept {
    return parameters_;
  }
  /// "a=1&b=x%20y"; empty without parameters.
  [[nodiscard]] std::string ToString() const;

  /// `text` percent-encoded as above.
  [[nodiscard]] static std::string Escape(std::string_view text);

 private:
  std::vector<std::pair<std::string, std::string>> parameters_;
};

}  // namespace kiv
