#pragma once
// What the market tests share: the pay arguments a market site hands over (every member a
// hexadecimal text, the deadline in Unix seconds), as JSON and as the URL-escaped text of a
// scheme message.

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace nerolu::test {

struct MarketPayArgs {
  std::string paymentId = "0x2a";
  std::string amount = "0x1bc16d674ec80000";  // 2 NT of 18 decimals
  std::string seller = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";
  std::string share = "0x0";
  std::string shareTo = "0x3C44CdDdB6a900fa2b585dd299e03d12FA4293BC";
  std::string eventId = "0x7";
  std::string deadline = "0xf4865700";  // 2100-01-01
  std::string v = "0x1b";
  std::string r = "0x" + std::string(64, '1');
  std::string s = "0x" + std::string(64, '2');

  [[nodiscard]] static MarketPayArgs Valid() { return {}; }
  [[nodiscard]] nlohmann::json Json() const {
    return {{"paymentId", paymentId}, {"amount", amount}, {"seller", seller}, {"share", share},
            {"shareTo", shareTo},     {"eventId", eventId}, {"deadline", deadline}, {"v", v},
            {"r", r},                 {"s", s}};
  }
};

/// `text` percent-encoded as a URL query value (unreserved characters kept).
inline std::string MarketEscape(const std::string& text) {
  std::string out;
  for (const unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      char buffer[4];
      std::snprintf(buffer, sizeof buffer, "%%%02X", c);
      out += buffer;
    }
  }
  return out;
}

/// The pay arguments' JSON, URL-escaped as the site sends it.
inline std::string MarketPayText(const MarketPayArgs& args) { return MarketEscape(args.Json().dump()); }

}  // namespace nerolu::test
