#pragma once
// Shared by the protocol tests: the fixture replies written by the npm MessagePack writer
// from their JSON twins, and the manifest of operations and records.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nerolu::test {

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

/// The MessagePack reply of an operation's fixture ({"data": ...}).
inline std::string FixtureReply(const std::string& operation) {
  return ReadText(std::string(PROTOCOL_FIXTURE_DIR) + "/" + operation + ".msgpack");
}
/// The JSON twin of the fixture's "data".
inline std::string FixtureTwin(const std::string& operation) {
  return ReadText(std::string(PROTOCOL_FIXTURE_DIR) + "/" + operation + ".json");
}
inline nlohmann::json Manifest() { return nlohmann::json::parse(ReadText(PROTOCOL_MANIFEST_PATH)); }

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace nerolu::test
