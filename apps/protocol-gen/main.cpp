// protocol-gen: turns the game-server protocol description (JSON files under
// game/protocol/defs/) into the record, enumeration and operation sources of the client,
// and a manifest of operations and records for the protocol checks.
//
//   protocol-gen <templates-folder> <output-folder> <description.json>...
//
// Output: game/protocol/Enums.h, RecordsFwd.h, AllRecords.h, detail/RecordLayouts.h,
// <Family>Records.h/.cpp (the records, and each record's layout: its members once, as data,
// for the readers and writers of game/protocol/RecordLayout.h), <Family>Operations.h/.cpp
// (the operations, and one explicit instantiation of the data API of each result record),
// and protocol-manifest.json. A file is rewritten only when its text changes, so an
// unchanged description rebuilds nothing.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <kainjow/mustache.hpp>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using Data = kainjow::mustache::data;

namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path.string());
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteIfChanged(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  if (fs::exists(path) && ReadFile(path) == text) return;
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) Fail("cannot write " + path.string());
}

std::string Capital(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

/// A C++ string literal of `text`.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '"') out += "\\\"";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out + "\"";
}

/// The MessagePack encoding of a key (format byte and UTF-8 bytes) as a C++ literal.
std::string KeyLiteral(const std::string& key) {
  if (key.size() > 255) Fail("key longer than 255 bytes: " + key);
  static constexpr char kHex[] = "0123456789abcdef";
  const auto hex = [](unsigned byte) { return std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15]; };
  const std::string head =
      key.size() <= 31 ? hex(0xa0u | static_cast<unsigned>(key.size())) : hex(0xd9u) + hex(static_cast<unsigned>(key.size()));
  return "\"" + head + "\" \"" + key + "\"";
}

struct Wire {
  std::string kind;     // text id decimal date enum int uid float bool bin record list
  bool optional = false;
  std::string target;   // enum or record name
  std::shared_ptr<Wire> element;
};

Wire ParseWire(const std::string& w, const std::set<std::string>& records, const std::set<std::string>& enums) {
  Wire out;
  if (w.size() > 2 && w.front() == '[' && w.back() == ']') {
    out.kind = "list";
    out.element = std::make_shared<Wire>(ParseWire(w.substr(1, w.size() - 2), records, enums));
    return out;
  }
  std::string base = w;
  if (!base.empty() && base.back() == '?') {
    out.optional = true;
    base.pop_back();
  }
  if (base.rfind("E:", 0) == 0) {
    out.kind = "enum";
    out.target = base.substr(2);
    if (!enums.contains(out.target)) Fail("unknown enumeration " + out.target);
  } else if (base == "text" || base == "id" || base == "decimal" || base == "date" || base == "int" || base == "uid" ||
             base == "float" || base == "bool" || base == "bin") {
    out.kind = base;
  } else if (records.contains(base)) {
    out.kind = "record";
    out.target = base;
  } else {
    Fail("unknown wire type " + w);
  }
  return out;
}

bool IsText(const Wire& w) { return w.kind == "text" || w.kind == "id" || w.kind == "decimal" || w.kind == "date" || w.kind == "enum"; }

std::string CppType(const Wire& w) {
  if (w.kind == "list") return "std::optional<std::vector<" + CppType(*w.element) + ">>";
  if (w.kind == "bin") return "std::optional<std::vector<std::uint8_t>>";
  if (IsText(w)) return "std::optional<std::string>";
  if (w.kind == "record") return "std::shared_ptr<" + w.target + ">";
  std::string base = w.kind == "int" ? "std::int32_t" : w.kind == "uid" ? "std::uint64_t" : w.kind == "float" ? "float" : "bool";
  return w.optional ? "std::optional<" + base + ">" : base;
}

std::string Initializer(const Wire& w) {
  if (w.kind == "list" || w.kind == "bin" || IsText(w) || w.kind == "record" || w.optional) return "";
  return w.kind == "bool" ? " = false" : w.kind == "float" ? " = 0.0F" : " = 0";
}

