/*
 * Hands the question to a python3 child process as one single-quoted shell argument, reads its
 * output to the end and parses that as JSON. A failed start or a non-zero exit status throws.
 */
#pragma once
// The mint page's Python reference (mint_oracle.py): one JSON question in, its answers out.

#include <cstdio>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace nerolu::test {

inline nlohmann::json MintOracle(const nlohmann::json& question) {
  std::string quoted;
  for (const char c : question.dump()) {
    // A quote closes the string, adds an escaped quote and opens it again: a'b goes out as a'\''b.
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  const std::string command = std::string("python3 '") + NEROLU_MINT_ORACLE + "' '" + quoted + "'";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("python3 could not be started");
  std::string out;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  if (::pclose(pipe) != 0) throw std::runtime_error("the reference failed: " + out);
  return nlohmann::json::parse(out);
}

}  // namespace nerolu::test
