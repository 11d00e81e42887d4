#include "tests/peers/faultproxy/RequestLabel.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace kiv::test {

namespace {

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Reads GraphQL's tokens far enough to find the selection's first field: ignored
// characters (white space, commas, comments) between them.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  void SkipIgnored() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
      } else if (c == ',' || std::isspace(static_cast<unsigned char>(c)) != 0) {
        ++pos_;
      } else {
        return;
      }
    }
  }

  [[nodiscard]] char Peek() {
    SkipIgnored();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  std::string Name() {
    SkipIgnored();
    const std::size_t start = pos_;
    if (pos_ < text_.size() && IsNameStart(text_[pos_])) {
      ++pos_;
      while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
    }
    return std::string(text_.substr(start, pos_ - start));
  }

  void Take() { ++pos_; }

  // Skips a bracketed group from its opening character to its matching close, strings
  // (block strings too) included; false when it never closes.
  bool SkipGroup(char open, char close) {
    int depth = 0;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '"') {
        if (!SkipString()) return false;
        continue;
      }
      ++pos_;
      if (c == open) ++depth;
      if (c == close && --depth == 0) return true;
    }
    return false;
  }

 private:
  bool SkipString() {
    if (text_.substr(pos_, 3) == "\"\"\"") {
      const std::size_t end = text_.find("\"\"\"", pos_ + 3);
      if (end == std::string_view::npos) return false;
      pos_ = end + 3;
      return true;
    }
    for (++pos_; pos_ < text_.size(); ++pos_) {
      if (text_[pos_] == '\\') {
        ++pos_;
      } else if (text_[pos_] == '"') {
        ++pos_;
        return true;
      }
    }
    return false;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string GraphQLRootField(std::string_view document) {
  Reader r(document);
  if (IsNameStart(r.Peek())) {
    const std::string keyword = r.Name();
    if (keyword != "query" && keyword != "mutation" && keyword != "subscription") return {};
    if (IsNameStart(r.Peek())) r.Name();
    if (r.Peek() == '(' && !r.SkipGroup('(', ')')) return {};
    while (r.Peek() == '@') {  // directives of the operation
      r.Take();
      r.Name();
      if (r.Peek() == '(' && !r.SkipGroup('(', ')')) return {};
    }
  }
  if (r.Peek() != '{') return {};
  r.Take();
  std::string field = r.Name();
  if (!field.empty() && r.Peek() == ':') {
    r.Take();
    field = r.Name();
  }
  return field;
}

std::string RequestLabel(std::string_view body) {
  const auto json = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
  const auto methodOf = [](const nlohmann::json& call) -> std::string {
    if (call.is_object() && call.contains("method") && call["method"].is_string()) return call["method"].get<std::string>();
    return {};
  };
  std::string label;
  if (json.is_object()) {
    if (json.contains("query") && json["query"].is_string()) label = GraphQLRootField(json["query"].get<std::string>());
    if (label.empty()) label = methodOf(json);
  } else if (json.is_array()) {
    for (const auto& call : json) {
      const std::string method = methodOf(call);
      if (method.empty()) continue;
      if (!label.empty()) label += ',';
      label += method;
    }
  }
  return label.empty() ? "-" : label;
}

}  // namespace kiv::test