/// The layout kind (game/protocol/RecordLayout.h, wire::Kind) of a member or list element.
std::string LayoutKind(const Wire& w) {
  if (IsText(w)) return "Text";
  if (w.kind == "bin") return "Binary";
  if (w.kind == "record") return "Record";
  if (w.kind == "list") return "List";
  const std::string base = w.kind == "int" ? "Int32" : w.kind == "uid" ? "UInt64" : w.kind == "float" ? "Float" : "Bool";
  return w.optional ? "Optional" + base : base;
}

/// The byte length of KeyLiteral's key.
std::size_t KeySize(const std::string& key) { return key.size() + (key.size() <= 31 ? 1 : 2); }

struct Context {
  ordered_json enums = ordered_json::object();
  std::map<std::string, std::string> fragments;
  std::map<std::string, std::string> recordFamily;
  std::set<std::string> recordNames;
  std::set<std::string> enumNames;
  std::vector<std::string> families;
  std::map<std::string, ordered_json> familyDefs;
};

std::string Expand(std::string text, const Context& ctx, int depth = 0) {
  if (depth > 8) Fail("fragments nest too deep");
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t a = text.find('%', pos);
    if (a == std::string::npos) break;
    const std::size_t b = text.find('%', a + 1);
    if (b == std::string::npos) Fail("unclosed fragment in " + text);
    const std::string name = text.substr(a + 1, b - a - 1);
    const auto it = ctx.fragments.find(name);
    if (it == ctx.fragments.end()) Fail("unknown fragment " + name);
    out += text.substr(pos, a - pos) + Expand(it->second, ctx, depth + 1);
    pos = b + 1;
  }
  return out + text.substr(pos);
}

std::string OperationText(const ordered_json& op, const Context& ctx) {
  std::string text = op.at("type").get<std::string>();
  if (!op.at("variables").empty()) {
    text += " (";
    bool first = true;
    for (const auto& v : op.at("variables")) {
      if (!first) text += " ";
      first = false;
      text += "$" + v.at(0).get<std::string>() + ": " + v.at(1).get<std::string>();
    }
    text += ")";
  }
  text += " {\n";
  for (const auto& field : op.at("fields")) {
    text += "  " + field.at(0).get<std::string>();
    if (!field.at(1).is_null()) text += " {\n    " + Expand(field.at(1).get<std::string>(), ctx) + "\n  }";
    text += "\n";
  }
  return text + "}";
}

/// The C++ name of a wire member: the wire name, except that a name the language reserves
/// ("__typename" of union results) loses its leading underscores and gains a trailing one.
std::string CppName(const std::string& wire) {
  if (wire.rfind("__", 0) == 0) return wire.substr(2) + "_";
  return wire;
}

Data MemberData(const std::string& record, const std::string& name, const Wire& w) {
  Data m;
  m.set("name", CppName(name));
  m.set("type", CppType(w));
  m.set("init", Initializer(w));
  // The layout row: {wire name, encoded key, offset, kind, element kind, nested layout}.
  const Wire* element = w.kind == "list" ? w.element.get() : nullptr;
  if (element && element->kind == "list") Fail(record + "." + name + ": a list of lists has no layout");
  if (element && element->kind == "bool" && !element->optional)
    Fail(record + "." + name + ": a list of booleans has no layout (std::vector<bool> holds no bool objects)");
  const std::string nested = w.kind == "record" ? w.target : element && element->kind == "record" ? element->target : "";
  std::ostringstream row;
  row << "{" << Literal(name) << ", {" << KeyLiteral(name) << ", " << KeySize(name) << "}, offsetof(nerolu::" << record
      << ", " << CppName(name) << "), Kind::" << LayoutKind(w) << ", Kind::" << (element ? LayoutKind(*element) : "Text")
      << ", " << (nested.empty() ? "nullptr" : "&layout::" + nested) << "}";
  m.set("layoutRow", row.str());
  return m;
}

