/*
 * Turns the text of a GraphQL request into an Operation tree by recursive descent, refusing with a
 * GraphQLError whatever falls outside the supported subset. The Lexer cuts the text into tokens on
 * demand, and the Parser holds one current token, choosing its next step from that token alone.
 * Each parsing method starts on the first token of its construct and leaves the current token just
 * past the last one, which is what lets the methods call each other freely. Values are kept as
 * text with a kind; checking them against types is left to the caller. The first error ends the
 * parse, as nothing here catches.
 */
#include "tests/peers/gameserver/GraphQLDocument.h"

#include <cctype>
#include <cstdint>

namespace kiv::test::graphql {

// Recurses through list items, so the result is the GraphQL spelling again: a non-null list of
// non-null Int gives "[" + "Int!" + "]" + "!", that is "[Int!]!".
std::string TypeRef::ToString() const {
  std::string s = IsList() ? "[" + item->ToString() + "]" : name;
  if (nonNull) s += "!";
  return s;
}

namespace {

// Keywords have no kind of their own: query, on, true and null all arrive as Name and are told
// apart by their text in the parser.
enum class Tok { End, Punct, Name, Int, Float, String };

// A default token is End with empty text. For a String, text holds the decoded content without
// quotes; offset is the byte position where the token begins.
struct Token {
  Tok kind = Tok::End;
  std::string text;
  std::size_t offset = 0;
};

// The cast matters: the cctype functions are undefined for negative values, which a plain char can
// hold for bytes above 0x7F.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Writes one code point as one to four bytes. For example 0xE9 takes the second branch and gives
// 0xC3 0xA9. Surrogates must be combined or refused before the call, since nothing here checks for
// them.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Keeps a reference to the source, not a copy, so the text must outlive the lexer.
class Lexer {
 public:
  explicit Lexer(const std::string& src) : src_(src) {}

  Token Next() {
    SkipIgnored();
    Token t;
    t.offset = pos_;
    // Nothing advances at the end of the text, so further calls keep returning End.
    if (pos_ >= src_.size()) return t;
    const char c = src_[pos_];
    if (c == '.') {
      if (src_.compare(pos_, 3, "...") != 0) Fail("unexpected \".\"");
      pos_ += 3;
      t.kind = Tok::Punct;
      t.text = "...";
      return t;
    }
    if (std::string_view("!$()&:=@[]{}|").find(c) != std::string_view::npos) {
      ++pos_;
      t.kind = Tok::Punct;
      t.text = std::string(1, c);
      return t;
    }
    if (IsNameStart(c)) {
      const std::size_t start = pos_;
      while (pos_ < src_.size() && IsNameChar(src_[pos_])) ++pos_;
      t.kind = Tok::Name;
      t.text = src_.substr(start, pos_ - start);
      return t;
    }
    if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return Number();
    if (c == '"') return String();
    Fail(std::string("unexpected character \"") + c + "\"");
  }

  // Reports the position reached, not the start of the token: an unterminated string is reported
  // where the text or line ends.
  [[noreturn]] void Fail(const std::string& what) const {
    throw GraphQLError("Syntax Error: " + what + " at offset " + std::to_string(pos_) + ".");
  }

 private:
  void SkipIgnored() {
    while (pos_ < src_.size()) {
      const char c = src_[pos_];
      // Commas count as blank space, so the parser never sees one, and "(a: 1 b: 2)" reads the
      // same as "(a: 1, b: 2)".
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',') {
        ++pos_;
      } else if (c == '#') {
        while (pos_ < src_.size() && src_[pos_] != '\n' && src_[pos_] != '\r') ++pos_;
      } else if (static_cast<unsigned char>(c) == 0xEF && src_.compare(pos_, 3, "\xEF\xBB\xBF") == 0) {
        pos_ += 3;  // byte order mark
      } else {
        break;
      }
    }
  }

