// The localised text with arguments: entries formatted as the runtime's composite format
// does, typed arguments taking the entry's formats, and entries that format refuses kept
// readable. Without a localisation system the key stands for the entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/localization/LocalizeStringEvent.h"

namespace plat::testing {
namespace {

TEST(LocalizeStringEventTest, FormatsTheEntryWithTheArgumentsAsTheCompositeFormatDoes) {
  using Argument = LocalizeStringEvent::Argument;
  const struct {
    const char* entry;
    std::vector<Argument> typed;         // set through SetArguments when not empty
    std::vector<std::string> texts;      // else assigned as texts
    const char* expect;
  } cases[] = {
      {"Deck {0}", {std::int64_t{3}}, {}, "Deck 3"},
      {"{0}h {1:00}m", {std::int64_t{1}, std::int64_t{5}}, {}, "1h 05m"},
      {"{0:N1}%", {1234.5}, {}, "1,234.5%"},
      {"{0:#,##0}", {std::int64_t{1234567}}, {}, "1,234,567"},
      {"[{0,3}]", {}, {"7"}, "[  7]"},
      {"[{0,-3}]", {std::string("ab")}, {}, "[ab ]"},
      {"{{{0}}}", {}, {"x"}, "{x}"},
      {"{0:00}", {}, {"x"}, "x"},  // a text ignores the number format
      // Entries the composite format refuses: placeholders with an argument are replaced,
      // the rest stays as written.
      {"{1} and {0}", {}, {"a"}, "{1} and a"},
      {"50% {0} {", {std::int64_t{2}}, {}, "50% 2 {"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    LocalizeStringEvent text;
    text.key = c.entry;
    std::string updated;
    text.OnUpdateString = [&updated](const std::string& s) { updated = s; };
    if (!c.typed.empty())
      text.SetArguments(c.typed);
    else
      text.arguments = c.texts;
    text.RefreshString();
    EXPECT_EQ(text.Text(), c.expect);
    EXPECT_EQ(updated, c.expect);
  }
}

TEST(LocalizeStringEventTest, TypedArgumentsLeaveTheirTextsAndAssignedTextsReplaceThem) {
  LocalizeStringEvent text;
  text.key = "{0:00}/{1}/{2}";
  text.SetArguments({std::int64_t{2}, 0.5, std::string("t")});
  EXPECT_EQ(text.arguments, (std::vector<std::string>{"2", "0.5", "t"}));
  text.RefreshString();
  EXPECT_EQ(text.Text(), "02/0.5/t");
  // Assigning texts drops the types: the number format no longer applies.
  text.arguments = {"9", "b", "c"};
  text.RefreshString();
  EXPECT_EQ(text.Text(), "9/b/c");
  // Set again, typed again.
  text.SetArguments({std::int64_t{7}, std::int64_t{8}, std::int64_t{9}});
  text.RefreshString();
  EXPECT_EQ(text.Text(), "07/8/9");
}

}  // namespace
}  // namespace plat::testing
