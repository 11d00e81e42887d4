// Every text a player can be shown has a text in the shipped tables, in every locale (its own
// or its fallback's). The walk gathers the keys the client can look up:
//  - the literal look-ups of the sources (game/, framework/, apps/): KivLocalize's Str,
//    StrArray, CommonStr and CommonStrArray with a literal key (or a choice of literals), the
//    table named by a literal or by a constant;
//  - the calls of every wrapper that hands its parameter on to one of those look-ups (a
//    function or a lambda: the page's own "TitleStr", the error reactions' "commonText", ...),
//    with the wrapper's table or the one its call names;
//  - the keys a look-up finds in data (a key table, a key constant, a tips row), each listed
//    below with the look-up that reads it;
//  - the keys built by concatenation: the list frame's kind and "No" + kind + "List", and the
//    dialog opened by a message key (the key + "Title", "Message", "Decision", "Cancel");
//  - the text keys of the shipped templates ({"table", "key"} in scenes, prefabs and assets)
//    and of the shipped master data.
// Any look-up whose key the walk cannot follow fails the walk, so that a new form is added
// here rather than skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/localization/LocalizationSystem.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = NEROLU_PROJECT_ASSETS;
const fs::path kProject = kAssets.parent_path();
constexpr const char* kCommonTable = "CommonString";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The source without its comments (string and character literals kept as they are).
std::string WithoutComments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const auto end = text.find("*/", i + 2);
      i = end == std::string::npos ? text.size() : end + 2;
    } else if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"' &&
               (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
      const auto open = text.find('(', i);
      const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
      const auto end = text.find(close, open);
      const auto stop = end == std::string::npos ? text.size() : end + close.size();
      out.append(text, i, stop - i);
      i = stop;
    } else if (c == '"' || c == '\'') {
      std::size_t j = i + 1;
      while (j < text.size() && text[j] != c && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
      out.append(text, i, std::min(j + 1, text.size()) - i);
      i = j + 1;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

/// The top-level arguments of the call whose '(' is at `open`, trimmed.
std::vector<std::string> ArgumentsAt(const std::string& text, std::size_t open) {
  std::vector<std::string> out;
  std::string current;
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      std::size_t j = i + 1;
      while (j < text.size() && text[j] != c) j += text[j] == '\\' ? 2 : 1;
      current.append(text, i, j + 1 - i);
      i = j;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') {
      if (depth++ > 0) current += c;
    } else if (c == ')' || c == ']' || c == '}') {
      if (--depth == 0) break;
      current += c;
    } else if (c == ',' && depth == 1) {
      out.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  out.push_back(current);
  for (auto& argument : out) {
    const auto first = argument.find_first_not_of(" \t\n");
    argument = first == std::string::npos ? std::string()
                                          : argument.substr(first, argument.find_last_not_of(" \t\n") - first + 1);
  }
  if (out.size() == 1 && out[0].empty()) out.clear();
  return out;
}

/// The string literals of an argument that is a literal or a choice of literals; none for any
/// other argument (a name, a call, a concatenation).
std::vector<std::string> LiteralsOf(const std::string& argument) {
  static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  std::vector<std::string> out;
  std::string rest;
  for (std::sregex_iterator it(argument.begin(), argument.end(), literal), end; it != end; ++it)
    out.push_back((*it)[1].str());
  rest = std::regex_replace(argument, literal, "");
  if (out.empty() || rest.find('+') != std::string::npos) return {};
  // A choice ("a ? \"X\" : \"Y\"") keeps its literals; anything else around them is a call.
  if (rest.find('(') != std::string::npos && rest.find('?') == std::string::npos) return {};
  return out;
}

/// The name an argument names: "std::string(UISettingUserNameInput::StringTable)" gives
/// "StringTable"; empty when the argument is no plain name.
std::string NameOf(std::string argument) {
  static const std::regex wrapped(R"re(^std::string(?:_view)?\((.*)\)$)re");
  argument = std::regex_replace(argument, wrapped, "$1");
  static const std::regex name(R"re(^[A-Za-z_][\w:.>-]*$)re");
  if (!std::regex_match(argument, name)) return {};
  const auto cut = argument.find_last_of(":.>");
  return cut == std::string::npos ? argument : argument.substr(cut + 1);
}

struct Source {
  std::string path;  // relative to the project
  std::string text;  // without comments
};

/// A key of a table.
struct Use {
  std::string table;
  std::string key;
  bool operator<(const Use& other) const { return std::tie(table, key) < std::tie(other.table, other.key); }
};

class ShippedTextsWalk {
 public:
  ShippedTextsWalk() {
    for (const char* top : {"game", "framework", "apps"})
      for (const auto& entry : fs::recursive_directory_iterator(kProject / top)) {
        const auto ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        sources_.push_back(
            {fs::relative(entry.path(), kProject).generic_string(), WithoutComments(ReadAll(entry.path()))});
      }
    std::sort(sources_.begin(), sources_.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
  }

  /// Every (table, key) with the places that look it up.
  std::map<Use, std::set<std::string>> keys;
  /// The look-ups whose key the walk cannot follow.
  std::vector<std::string> unfollowed;

  void Run() {
    WalkLookUps();
    WalkWrapperCalls();
    WalkHeldKeys();
    WalkComputedFamilies();
    WalkTemplates();
    WalkMasterData();
  }

  const Source* Find(const std::string& path) const {
    for (const auto& source : sources_)
      if (source.path == path) return &source;
    return nullptr;
  }

 private:
  // A function or lambda that hands its parameter on as the key of a look-up.
  struct Wrapper {
    std::string name;
    std::string file;                       // where it is defined
    bool local = false;                     // called only in its own file
    std::string header;                     // else called where this header is included
    std::size_t keyIndex = 0;               // the key's place among its parameters
    std::optional<std::size_t> tableIndex;  // the table's place, when its caller names it
    std::string table;                      // else the table it looks up in
    // A lambda whose table is a parameter of the function around it: that function and the
    // table's place among its parameters.
    std::optional<std::pair<std::string, std::size_t>> outerTable;
  };

  // The look-up forms: (the text of the call up to its '(', the common table or not).
  struct Form {
    const char* call;
    bool common;
  };

  void Add(const std::string& table, const std::string& key, const std::string& where) {
    keys[{table, key}].insert(where);
  }

  /// The values given to `name` in `text` ("kShopTable[] = \"ShopString\"", "Key{\"X\"}").
  static std::set<std::string> ValuesIn(const std::string& text, const std::string& name) {
    std::set<std::string> values;
    for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
      if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_')) continue;
      std::size_t i = at + name.size();
      if (text.compare(i, 2, "[]") == 0) i += 2;
      while (i < text.size() && text[i] == ' ') ++i;
      if (i >= text.size() || (text[i] != '=' && text[i] != '{')) continue;
      ++i;
      while (i < text.size() && text[i] == ' ') ++i;
      if (i >= text.size() || text[i] != '"') continue;
      const auto close = text.find('"', i + 1);
      if (close == std::string::npos) continue;
      const std::string value = text.substr(i + 1, close - i - 1);
      if (!value.empty() && std::all_of(value.begin(), value.end(),
                                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
        values.insert(value);
    }
    return values;
  }

  /// The value of the constant `name` ("kShopTable" = "ShopString"): in the file, its header,
  /// else the one value the sources give it; empty when there is none or more than one.
  std::string ConstantValue(const std::string& name, const Source& in) const {
    std::string header = in.path;
    if (header.ends_with(".cpp")) header = header.substr(0, header.size() - 4) + ".h";
    for (const Source* source : {&in, Find(header)}) {
      if (!source) continue;
      const auto values = ValuesIn(source->text, name);
      if (values.size() == 1) return *values.begin();
    }
    std::set<std::string> values;
    for (const auto& source : sources_) {
      const auto found = ValuesIn(source.text, name);
      values.insert(found.begin(), found.end());
    }
    return values.size() == 1 ? *values.begin() : std::string();
  }

  /// The table an argument names: a literal or a constant; empty when it is neither.
  std::string TableOf(const std::string& argument, const Source& in) const {
    const auto literals = LiteralsOf(argument);
    if (literals.size() == 1) return literals[0];
    const auto name = NameOf(argument);
    return name.empty() ? std::string() : ConstantValue(name, in);
  }

  static std::vector<Form> Forms() {
    return {
        {"KivLocalize::Str(", false},
        {"KivLocalize::StrArray(", false},
        {"KivLocalize::CommonStr(", true},
        {"KivLocalize::CommonStrArray(", true},
        // The error reactions' common text (installed as KivLocalize::CommonStr).
        {"commonText(", true},
    };
  }

  /// The parameter names of a parameter list ("std::string_view table, const char* key").
  static std::vector<std::string> ParameterNames(const std::string& list) {
    std::vector<std::string> names;
    std::stringstream in(list);
    std::string parameter;
    static const std::regex last(R"re((\w+)\s*(?:=.*)?$)re");
    while (std::getline(in, parameter, ',')) {
      std::smatch m;
      names.push_back(std::regex_search(parameter, m, last) ? m[1].str() : std::string());
    }
    return names;
  }

  /// The function or lambda around `at` that has a parameter `name`: its name and parameters.
  static std::optional<std::pair<std::string, std::vector<std::string>>> EnclosingWith(const std::string& text,
                                                                                       std::size_t at,
                                                                                       const std::string& name) {
    static const std::regex head(
        R"re((\w+)\s*(?:=\s*\[[^\]]*\]\s*)?\(([^()]*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:->\s*[\w:<>]+\s*)?\{)re");
    std::optional<std::pair<std::string, std::vector<std::string>>> found;
    const std::size_t from = at > 1500 ? at - 1500 : 0;
    const std::string before = text.substr(from, at - from);
    for (std::sregex_iterator it(before.begin(), before.end(), head), end; it != end; ++it) {
      const auto names = ParameterNames((*it)[2].str());
      if (std::find(names.begin(), names.end(), name) != names.end()) found = {(*it)[1].str(), names};
    }
    return found;
  }

  /// The keys an argument gives: its literals, the values of the constant it names (one that
  /// is no parameter of the function around it), or those of either side of a choice.
  std::vector<std::string> KeysOf(const std::string& argument, const Source& source, std::size_t at) const {
    if (auto literals = LiteralsOf(argument); !literals.empty()) return literals;
    const auto question = argument.find('?');
    if (question != std::string::npos) {
      std::size_t colon = argument.find(':', question);
      while (colon != std::string::npos && argument.compare(colon, 2, "::") == 0) colon = argument.find(':', colon + 2);
      if (colon == std::string::npos) return {};
      auto trim = [](std::string text) {
        const auto first = text.find_first_not_of(" \t\n");
        return first == std::string::npos ? std::string()
                                          : text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
      };
      auto keys = KeysOf(trim(argument.substr(question + 1, colon - question - 1)), source, at);
      const auto other = KeysOf(trim(argument.substr(colon + 1)), source, at);
      if (keys.empty() || other.empty()) return {};
      keys.insert(keys.end(), other.begin(), other.end());
      return keys;
    }
    const std::string name = NameOf(argument);
    if (name.empty() || EnclosingWith(source.text, at, name)) return {};
    std::set<std::string> values = ValuesIn(source.text, name);
    std::string header = source.path;
    if (header.ends_with(".cpp")) header = header.substr(0, header.size() - 4) + ".h";
    if (const Source* companion = Find(header)) {
      const auto more = ValuesIn(companion->text, name);
      values.insert(more.begin(), more.end());
    }
    // A constant of another file ("kName", "Name"); never a local variable's name.
    const bool constantName = std::isupper(static_cast<unsigned char>(name[0])) ||
                              (name.size() > 1 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1])));
    if (values.empty() && constantName)
      if (const auto value = ConstantValue(name, source); !value.empty()) values.insert(value);
    return {values.begin(), values.end()};
  }

  /// Whether `source` includes `header`, itself or through its own header.
  bool Includes(const Source& source, const std::string& header) const {
    const std::string line = "#include \"" + header + "\"";
    if (source.text.find(line) != std::string::npos) return true;
    std::string own = source.path;
    if (!own.ends_with(".cpp")) return false;
    const Source* companion = Find(own.substr(0, own.size() - 4) + ".h");
    return companion && companion->text.find(line) != std::string::npos;
  }

  void WalkLookUps() {
    for (const auto& source : sources_) {
      if (source.path.starts_with("framework/presentation/localize/KivLocalize.")) continue;  // the facade itself
      for (const auto& form : Forms()) {
        const std::string call = form.call;
        for (auto at = source.text.find(call); at != std::string::npos; at = source.text.find(call, at + 1)) {
          if (at > 0 && (std::isalnum(static_cast<unsigned char>(source.text[at - 1])) || source.text[at - 1] == '_'))
            continue;
          const std::size_t open = at + call.size() - 1;
          const auto arguments = ArgumentsAt(source.text, open);
          if (arguments.size() < (form.common ? 1u : 2u)) continue;  // a declaration
          const std::string table = form.common ? std::string(kCommonTable) : TableOf(arguments[0], source);
          const std::string& keyArgument = arguments[form.common ? 0 : 1];
          const auto literals = KeysOf(keyArgument, source, open);
          if (!literals.empty() && !table.empty()) {
            for (const auto& key : literals) Add(table, key, source.path);
            continue;
          }
          // A literal key in a table the walk cannot name, or a named table that is neither a
          // constant nor a parameter of a wrapper.
          const std::string tableName = form.common ? std::string() : NameOf(arguments[0]);
          if (!literals.empty() ||
              (table.empty() && !tableName.empty() && !EnclosingWith(source.text, open, tableName))) {
            unfollowed.push_back(source.path + ": the table of " + source.text.substr(at, 80));
            continue;
          }
          FollowKey(source, open, form.common, arguments, keyArgument);
        }
      }
    }
  }

  /// A look-up whose key is no literal: a wrapper's parameter, or a key held in data.
  void FollowKey(const Source& source, std::size_t open, bool common, const std::vector<std::string>& arguments,
                 const std::string& keyArgument) {
    const std::string keyName = NameOf(keyArgument);
    const auto enclosing = keyName.empty() ? std::nullopt : EnclosingWith(source.text, open, keyName);
    if (!enclosing) {
      if (!HeldKeySite(source.path, keyArgument)) unfollowed.push_back(source.path + ": the key " + keyArgument);
      return;
    }
    Wrapper wrapper = WrapperOf(source, *enclosing, keyName);
    if (common) {
      wrapper.table = kCommonTable;
    } else if (const auto tableName = NameOf(arguments[0]);
               !tableName.empty() && IndexOf(enclosing->second, tableName)) {
      wrapper.tableIndex = IndexOf(enclosing->second, tableName);
    } else if (const auto outer = tableName.empty() ? std::nullopt : EnclosingWith(source.text, open, tableName)) {
      wrapper.outerTable = {{outer->first, *IndexOf(outer->second, tableName)}};
    } else {
      wrapper.table = TableOf(arguments[0], source);
    }
    AddWrapper(std::move(wrapper));
  }

  static std::optional<std::size_t> IndexOf(const std::vector<std::string>& names, const std::string& name) {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? std::nullopt : std::optional<std::size_t>(it - names.begin());
  }

  Wrapper WrapperOf(const Source& source, const std::pair<std::string, std::vector<std::string>>& function,
                    const std::string& keyName) const {
    Wrapper wrapper;
    wrapper.name = function.first;
    wrapper.file = source.path;
    wrapper.keyIndex = *IndexOf(function.second, keyName);
    std::string header = source.path;
    if (header.ends_with(".cpp")) header = header.substr(0, header.size() - 4) + ".h";
    const Source* declared = Find(header);
    wrapper.local = !declared || declared->text.find(wrapper.name) == std::string::npos;
    wrapper.header = header;
    return wrapper;
  }

  void AddWrapper(Wrapper wrapper) {
    // "table.empty() ? CommonStr(key) : Str(table, key)": the two forms are one wrapper, whose
    // caller names the table (an empty one for the common table).
    for (auto& known : wrappers_)
      if (known.name == wrapper.name && known.file == wrapper.file && known.keyIndex == wrapper.keyIndex) {
        if (wrapper.tableIndex) known = wrapper;
        return;
      }
    wrappers_.push_back(std::move(wrapper));
  }

  /// The calls of each wrapper: a literal key is looked up; a key that is a parameter of the
  /// function around the call makes that function a wrapper too.
  void WalkWrapperCalls() {
    for (std::size_t w = 0; w < wrappers_.size(); ++w) {
      const Wrapper wrapper = wrappers_[w];
      const std::string call = wrapper.name + "(";
      for (const auto& source : sources_) {
        if (source.path != wrapper.file && (wrapper.local || !Includes(source, wrapper.header))) continue;
        for (auto at = source.text.find(call); at != std::string::npos; at = source.text.find(call, at + 1)) {
          if (at > 0 && (std::isalnum(static_cast<unsigned char>(source.text[at - 1])) || source.text[at - 1] == '_'))
            continue;
          const std::size_t open = at + call.size() - 1;
          const auto arguments = ArgumentsAt(source.text, open);
          if (arguments.size() <= wrapper.keyIndex) continue;
          const auto& keyArgument = arguments[wrapper.keyIndex];
          const auto literals = KeysOf(keyArgument, source, open);
          const std::string keyName = NameOf(keyArgument);
          if (literals.empty()) {
            if (keyName.empty()) continue;  // its definition or declaration ("std::string_view key")
            const auto enclosing = EnclosingWith(source.text, open, keyName);
            if (!enclosing || enclosing->first == wrapper.name) {
              if (!enclosing && !HeldKeySite(source.path, keyArgument))
                unfollowed.push_back(source.path + ": the key " + keyArgument + " of a call of " + wrapper.name);
              continue;
            }
            Wrapper outer = WrapperOf(source, *enclosing, keyName);
            if (wrapper.tableIndex && arguments.size() > *wrapper.tableIndex) {
              const auto& tableArgument = arguments[*wrapper.tableIndex];
              if (const auto index = IndexOf(enclosing->second, NameOf(tableArgument));
                  index && !NameOf(tableArgument).empty())
                outer.tableIndex = index;
              else
                outer.table = TableOfCall(tableArgument, source);
            } else if (wrapper.outerTable && wrapper.outerTable->first == enclosing->first) {
              outer.tableIndex = wrapper.outerTable->second;
            } else {
              outer.table = wrapper.table;
            }
            AddWrapper(std::move(outer));
            continue;
          }
          std::string table = wrapper.table;
          if (wrapper.tableIndex) {
            if (arguments.size() <= *wrapper.tableIndex) continue;
            table = TableOfCall(arguments[*wrapper.tableIndex], source);
          }
          if (table.empty()) {
            unfollowed.push_back(source.path + ": the table of a call of " + wrapper.name);
            continue;
          }
          for (const auto& key : literals) Add(table, key, source.path + " (" + wrapper.name + ")");
        }
      }
    }
  }

  /// The table a wrapper's call names; an empty one is the common table.
  std::string TableOfCall(const std::string& argument, const Source& source) const {
    return argument == "\"\"" || argument == "{}" ? std::string(kCommonTable) : TableOf(argument, source);
  }

  // A key held in data: the look-up (file, key expression), the table, and where the keys are
  // written (a file and a pattern whose first group is a key).
  struct HeldKeys {
    const char* file;
    const char* keyExpression;
    const char* table;
    const char* keysFile;
    const char* keysPattern;
  };

  static const std::vector<HeldKeys>& HeldKeyTable() {
    static const std::vector<HeldKeys> table = {
        // the tips rows of the master data (the offline rows; the shipped master data below)
        {"game/ui/fade/UITipsFade.cpp", "row.LocalizeStringId", "HelpString", "game/ui/fade/UITipsFadeViewModel.cpp",
         R"re(TipsMasterDataTableData\{\s*\d+,\s*"(\w+)")re"},
        {"game/ui/sortfilter/dialogs/UISortFilterDialogBase.cpp", "popups[i].key", "HelpString", "game/ui/sortfilter",
         R"re(\{"\w+", "(iBtn_\w+)")re"},
        {"game/ui/controls/point/UIConsumePointValue.cpp", "TypeName(model->ConsumeType)", kCommonTable,
         "game/ui/controls/point/UIConsumePointValue.cpp", R"re(case EUIConsumeType::\w+: return "(\w+)")re"},
        {"game/ui/parts/wallet/WalletSwapErrorMessageLocalizer.cpp", "std::string(MessageKey(*kind))", "SwapString",
         "game/ui/parts/wallet/WalletSwapErrorMessageLocalizer.cpp", R"re(WalletSwapUserErrorKind::\w+,\s*"(\w+)")re"},
        {"game/ui/cutscene/rewards/UIRewardsCutScene.cpp", "it->second", kCommonTable,
         "game/ui/cutscene/rewards/UIRewardsCutScene.cpp", R"re(\{UIRewardsCutSceneDisplayMode::\w+,\s*"(\w+)"\})re"},
        {"game/ingame/result/UIYieldTokenValue.cpp", "key", "InGameString", "game/ingame/result/InGameResultTexts.cpp",
         R"re(case EYieldParameterType::\w+: return "(\w+)")re"},
        {"game/app/notification/LocalNotificationCenter.cpp", "texts.title", "NotificationString",
         "game/app/notification/LocalNotificationCenter.cpp", R"re(Texts\{"(\w+)", "\w+"\})re"},
        {"game/app/notification/LocalNotificationCenter.cpp", "texts.message", "NotificationString",
         "game/app/notification/LocalNotificationCenter.cpp", R"re(Texts\{"\w+", "(\w+)"\})re"},
        {"game/pages/tackle/mint/UITackleMint.cpp", "meter.statusKey", "TackleMintString",
         "game/pages/tackle/mint/TackleMintGeometry.cpp", R"re(statusKey = "(\w+)")re"},
        {"game/pages/settings/profile/UISettingProfile.cpp", "notification", "SettingProfileString",
         "game/pages/settings/profile/UISettingProfile.h", R"re(\w+NotificationKey\s*=\s*"(\w+)")re"},
        {"game/pages/settings/other/UISettingOther.cpp", "keys.address", "MailString",
         "game/pages/settings/other/UISettingOther.h", R"re(MailKeys \w+\{"(\w+)", "\w+", "\w+"\})re"},
        {"game/pages/settings/other/UISettingOther.cpp", "keys.subject", "MailString",
         "game/pages/settings/other/UISettingOther.h", R"re(MailKeys \w+\{"\w+", "(\w+)", "\w+"\})re"},
        {"game/pages/settings/other/UISettingOther.cpp", "keys.body", "MailString",
         "game/pages/settings/other/UISettingOther.h", R"re(MailKeys \w+\{"\w+", "\w+", "(\w+)"\})re"},
    };
    return table;
  }

  static bool HeldKeySite(const std::string& file, const std::string& keyExpression) {
    // The list frame's kinds, walked below with the computed families.
    if (file == "game/ui/list/frame/UICommonListFrame.cpp" &&
        (keyExpression == "kind" || keyExpression == "\"No\" + kind + \"List\""))
      return true;
    for (const auto& held : HeldKeyTable())
      if (file == held.file && keyExpression == held.keyExpression) return true;
    return false;
  }

  void WalkHeldKeys() {
    for (const auto& held : HeldKeyTable()) {
      const std::regex pattern(held.keysPattern);
      std::size_t found = 0;
      for (const auto& source : sources_) {
        if (source.path != held.keysFile && !source.path.starts_with(std::string(held.keysFile) + "/")) continue;
        for (std::sregex_iterator it(source.text.begin(), source.text.end(), pattern), end; it != end; ++it, ++found)
          Add(held.table, (*it)[1].str(), source.path + " (held for " + held.file + ")");
      }
      if (found == 0)
        unfollowed.push_back(std::string(held.file) + ": no key of " + held.keyExpression + " found in " +
                             held.keysFile);
    }
  }

  void WalkComputedFamilies() {
    // The list frame: each list's title is its kind, its empty-list message "No" + kind + "List".
    for (std::int32_t i = 0;; ++i) {
      const std::string kind = CommonListTypeName(static_cast<CommonListType>(i));
      if (kind == std::to_string(i)) break;
      Add(kCommonTable, kind, "game/ui/list/frame/UICommonListFrame.cpp (list kind)");
      Add(kCommonTable, "No" + kind + "List", "game/ui/list/frame/UICommonListFrame.cpp (list kind)");
    }
    // A framework dialog opened by a message key reads the key's four texts.
    for (const auto& source : sources_) {
      for (const std::string call :
           {"KivUI::OpenAlertDialogAsync(", "KivUI::OpenConfirmDialogAsync(", "KivUI::OpenFatalErrorDialogAsync("})
        for (auto at = source.text.find(call); at != std::string::npos; at = source.text.find(call, at + 1)) {
          const auto arguments = ArgumentsAt(source.text, at + call.size() - 1);
          if (arguments.empty() || LiteralsOf(arguments[0]).size() != 1) continue;
          const bool byKey = arguments.size() == 1 || arguments[1] == "{}" || arguments[1] == "\"\"";
          if (!byKey) continue;
          for (const char* suffix : {"Title", "Message", "Decision", "Cancel"})
            Add(kCommonTable, LiteralsOf(arguments[0])[0] + suffix, source.path + " (message-key dialog)");
        }
    }
  }

  void WalkTemplates() {
    const std::regex textKey(R"re(\{\s*"table"\s*:\s*"(\w+)"\s*,\s*"key"\s*:\s*"(\w+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
      const auto ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".prefab" && ext != ".scene" && ext != ".asset" && ext != ".template"))
        continue;
      const std::string text = ReadAll(entry.path());
      for (auto at = text.find("\"table\""); at != std::string::npos; at = text.find("\"table\"", at + 1)) {
        const auto open = text.rfind('{', at);
        if (open == std::string::npos) continue;
        const std::string window = text.substr(open, at - open + 200);
        std::smatch m;
        if (std::regex_search(window, m, textKey) && m.position() == 0)
          Add(m[1].str(), m[2].str(), fs::relative(entry.path(), kProject).generic_string());
      }
    }
  }

  // The master data's text keys: a tips row's LocalizeStringId is a key of the help table.
  void WalkMasterData() {
    const fs::path folder = kAssets / "Assets/Project/Runtime/Asset/Local/MasterData";
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".json") continue;
      const auto data = nlohmann::json::parse(ReadAll(entry.path()), nullptr, false);
      if (!data.is_object() || !data.contains("DataList") || !data["DataList"].is_array()) continue;
      for (const auto& row : data["DataList"])
        if (row.is_object() && row.contains("LocalizeStringId") && row["LocalizeStringId"].is_string())
          Add("HelpString", row["LocalizeStringId"].get<std::string>(),
              fs::relative(entry.path(), kProject).generic_string());
    }
  }

  std::vector<Source> sources_;
  std::vector<Wrapper> wrappers_;
};

class ShippedTextsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    walk = new ShippedTextsWalk();
    walk->Run();
  }
  static void TearDownTestSuite() {
    delete walk;
    walk = nullptr;
  }

  [[nodiscard]] bool HasText(const Use& use, const plat::Locale& locale) {
    const std::string text = localization.GetLocalizedString(plat::TableReference::ByName(use.table), use.key, locale);
    return !text.empty() && !text.starts_with("No text for");
  }

  static inline ShippedTextsWalk* walk = nullptr;
  plat::Engine engine;
  test_support::TemporaryFolder folder;
  plat::AssetStore store{plat::AssetStoreSettings{NEROLU_PROJECT_ASSETS, folder.path() / "cache", nullptr}};
  plat::LocalizationSystem localization{store};
};

TEST_F(ShippedTextsTest, TheWalkFollowsEveryLookUpForm) {
  EXPECT_TRUE(walk->unfollowed.empty()) << [] {
    std::string list;
    for (const auto& site : walk->unfollowed) list += "\n  " + site;
    return "look-ups the walk cannot follow:" + list;
  }();
  // One key of each form: a literal, a literal through a constant table, a choice, a wrapper
  // with its own table, a wrapper whose caller names the table, a held key, a list kind, a
  // message-key dialog, a template.
  for (const Use& expected : std::vector<Use>{{"WalletString", "WalletCreationSuccess"},
                                              {"ShopString", "TicketsLeft"},
                                              {kCommonTable, "Failed"},
                                              {"TitleString", "ToBeDetermined"},
                                              {"TackleBoxGetString", "TackleBoxGetErrorTitle"},
                                              {"SwapString", "Swap_BuyZavoDialogNothingMessage"},
                                              {kCommonTable, "Capsules"},
                                              {kCommonTable, "NoWhaleHistoryList"},
                                              {kCommonTable, "NetWorkErrorMessage"},
                                              {"HomeString", "DeckCellSetInfoTitle"},
                                              {kCommonTable, "Ok"}})
    EXPECT_TRUE(walk->keys.contains(expected)) << "the walk finds " << expected.table << "/" << expected.key;
}

TEST_F(ShippedTextsTest, EveryKeyTheClientCanLookUpHasATextInEveryLocale) {
  std::string missing;
  for (const auto& [use, places] : walk->keys) {
    for (const plat::Locale& locale : localization.GetAvailableLocales()) {
      if (HasText(use, locale)) continue;
      missing += "\n  " + use.table + ": " + use.key + " (" + locale.code + ", looked up in " + *places.begin() +
                 (places.size() > 1 ? " and " + std::to_string(places.size() - 1) + " more" : std::string()) + ")";
    }
  }
  EXPECT_TRUE(missing.empty()) << "keys without a text:" << missing;
}

}  // namespace
}  // namespace nerolu