  // Checks the form only and keeps the digits as written, so no precision or range is lost here.
  // "-12.5e3" passes sign, integer part, fraction and exponent in turn and becomes one Float
  // token; "-12" stays Int.
  Token Number() {
    Token t;
    t.offset = pos_;
    const std::size_t start = pos_;
    if (src_[pos_] == '-') ++pos_;
    if (pos_ >= src_.size() || !std::isdigit(static_cast<unsigned char>(src_[pos_]))) Fail("invalid number");
    // A lone "0" or "0.5" passes, while "007" is refused.
    if (src_[pos_] == '0' && pos_ + 1 < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_ + 1])))
      Fail("invalid number, unexpected digit after 0");
    while (pos_ < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_]))) ++pos_;
    bool isFloat = false;
    if (pos_ < src_.size() && src_[pos_] == '.') {
      isFloat = true;
      ++pos_;
      if (pos_ >= src_.size() || !std::isdigit(static_cast<unsigned char>(src_[pos_]))) Fail("invalid number");
      while (pos_ < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_]))) ++pos_;
    }
    if (pos_ < src_.size() && (src_[pos_] == 'e' || src_[pos_] == 'E')) {
      isFloat = true;
      ++pos_;
      if (pos_ < src_.size() && (src_[pos_] == '+' || src_[pos_] == '-')) ++pos_;
      if (pos_ >= src_.size() || !std::isdigit(static_cast<unsigned char>(src_[pos_]))) Fail("invalid number");
      while (pos_ < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_]))) ++pos_;
    }
    // Without this check "12abc" would split into a number and a name, and since blanks between
    // tokens are optional the parser could accept it.
    if (pos_ < src_.size() && (IsNameStart(src_[pos_]) || src_[pos_] == '.')) Fail("invalid number");
    t.kind = isFloat ? Tok::Float : Tok::Int;
    t.text = src_.substr(start, pos_ - start);
    return t;
  }

  Token String() {
    Token t;
    t.offset = pos_;
    // Must come before the opening quote is consumed; otherwise three quotes would read as an
    // empty string followed by the start of another.
    if (src_.compare(pos_, 3, "\"\"\"") == 0) Fail("block strings are not supported");
    ++pos_;
    std::string out;
    while (true) {
      // A raw line break ends the string with an error; a line break in the content has to be
      // written as an escape.
      if (pos_ >= src_.size() || src_[pos_] == '\n' || src_[pos_] == '\r') Fail("unterminated string");
      const char c = src_[pos_++];
      if (c == '"') break;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= src_.size()) Fail("unterminated string");
      const char e = src_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::uint32_t cp = ReadHex4();
          // Code points above 0xFFFF come as two escapes, a high surrogate and then a low one. For
          // D83D and DE00: 0x3D shifted left by 10 is 0xF400, plus 0x200 and 0x10000 gives
          // 0x1F600. A half without its partner is refused, because it has no valid UTF-8 form.
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (src_.compare(pos_, 2, "\\u") != 0) Fail("invalid unicode escape");
            pos_ += 2;
            const std::uint32_t low = ReadHex4();
            if (low < 0xDC00 || low > 0xDFFF) Fail("invalid unicode escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            Fail("invalid unicode escape");
          }
          AppendUtf8(out, cp);
          break;
        }
        default: Fail(std::string("invalid escape \\") + e);
      }
    }
    t.kind = Tok::String;
    t.text = std::move(out);
    return t;
  }

  // Reads exactly four hex digits, most significant first, and moves past them. The length check
  // up front is what allows the loop to index without testing for the end.
  std::uint32_t ReadHex4() {
    if (pos_ + 4 > src_.size()) Fail("invalid unicode escape");
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = src_[pos_++];
      v <<= 4;
      if (h >= '0' && h <= '9') v |= static_cast<std::uint32_t>(h - '0');
      else if (h >= 'a' && h <= 'f') v |= static_cast<std::uint32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') v |= static_cast<std::uint32_t>(h - 'A' + 10);
      else Fail("invalid unicode escape");
    }
    return v;
  }

  const std::string& src_;
  std::size_t pos_ = 0;
};

// Selections, types and values share one depth counter, so the limit applies to their combined
// nesting.
class Parser {
 public:
  /// Deeper selections, lists or input objects than this are refused, so that no document
  /// can exhaust the stack.
  static constexpr int kMaxDepth = 64;

  // Loads the first token so that the methods have one to look at; a bad first character therefore
  // throws from the constructor.
  explicit Parser(const std::string& src) : lex_(src) { Advance(); }

  Operation Document() {
    if (tok_.kind == Tok::End) throw GraphQLError("Syntax Error: the document holds no operation.");
    Operation op = OperationDefinition();
    // Anything left after the operation is an error. The cases below only pick a clearer message
    // for documents that are valid GraphQL but unsupported.
    if (tok_.kind != Tok::End) {
      if (tok_.kind == Tok::Name && tok_.text == "fragment")
        throw GraphQLError("Fragment definitions are not supported by this server.");
      if (tok_.kind == Tok::Name && (tok_.text == "query" || tok_.text == "mutation" || tok_.text == "subscription"))
        throw GraphQLError("Documents with more than one operation are not supported by this server.");
      if (IsPunct("{")) throw GraphQLError("Documents with more than one operation are not supported by this server.");
      Unexpected();
    }
    return op;
  }

