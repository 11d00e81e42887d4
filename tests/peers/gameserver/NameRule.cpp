/*
 * Judges a name against the fixed byte limit or the rule set on the model, and collects the texts
 * of all the checks that failed.
 */
#include "tests/peers/gameserver/NameRule.h"

#include "tests/peers/gameserver/GameModel.h"

namespace kiv::test::gameserver {

namespace {

std::size_t NameCodePoints(const std::string& text) {
  std::size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "é" (C3 A9) is one
  // character.
  for (const unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

std::vector<std::string> NameRefusals(const ModelState& state, const std::string& name) {
  std::vector<std::string> reasons;
  if (name.empty()) {
    reasons.emplace_back("The name must not be empty.");
    return reasons;
  }
  if (!state.nameRule) {
    if (name.size() > 64) reasons.emplace_back("The name is too long.");
    return reasons;
  }
  const PeerNameRule& rule = *state.nameRule;
  if (NameCodePoints(name) > rule.maxCharacters)
    reasons.emplace_back("The name must be at most " + std::to_string(rule.maxCharacters) + " characters.");
  // An empty word is skipped, since find would report it in every name.
  for (const auto& word : rule.forbiddenWords)
    if (!word.empty() && name.find(word) != std::string::npos)
      reasons.emplace_back("The name must not contain \"" + word + "\".");
  return reasons;
}

}  // namespace kiv::test::gameserver
