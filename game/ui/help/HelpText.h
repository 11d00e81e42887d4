#pragma once
// The help text of an information pop-up: sections separated by "---"; a section's title
// lies between the first "<" and the last ">" of one line, its body follows the line break
// (LF or CR LF) after the first ">" that ends a line and runs to the end of the section.
// A body that reads "{{Table}}" once trimmed marks a table section. "{0}" stands for the
// pop-up's variable. A carriage return counts as an ordinary character of a title line;
// only a line feed ends a line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nerolu {

struct HelpTextSection {
  /// The section's position among all pieces of the text (skipped ones count).
  std::int32_t index = 0;
  std::string title;
  /// The body; empty for a table section.
  std::string body;
  bool isTable = false;
};

/// Replaces every "{0}" of `text` by `variable` (nothing when `variable` is empty), splits
/// it at every "---" (empty pieces kept) and returns the pieces whose index `skip` does not
/// hold, in order. A piece without the marks gives an empty title and body.
[[nodiscard]] std::vector<HelpTextSection> ParseHelpText(std::string_view text, std::string_view variable,
                                                         const std::vector<std::int32_t>& skip);

/// The title of one piece: what lies between the first "<" that has a ">" after it on its
/// line and the last ">" of that line; empty when there is none.
[[nodiscard]] std::string HelpSectionTitle(std::string_view piece);
/// The body of one piece: everything after the first ">" that is followed by LF or CR LF;
/// empty when there is none.
[[nodiscard]] std::string HelpSectionBody(std::string_view piece);

}  // namespace nerolu