 private:
  void Advance() { tok_ = lex_.Next(); }

  // Counts one level of nesting for as long as it lives.
  struct Nesting {
    // Level 64 is accepted and level 65 throws. The destructor gives the level back on every
    // return path, so siblings do not add up, only nested constructs.
    explicit Nesting(int& depth) : depth_(depth) {
      if (++depth_ > kMaxDepth)
        throw GraphQLError("The document nests deeper than " + std::to_string(kMaxDepth) + " levels.");
    }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    int& depth_;
  };
  // The kind is compared too, because a String token may hold the same text, such as a quoted "{".
  [[nodiscard]] bool IsPunct(const char* p) const { return tok_.kind == Tok::Punct && tok_.text == p; }

  [[noreturn]] void Unexpected() const {
    if (tok_.kind == Tok::End) throw GraphQLError("Syntax Error: unexpected end of document.");
    throw GraphQLError("Syntax Error: unexpected \"" + tok_.text + "\" at offset " + std::to_string(tok_.offset) + ".");
  }

  void Expect(const char* p) {
    if (!IsPunct(p)) {
      if (tok_.kind == Tok::End)
        throw GraphQLError(std::string("Syntax Error: expected \"") + p + "\", found the end of the document.");
      throw GraphQLError(std::string("Syntax Error: expected \"") + p + "\", found \"" + tok_.text + "\" at offset " +
                         std::to_string(tok_.offset) + ".");
    }
    Advance();
  }

  // Accepts any Name token, so words like query or on remain usable as field, argument and
  // variable names.
  std::string Name() {
    if (tok_.kind != Tok::Name) {
      if (tok_.kind == Tok::End) throw GraphQLError("Syntax Error: expected a name, found the end of the document.");
      throw GraphQLError("Syntax Error: expected a name, found \"" + tok_.text + "\" at offset " +
                         std::to_string(tok_.offset) + ".");
    }
    std::string n = tok_.text;
    Advance();
    return n;
  }

  // Called wherever a directive could stand, to name the unsupported feature instead of giving a
  // general syntax error. Consumes nothing.
  void RefuseDirective() {
    if (IsPunct("@")) throw GraphQLError("Directives are not supported by this server.");
  }

  Operation OperationDefinition() {
    Operation op;
    if (IsPunct("{")) {
      op.type = "query";  // the shorthand form
      op.selection = SelectionSetOf();
      return op;
    }
    if (tok_.kind == Tok::Name && tok_.text == "fragment")
      throw GraphQLError("Fragment definitions are not supported by this server.");
    if (tok_.kind == Tok::Name && tok_.text == "subscription")
      throw GraphQLError("Subscriptions are not supported by this server.");
    if (tok_.kind != Tok::Name || (tok_.text != "query" && tok_.text != "mutation")) Unexpected();
    op.type = tok_.text;
    Advance();
    if (tok_.kind == Tok::Name) op.name = Name();
    if (IsPunct("(")) {
      Advance();
      // Empty parentheses are refused here, since the loop below would accept them. The loop needs
      // no test for the end of the document: Expect throws on it.
      if (IsPunct(")")) Unexpected();
      while (!IsPunct(")")) {
        Expect("$");
        VariableDefinition def;
        def.name = Name();
        Expect(":");
        def.type = Type();
        if (IsPunct("=")) throw GraphQLError("Default values of variables are not supported by this server.");
        RefuseDirective();
        for (const auto& other : op.variables)
          if (other.name == def.name)
            throw GraphQLError("There can be only one variable named \"$" + def.name + "\".");
        op.variables.push_back(std::move(def));
      }
      Advance();
    }
    RefuseDirective();
    op.selection = SelectionSetOf();
    return op;
  }

  // For "[Int!]!" the outer call takes "[", the inner one reads Int with its own "!", then the
  // outer takes "]" and the last "!". At most one "!" is taken per level, so a second is left for
  // the caller to reject.
  TypeRef Type() {
    Nesting nesting(depth_);
    TypeRef t;
    if (IsPunct("[")) {
      Advance();
      t.item = std::make_shared<TypeRef>(Type());
      Expect("]");
    } else {
      t.name = Name();
    }
    if (IsPunct("!")) {
      t.nonNull = true;
      Advance();
    }
    return t;
  }

