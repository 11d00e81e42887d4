#pragma once
// The recovery phrases every road to a stored wallet is tried with (the typed import, the
// restore from either backup format, the store itself): each row's text, whether the
// wallet's store takes it, and the form it is stored in. One table, so that every check in
// front of the store is held to the store's own answer.

#include <string>
#include <vector>

namespace nerolu::test {

struct RecoveryPhraseRow {
  const char* name;
  std::string text;
  bool storable;
  std::string stored;  // the record's words, when storable
};

inline const std::string kRowsPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

inline const std::vector<RecoveryPhraseRow>& RecoveryPhraseRows() {
  static const std::vector<RecoveryPhraseRow> rows = {
      {"a good phrase", kRowsPhrase, true, kRowsPhrase},
      {"a word outside the list",
       "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon zzzz", false, ""},
      {"a failing checksum",
       "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon", false, ""},
      {"eleven words", "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about", false,
       ""},
      {"extra and leading spaces",
       "  abandon abandon  abandon abandon abandon abandon abandon abandon abandon abandon   abandon about ", true,
       kRowsPhrase},
      {"upper case",
       "ABANDON ABANDON ABANDON ABANDON ABANDON ABANDON ABANDON ABANDON ABANDON ABANDON ABANDON ABOUT", true,
       kRowsPhrase},
  };
  return rows;
}

}  // namespace nerolu::test
