/*
 * Turns one help string into sections by plain scanning, without any state between calls.
 * ParseHelpText puts in the variable first, then cuts the result into pieces and gives each kept
 * piece to the title and the body scan. The two scans run independently from the start of the
 * piece, so neither relies on what the other found.
 */
#include "game/ui/help/HelpText.h"

#include <algorithm>

namespace nerolu {

namespace {

bool HelpIsTrimmedSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view HelpTrimSpaces(std::string_view s) {
  while (!s.empty() && HelpIsTrimmedSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && HelpIsTrimmedSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::string HelpReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    // Searching goes on behind the match in the source, so a replacement that contains the pattern
    // is not replaced again. An empty pattern would never advance; the caller passes a fixed
    // "{0}".
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace

std::string HelpSectionTitle(std::string_view piece) {
  std::size_t lineStart = 0;
  while (lineStart < piece.size()) {
    std::size_t lineEnd = piece.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = piece.size();
    const std::string_view line = piece.substr(lineStart, lineEnd - lineStart);
    const std::size_t open = line.find('<');
    if (open != std::string_view::npos) {
      const std::size_t close = line.rfind('>');
      // "a<b>c>d" gives "b>c". A line such as ">x<" has no closing mark after the opening one, so
      // the search moves on to the next line.
      if (close != std::string_view::npos && close > open) return std::string(line.substr(open + 1, close - open - 1));
    }
    lineStart = lineEnd + 1;
  }
  return {};
}

std::string HelpSectionBody(std::string_view piece) {
  std::size_t pos = 0;
  while ((pos = piece.find('>', pos)) != std::string_view::npos) {
    // In "<A> x\n<B>\ntext" the first ">" is followed by a space and is passed over; the second
    // ends its line, so the body is "text".
    const std::string_view rest = piece.substr(pos + 1);
    if (!rest.empty() && rest.front() == '\n') return std::string(rest.substr(1));
    if (rest.size() >= 2 && rest[0] == '\r' && rest[1] == '\n') return std::string(rest.substr(2));
    ++pos;
  }
  return {};
}

std::vector<HelpTextSection> ParseHelpText(std::string_view text, std::string_view variable,
                                           const std::vector<std::int32_t>& skip) {
  // Because this comes before the split, a variable containing "---" would add sections and shift
  // the indices that `skip` refers to.
  const std::string replaced = variable.empty() ? std::string(text) : HelpReplaceAll(text, "{0}", variable);
  std::vector<HelpTextSection> sections;
  const std::string_view all(replaced);
  std::size_t start = 0;
  std::int32_t index = 0;
  while (true) {
    const std::size_t cut = all.find("---", start);
    // "a------b" gives the pieces "a", "" and "b" with the indices 0, 1 and 2.
    const std::string_view piece = all.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start);
    if (std::find(skip.begin(), skip.end(), index) == skip.end()) {
      HelpTextSection section;
      section.index = index;
      section.title = HelpSectionTitle(piece);
      std::string body = HelpSectionBody(piece);
      section.isTable = HelpTrimSpaces(body) == "{{Table}}";
      if (!section.isTable) section.body = std::move(body);
      sections.push_back(std::move(section));
    }
    if (cut == std::string_view::npos) break;
    start = cut + 3;
    ++index;
  }
  return sections;
}

}  // namespace nerolu