  SelectionSet SelectionSetOf() {
    Nesting nesting(depth_);
    Expect("{");
    SelectionSet set;
    if (IsPunct("}")) throw GraphQLError("Syntax Error: a selection set must not be empty.");
    while (!IsPunct("}")) {
      // Gives the message for an unclosed selection set; without it OneSelection would complain of
      // a missing name.
      if (tok_.kind == Tok::End) Unexpected();
      set.push_back(OneSelection());
    }
    Advance();
    return set;
  }

  Selection OneSelection() {
    Selection s;
    if (IsPunct("...")) {
      Advance();
      // The condition is optional: "... { id }" leaves typeCondition unset and is still a
      // fragment. Any name other than on would be a fragment spread.
      if (tok_.kind == Tok::Name && tok_.text == "on") {
        Advance();
        s.typeCondition = Name();
      } else if (tok_.kind == Tok::Name) {
        throw GraphQLError("Fragment spreads are not supported by this server (\"..." + tok_.text + "\").");
      }
      RefuseDirective();
      s.isFragment = true;
      s.selection = SelectionSetOf();
      return s;
    }
    s.name = Name();
    // Only the colon shows that the name just read was an alias. "me: account" first puts me in
    // name, then moves it to alias and reads account as the name.
    if (IsPunct(":")) {
      Advance();
      s.alias = std::move(s.name);
      s.name = Name();
    }
    if (IsPunct("(")) {
      Advance();
      if (IsPunct(")")) Unexpected();
      while (!IsPunct(")")) {
        std::string argName = Name();
        Expect(":");
        for (const auto& [other, v] : s.arguments)
          if (other == argName) throw GraphQLError("There can be only one argument named \"" + argName + "\".");
        // Arguments keep the order in which they were written. Passing false permits variables
        // inside the value, at any depth.
        s.arguments.emplace_back(std::move(argName), ValueOf(false));
      }
      Advance();
    }
    RefuseDirective();
    // As empty braces are refused, an empty selection on a field means that it was written without
    // braces.
    if (IsPunct("{")) s.selection = SelectionSetOf();
    return s;
  }

  // Each value counts as a level, scalars included: in "{ a(x: [1]) }" the selection set is level
  // 1, the list 2 and the number 3. The constant flag is handed down unchanged to list items and
  // object fields.
  Value ValueOf(bool constant) {
    Nesting nesting(depth_);
    Value v;
    if (IsPunct("$")) {
      if (constant) throw GraphQLError("Syntax Error: a variable is not allowed here.");
      Advance();
      v.kind = Value::Kind::Variable;
      v.text = Name();
      return v;
    }
    if (IsPunct("[")) {
      Advance();
      v.kind = Value::Kind::List;
      // Unlike argument lists and selection sets, an empty list is valid, and so is an empty
      // object below.
      while (!IsPunct("]")) {
        if (tok_.kind == Tok::End) Unexpected();
        v.list.push_back(ValueOf(constant));
      }
      Advance();
      return v;
    }
    if (IsPunct("{")) {
      Advance();
      v.kind = Value::Kind::Object;
      while (!IsPunct("}")) {
        std::string field = Name();
        Expect(":");
        for (const auto& other : v.fields)
          if (other.name == field) throw GraphQLError("There can be only one input field named \"" + field + "\".");
        Value fieldValue = ValueOf(constant);
        v.fields.push_back(ObjectField{std::move(field), std::move(fieldValue)});
      }
      Advance();
      return v;
    }
    switch (tok_.kind) {
      case Tok::Int: v.kind = Value::Kind::Int; break;
      case Tok::Float: v.kind = Value::Kind::Float; break;
      case Tok::String: v.kind = Value::Kind::String; break;
      // Unquoted words are sorted by their text: true and false, then null, and any other name is
      // taken as an enumeration value. A quoted "true" is a String token and never gets here.
      case Tok::Name:
        if (tok_.text == "true" || tok_.text == "false") v.kind = Value::Kind::Boolean;
        else if (tok_.text == "null") v.kind = Value::Kind::Null;
        else v.kind = Value::Kind::Enum;
        break;
      default: Unexpected();
    }
    v.text = tok_.text;
    Advance();
    return v;
  }

  Lexer lex_;
  Token tok_;
  int depth_ = 0;
};

}  // namespace

// The parser refers to the document only during this call. Throws GraphQLError when the text is
// malformed, unsupported or holds no operation.
Operation Parse(const std::string& document) {
  Parser parser(document);
  return parser.Document();
}

}  // namespace kiv::test::graphql