Data RecordData(const ordered_json& r, const Context& ctx) {
  Data d;
  const std::string name = r.at("name").get<std::string>();
  d.set("name", name);
  d.set("isResult", name.size() > 9 && name.ends_with("ApiResult"));
  d.set("readsJson", std::string(r.at("json").get<bool>() ? "true" : "false"));
  Data members = Data::type::list;
  Data companions = Data::type::list;
  std::vector<std::pair<std::string, std::size_t>> names;
  for (const auto& m : r.at("members")) {
    const std::string member = m.at(0).get<std::string>();
    const Wire w = ParseWire(m.at(1).get<std::string>(), ctx.recordNames, ctx.enumNames);
    members.push_back(MemberData(name, member, w));
    for (const auto& [other, index] : names)
      if (other == member) Fail(name + ": member given twice: " + member);
    names.emplace_back(member, names.size());
    std::ostringstream c;
    if (w.kind == "enum") {
      c << "  /// " << member << " as an " << w.target << " (Unknown for a null, empty or unknown text).\n"
        << "  [[nodiscard]] " << w.target << " " << member << "Value() const noexcept { return ParseEnum<" << w.target << ">("
        << member << "); }\n"
        << "  void Set" << Capital(member) << "Value(" << w.target << " value) { " << member << " = EnumText(value); }\n";
    } else if (w.kind == "list" && w.element->kind == "enum") {
      const std::string& e = w.element->target;
      c << "  /// " << member << " as " << e << " values in order (none for a null list).\n"
        << "  [[nodiscard]] std::optional<std::vector<" << e << ">> " << member << "Value() const { return ParseEnumList<" << e
        << ">(" << member << "); }\n"
        << "  void Set" << Capital(member) << "Value(const std::optional<std::vector<" << e << ">>& values) { " << member
        << " = EnumTextList(values); }\n";
    } else if (w.kind == "date") {
      c << "  /// True when " << member << " is null or empty.\n"
        << "  [[nodiscard]] bool Is" << Capital(member) << "Null() const noexcept { return IsDateTextNull(" << member << "); }\n"
        << "  /// " << member << " as a date (UTC when the text has a zone; the zero date for null).\n"
        << "  [[nodiscard]] plat::DateTime " << member << "DateTime() const { return DateCompanion(" << member << "); }\n";
    }
    if (!c.str().empty()) {
      Data cd;
      cd.set("code", c.str());
      companions.push_back(cd);
    }
  }
  d.set("members", members);
  d.set("companions", companions);
  // The key index of FindMember: member indices by name length, then by the names' bytes.
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
    return a.first.size() != b.first.size() ? a.first.size() < b.first.size() : a.first < b.first;
  });
  std::string byKey;
  for (const auto& [member, index] : names) byKey += (byKey.empty() ? "" : ", ") + std::to_string(index);
  d.set("byKey", byKey);
  return d;
}

std::string Render(const fs::path& templates, const std::string& name, const Data& data) {
  kainjow::mustache::mustache tmpl(ReadFile(templates / (name + ".mustache")));
  if (!tmpl.is_valid()) Fail("template " + name + ": " + tmpl.error_message());
  tmpl.set_custom_escape([](const std::string& s) { return s; });
  std::string out = tmpl.render(data);
  if (!tmpl.is_valid()) Fail("template " + name + ": " + tmpl.error_message());
  return out;
}

std::string SetterCode(const std::string& cls, const ordered_json& v, const Context& ctx, std::string& declaration) {
  const std::string name = v.at(0).get<std::string>();
  const std::string kind = v.at(2).get<std::string>();
  const std::string setter = "Set" + Capital(name);
  std::string param;
  std::string body;
  if (kind == "text") {
    param = "const std::optional<std::string>& value";
    body = "AddVariables(" + Literal(name) + ", value);";
  } else if (kind == "int") {
    param = "std::int32_t value";
    body = "AddVariables(" + Literal(name) + ", value);";
  } else if (kind == "int?") {
    param = "std::optional<std::int32_t> value";
    body = "AddVariables(" + Literal(name) + ", value);";
  } else if (kind == "uid") {
    param = "std::uint64_t value";
    body = "AddVariables(" + Literal(name) + ", value);";
  } else if (kind == "uid?") {
    param = "std::optional<std::uint64_t> value";
    body = "AddVariables(" + Literal(name) + ", value);";
  } else if (kind == "bool?") {
    param = "std::optional<bool> value";
    body = "AddVariables(" + Literal(name) + ", value);";
  } else if (kind == "date") {
    param = "const plat::DateTime& value";
    body = "AddVariables(" + Literal(name) + ", value);";
  } else if (kind.rfind("E:", 0) == 0) {
    const std::string e = kind.substr(2);
    if (!ctx.enumNames.contains(e)) Fail("unknown enumeration " + e);
    param = e + " value";
    body = "AddVariables(" + Literal(name) + ", EnumText(value));";
  } else if (kind.size() > 2 && kind.front() == '[') {
    const std::string r = kind.substr(1, kind.size() - 2);
    if (!ctx.recordNames.contains(r)) Fail("unknown input record " + r);
    param = "const std::vector<std::shared_ptr<" + r + ">>& value";
    body = "wire::SetJsonMemberList(Variables, " + Literal(name) + ", layout::" + r + ", value.data(), value.size());";
  } else if (ctx.recordNames.contains(kind)) {
    param = "const std::shared_ptr<" + kind + ">& value";
    body = "wire::SetJsonMember(Variables, " + Literal(name) + ", layout::" + kind + ", value.get());";
  } else {
    Fail("unknown variable kind " + kind);
  }
  declaration = "  /// Fills $" + name + ".\n  void " + setter + "(" + param + ");\n";
  return "void " + cls + "::" + setter + "(" + param + ") {\n  " + body + "\n}\n";
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc < 4) {
    std::cerr << "usage: protocol-gen <templates> <output> <description.json>...\n";
    return 2;
  }
  const fs::path templates = argv[1];
  const fs::path out = argv[2];
  Context ctx;
  for (int i = 3; i < argc; ++i) {
    ordered_json def = ordered_json::parse(ReadFile(argv[i]));
    const std::string family = def.at("family").get<std::string>();
    if (ctx.familyDefs.contains(family)) Fail("family given twice: " + family);
    ctx.families.push_back(family);
    const ordered_json enums = def.value("enums", ordered_json::object());
    const ordered_json fragments = def.value("fragments", ordered_json::object());
    for (const auto& [name, values] : enums.items()) {
      if (ctx.enumNames.contains(name)) Fail("enumeration given twice: " + name);
      ctx.enumNames.insert(name);
      ctx.enums[name] = values;
    }
    for (const auto& [name, text] : fragments.items())
      ctx.fragments[name] = text.get<std::string>();
    for (const auto& r : def.at("records")) {
      const std::string name = r.at("name").get<std::string>();
      if (ctx.recordNames.contains(name)) Fail("record given twice: " + name);
      ctx.recordNames.insert(name);
      ctx.recordFamily[name] = family;
    }
    ctx.familyDefs[family] = std::move(def);
  }

  const fs::path game = out / "game" / "protocol";
  ordered_json manifest = {{"operations", ordered_json::array()}, {"records", ordered_json::object()}, {"enums", ctx.enums}};

  // Enumerations and forward declarations.
  {
    Data enums = Data::type::list;
    for (const auto& [name, values] : ctx.enums.items()) {
      Data e;
      e.set("name", name);
      std::string members, names;
      for (std::size_t i = 0; i < values.size(); ++i) {
        members += "  " + values[i].get<std::string>() + " = " + std::to_string(i) + ",\n";
        names += (i ? ", " : "") + Literal(values[i].get<std::string>());
      }
      e.set("members", members);
      e.set("names", names);
      e.set("size", std::to_string(values.size()));
      enums.push_back(e);
    }
    Data d;
    d.set("enums", enums);
    WriteIfChanged(game / "Enums.h", Render(templates, "Enums.h", d));
    Data records = Data::type::list;
    for (const auto& name : ctx.recordNames) {
      Data r;
      r.set("name", name);
      records.push_back(r);
    }
    Data fwd;
    fwd.set("records", records);
    Data families = Data::type::list;
    for (const auto& f : ctx.families) {
      Data fd;
      fd.set("family", f);
      families.push_back(fd);
    }
    fwd.set("families", families);
    std::string results;
    for (const auto& name : ctx.recordNames)
      if (name.size() > 9 && name.ends_with("ApiResult")) results += std::string(results.empty() ? "" : ",\n    ") + name;
    fwd.set("results", results);
    WriteIfChanged(game / "RecordsFwd.h", Render(templates, "RecordsFwd.h", fwd));
    WriteIfChanged(game / "AllRecords.h", Render(templates, "AllRecords.h", fwd));
    WriteIfChanged(game / "detail" / "RecordLayouts.h", Render(templates, "RecordLayouts.h", fwd));
  }

  // The family that instantiates the data API of each result record: the first whose
  // operations return it.
  std::map<std::string, std::string> instantiatedIn;
  for (const std::string& family : ctx.families)
    for (const auto& op : ctx.familyDefs[family].at("operations"))
      instantiatedIn.emplace(op.at("result").get<std::string>(), family);

  for (const std::string& family : ctx.families) {
    const ordered_json& def = ctx.familyDefs[family];
    Data records = Data::type::list;
    for (const auto& r : def.at("records")) {
      records.push_back(RecordData(r, ctx));
      ordered_json rec = {{"family", family},
                          {"style", r.at("style")},
                          {"readsJson", r.at("json")},
                          {"input", r.value("input", false)},
                          {"members", r.at("members")}};
      manifest["records"][r.at("name").get<std::string>()] = rec;
    }
    Data d;
    d.set("family", family);
    d.set("records", records);
    WriteIfChanged(game / (family + "Records.h"), Render(templates, "Records.h", d));
    WriteIfChanged(game / (family + "Records.cpp"), Render(templates, "Records.cpp", d));

    Data ops = Data::type::list;
    std::set<std::string> includes{family};
    for (const auto& op : def.at("operations")) {
      const std::string cls = op.at("name").get<std::string>();
      const std::string result = op.at("result").get<std::string>();
      if (!ctx.recordNames.contains(result)) Fail(cls + ": unknown result " + result);
      includes.insert(ctx.recordFamily[result]);
      const std::string text = OperationText(op, ctx);
      const bool mutation = op.at("type") == "mutation";
      if (!mutation && op.at("type") != "query") Fail(cls + ": type must be query or mutation");
      std::string declarations, definitions;
      ordered_json vars = ordered_json::array();
      for (const auto& v : op.at("variables")) {
        std::string declaration;
        definitions += "\n" + SetterCode(cls, v, ctx, declaration);
        declarations += declaration;
        const std::string kind = v.at(2).get<std::string>();
        std::string input = kind;
        if (input.size() > 2 && input.front() == '[') input = input.substr(1, input.size() - 2);
        if (ctx.recordNames.contains(input)) includes.insert(ctx.recordFamily[input]);
        vars.push_back({{"name", v.at(0)}, {"type", v.at(1)}, {"kind", v.at(2)}, {"setter", "Set" + Capital(v.at(0).get<std::string>())}});
      }
      Data o;
      o.set("name", cls);
      o.set("result", result);
      o.set("mutation", mutation);
      o.set("text", Literal(text));
      o.set("setters", declarations);
      o.set("definitions", definitions);
      ops.push_back(o);
      manifest["operations"].push_back(
          {{"name", cls}, {"family", family}, {"type", op.at("type")}, {"isMutation", mutation}, {"result", result}, {"text", text}, {"variables", vars}});
    }
    Data inc = Data::type::list;
    for (const auto& f : includes) {
      Data i;
      i.set("family", f);
      inc.push_back(i);
    }
    std::set<std::string> resultNames;
    for (const auto& op : def.at("operations")) resultNames.insert(op.at("result").get<std::string>());
    Data results = Data::type::list;
    Data instances = Data::type::list;
    bool hasInstances = false;
    for (const auto& name : resultNames) {
      Data rd;
      rd.set("name", name);
      results.push_back(rd);
      if (instantiatedIn.at(name) == family) {
        instances.push_back(rd);
        hasInstances = true;
      }
    }
    Data od;
    od.set("family", family);
    od.set("operations", ops);
    od.set("includes", inc);
    od.set("results", results);
    od.set("instances", instances);
    od.set("hasInstances", hasInstances);
    WriteIfChanged(game / (family + "Operations.h"), Render(templates, "Operations.h", od));
    WriteIfChanged(game / (family + "Operations.cpp"), Render(templates, "Operations.cpp", od));
  }
  WriteIfChanged(out / "protocol-manifest.json", manifest.dump(1) + "\n");
  return 0;
} catch (const std::exception& e) {
  std::cerr << "protocol-gen: " << e.what() << "\n";
  return 1;
}
