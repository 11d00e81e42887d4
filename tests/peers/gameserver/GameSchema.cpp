/*
 * Checks the inputs of a GraphQL request against hand-written type tables and cuts a resolver's
 * JSON records down to the fields that were selected. CoerceVariables comes first and turns the
 * request's JSON variables into typed values; CoerceArguments then combines those with the
 * literals written in the query, and Project shapes the answer, going back to CoerceArguments for
 * image sizes. An input that was left out stays distinct from one given as null all the way
 * through. A violation throws GraphQLError through Fail, so a caller gets a complete result or
 * none. The tables are constants built on first use, and no other state is kept between calls.
 */
#include "tests/peers/gameserver/GameSchema.h"

#include <cstdint>
#include <limits>
#include <set>

#include "tests/peers/gameserver/GameModel.h"

namespace kiv::test::gameserver {

using graphql::GraphQLError;
using graphql::TypeRef;
using graphql::Value;

namespace {

// One field of an input object; the type is kept as schema text such as "[BigId!]" and parsed by
// TypeOf whenever a value is coerced.
struct InputField {
  std::string name;
  std::string type;
};

// Enum members by type name. An enum missing here is refused as a variable's type by
// CheckInputType, and its bare-word literals are refused in CoerceArgument.
const std::map<std::string, std::vector<std::string>>& Enums() {
  static const std::map<std::string, std::vector<std::string>> enums = {
      {"AvatarImageSize", {"ORIGINAL", "W256"}},
      {"LandImageSize", {"W1024", "W512"}},
      {"ItemMasterImageSize", {"W1024", "W256"}},
      {"Gender", {"SECRET", "MALE", "FEMALE", "OTHER"}},
      {"ZavoType", {"S", "M", "L", "X", "W"}},
      {"LandsQueryOrderBy",
       {"ID_ASC", "ID_DESC", "CAPACITY_ASC", "CAPACITY_DESC", "COMMISSION_RATE_ASC", "COMMISSION_RATE_DESC",
        "USAGE_RATE_ASC", "USAGE_RATE_DESC"}},
      // Wallet
      {"TokenType", {"UT", "GT", "NT", "USDC"}},
      {"NonFungibleTokenType", {"TACKLE", "TACKLE_BOX", "XT1", "ITEM"}},
      {"ContractKind", {"GT", "UT", "ITEM", "LAND", "TACKLE", "TACKLE_BOX", "MARKET_SERVICE", "SHOP_SERVICE", "NT"}},
      // Craft
      {"RecipeAvailability", {"AVAILABLE", "INAVAILABLE"}},
      {"RecipeKind", {"UT", "GT", "NT", "ITEM", "TACKLE_BOX", "AVATAR"}},
      {"ItemSkillEffectType", {"BONUS", "AUTO_REPAIR", "SHIELD", "LURE_BOOST", "REEL_BOOST", "REVIVAL"}},
      {"ItemSkillRangeType",
       {"SELF", "VERTICAL_NEIGHBOR", "HORIZONTAL_NEIGHBOR", "VERTICAL", "HORIZONTAL", "CROSS", "SAME_LURE_TYPE", "ALL",
        "CROSS_NEIGHBOR", "BUG_LURE_TYPE", "SHRIMP_LURE_TYPE", "ZAVO_LURE_TYPE"}},
      {"ZavoCollectionQueryOrderBy", {"CREATED_AT_ASC", "CREATED_AT_DESC"}},
      {"RecycleWhat", {"TACKLE", "ITEM", "TICKET"}},
  };
  return enums;
}

// Input objects by type name. There are no default values: an optional field that was not given is
// simply missing from the coerced object. The order of the fields decides which missing or invalid
// one is reported first.
const std::map<std::string, std::vector<InputField>>& InputTypes() {
  static const std::map<std::string, std::vector<InputField>> inputs = {
      {"DeckItemInput", {{"itemId", "BigId"}, {"landId", "BigId!"}, {"position", "Int!"}, {"tackleId", "BigId"}}},
      {"SignInUpInput",
       {{"emailAddress", "String"},
        {"verificationCode", "String"},
        {"otpToken", "String"},
        {"webAuthnPublicKeyCredential", "String"}}},
      {"InitializeInput", {{"avatarId", "BigId!"}, {"invitationCode", "String"}, {"name", "String!"}}},
      {"TacklesQueryInput", {{"ids", "[BigId!]"}, {"nftTransferable", "Boolean"}, {"tackleBoxMintable", "Boolean"}}},
      {"ItemsQueryInput", {{"ids", "[BigId!]"}, {"nftTransferable", "Boolean"}}},
      {"LandsQueryInput",
       {{"ids", "[BigId!]"},
        {"limit", "Int"},
        {"majorZavoTypes", "[ZavoType!]"},
        {"maxUsageRate", "Float"},
        {"offset", "Int"},
        {"orderBy", "LandsQueryOrderBy"}}},
      // Account and wallet
      {"ChangeEmailAddressInput",
       {{"emailAddress", "String"}, {"otpToken", "String"}, {"verificationCode", "String"}, {"webAuthnPublicKeyCredential", "String"}}},
      {"UnregisterServiceInput", {{"otpToken", "String"}, {"verificationCode", "String"}, {"webAuthnPublicKeyCredential", "String"}}},
      {"PrepareSigningInUsingWebAuthnInput", {{"emailAddress", "String"}, {"verificationCode", "String"}}},
      {"AuthAttestationInput", {{"otpToken", "String"}, {"webAuthnPublicKeyCredential", "String"}}},
      {"RequestTransferringFungibleTokenInput", {{"amount", "Decimal!"}, {"tokenType", "TokenType!"}}},
      {"RequestTransferringNonFungibleTokenInput", {{"itemId", "BigId!"}, {"nftType", "NonFungibleTokenType!"}}},
      {"SpendingTransferHistoriesQueryInput", {{"kinds", "[ContractKind!]"}}},
      // Shop and craft
      {"IapReceiptInput", {{"payload", "String"}, {"store", "String"}, {"transactionId", "String"}}},
      {"RecipesQueryInput",
       {{"avatarGenders", "[Gender!]"},
        {"availability", "RecipeAvailability"},
        {"ids", "[BigId!]"},
        {"kind", "RecipeKind"},
        {"materialItemMasterIds", "[BigId!]"},
        {"skillEffectTypes", "[ItemSkillEffectType!]"},
        {"skillRangeTypes", "[ItemSkillRangeType!]"}}},
      {"ZavoCollectionQueryInput", {{"orderBy", "ZavoCollectionQueryOrderBy"}}},
      {"TackleBoxesQueryInput", {{"ids", "[BigId!]"}, {"nftTransferable", "Boolean"}}},
      {"ConsumeRemainingPointInput",
       {{"linePoint", "Decimal"}, {"lurePoint", "Decimal"}, {"reelPoint", "Decimal"}, {"rodPoint", "Decimal"}}},
  };
  return inputs;
}

// Only CheckInputType reads this set; the conversion itself is the chain of branches in
// CoerceScalarJson, so a new scalar needs an entry here and a branch there.
const std::set<std::string>& Scalars() {
  static const std::set<std::string> scalars = {"BigId",    "Decimal",   "String",    "Int",
                                                "Float",    "Boolean",   "DateTime",  "JsonString",
                                                "HexBinary", "Base64UrlBinary", "EthAddress"};
  return scalars;
}

// Scalars that are handed on as the text they came in. JsonString is the one whose content
// CoerceScalarJson also checks.
bool IsTextScalar(const std::string& t) {
  return t == "String" || t == "JsonString" || t == "HexBinary" || t == "Base64UrlBinary" || t == "EthAddress";
}

// Being noreturn lets functions that return a value end in a call to Fail without a return
// statement after it.
[[noreturn]] void Fail(const std::string& message) { throw GraphQLError(message); }

// Strips the list levels and checks the innermost name, so "[[Foo]]" is judged by "Foo". Types
// that exist only in answers, such as "Tackle", are refused because they are in none of the three
// input tables.
void CheckInputType(const TypeRef& t, const std::string& variable) {
  if (t.IsList()) return CheckInputType(*t.item, variable);
  if (!Scalars().count(t.name) && !Enums().count(t.name) && !InputTypes().count(t.name))
    Fail("Unknown type \"" + t.name + "\" of variable \"$" + variable + "\".");
}

// Accepts plain digits only: no sign, no spaces, no empty text. The largest value has 20 digits,
// so longer text is refused up front, even if the extra digits are leading zeros.
std::optional<std::uint64_t> ParseU64(const std::string& s) {
  if (s.empty() || s.size() > 20) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto d = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, since unsigned overflow would wrap silently. With v =
    // 1844674407370955161, the digit 5 passes and gives 18446744073709551615, while for 6 the
    // bound drops to 1844674407370955160 and the text is refused.
    if (v > (std::numeric_limits<std::uint64_t>::max() - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  return v;
}

// Needs at least one digit before the point and, if there is a point, one after it: "-0.5" and
// "12" pass, while ".5", "5.", "+1" and "1e3" do not.
bool IsDecimalText(const std::string& s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  const std::size_t start = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i == start) return false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    const std::size_t f = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == f) return false;
  }
  // Anything left over after the number, such as a space or an exponent, makes the text invalid.
  return i == s.size();
}

// The comparison is case-sensitive. The name must be a key of Enums(), because at() throws
// std::out_of_range otherwise; the callers look it up first.
json CoerceEnum(const std::string& name, const std::string& member, const std::string& where) {
  const auto& members = Enums().at(name);
  for (const auto& m : members)
    if (m == member) return member;
  Fail(where + ": value \"" + member + "\" does not exist in \"" + name + "\" enum.");
}

// A scalar from the request's JSON variables.
json CoerceScalarJson(const json& v, const std::string& type, const std::string& where) {
  // An id comes out as an unsigned 64-bit number whether it was sent as a number or as digits in
  // text, so 12 and "12" give resolvers the same value.
  if (type == "BigId") {
    // The unsigned test has to come first: is_number_integer() is also true for unsigned values,
    // and reading an id above the signed 64-bit maximum as std::int64_t would make it look
    // negative.
    if (v.is_number_unsigned()) return v;
    if (v.is_number_integer()) {
      if (v.get<std::int64_t>() < 0) Fail(where + ": " + "BigId cannot represent a negative value: " + v.dump());
      return json(v.get<std::uint64_t>());
    }
    if (v.is_string())
      if (auto n = ParseU64(v.get<std::string>())) return json(*n);
    Fail(where + ": " + "BigId cannot represent value: " + v.dump());
  }
  if (type == "Int") {
    if (v.is_number_unsigned()) {
      // Compared while still unsigned; converting first could turn a huge value into a negative
      // one that passes the range check.
      if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        Fail(where + ": " + "Int cannot represent non 32-bit signed integer value: " + v.dump());
      // Stored as signed, so an Int has the same JSON number kind whichever branch it came
      // through.
      return json(v.get<std::int64_t>());
    }
    if (v.is_number_integer()) {
      const auto n = v.get<std::int64_t>();
      if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
        Fail(where + ": " + "Int cannot represent non 32-bit signed integer value: " + v.dump());
      return json(n);
    }
    Fail(where + ": " + "Int cannot represent non-integer value: " + v.dump());
  }
  if (type == "Float") {
    // Whole numbers are welcome too and become doubles: 1 turns into 1.0.
    if (v.is_number()) return json(v.get<double>());
    Fail(where + ": " + "Float cannot represent non numeric value: " + v.dump());
  }
  if (type == "Boolean") {
    if (v.is_boolean()) return v;
    Fail(where + ": " + "Boolean cannot represent a non boolean value: " + v.dump());
  }
  if (type == "Decimal") {
    // Stays text, so no digits are lost to a floating-point conversion. A JSON number is refused
    // even when its value would fit.
    if (v.is_string() && IsDecimalText(v.get<std::string>())) return v;
    Fail(where + ": " + "Decimal must be a decimal number as text: " + v.dump());
  }
  if (type == "DateTime") {
    if (v.is_string())
      if (auto ms = ParseIsoMs(v.get<std::string>())) return json(*ms);
    Fail(where + ": " + "DateTime must be an ISO 8601 date-time text: " + v.dump());
  }
  if (IsTextScalar(type)) {
    if (!v.is_string()) Fail(where + ": " + type + " cannot represent a non string value: " + v.dump());
    // accept() only tests the syntax and does not throw; the value handed on is still the text,
    // not the parsed document.
    if (type == "JsonString" && !json::accept(v.get<std::string>())) Fail(where + ": " + "JsonString must hold a JSON document.");
    return v;
  }
  Fail(where + ": " + "Unknown type \"" + type + "\".");
}

// Recurses through lists and input objects, extending `where` on the way down, so an error names
// the exact spot, for example "[2]" or ".position" after the variable's prefix.
json CoerceJson(const json& v, const TypeRef& t, const std::string& where) {
  // Null is settled before the kind of type is looked at, so a null for a nullable list stays null
  // and does not become a list holding one null.
  if (v.is_null()) {
    if (t.nonNull) Fail(where + ": expected non-nullable type \"" + t.ToString() + "\" not to be null.");
    return nullptr;
  }
  if (t.IsList()) {
    json out = json::array();
    if (v.is_array()) {
      for (std::size_t i = 0; i < v.size(); ++i)
        out.push_back(CoerceJson(v[i], *t.item, where + "[" + std::to_string(i) + "]"));
    } else {
      // A single value given for a list type counts as a list of one: 7 for "[BigId!]" becomes
      // [7]. For nested lists this applies at each level.
      out.push_back(CoerceJson(v, *t.item, where));
    }
    return out;
  }
  if (Enums().count(t.name)) {
    if (!v.is_string()) Fail(where + ": enum \"" + t.name + "\" cannot represent non-string value: " + v.dump());
    return CoerceEnum(t.name, v.get<std::string>(), where);
  }
  if (auto it = InputTypes().find(t.name); it != InputTypes().end()) {
    if (!v.is_object()) Fail(where + ": expected type \"" + t.name + "\" to be an object.");
    json out = json::object();
    // Unknown keys are refused before any field is converted, so a misspelt optional field
    // produces an error and is not silently dropped.
    for (const auto& [key, x] : v.items()) {
      bool known = false;
      for (const auto& f : it->second) known = known || f.name == key;
      if (!known) Fail(where + ": field \"" + key + "\" is not defined by type \"" + t.name + "\".");
    }
    for (const auto& f : it->second) {
      const TypeRef ft = TypeOf(f.type);
      // A missing key and a null take different paths: the missing optional key is skipped here,
      // while a null goes on to CoerceJson and is stored as null.
      if (!v.contains(f.name)) {
        if (ft.nonNull) Fail(where + ": field \"" + f.name + "\" of required type \"" + f.type + "\" was not provided.");
        continue;
      }
      out[f.name] = CoerceJson(v[f.name], ft, where + "." + f.name);
    }
    return out;
  }
  return CoerceScalarJson(v, t.name, where);
}

// Variable usage: a variable of type `var` may stand where `loc` is expected.
bool Compatible(const TypeRef& var, const TypeRef& loc);
// Compares the types below their outer nullability. List levels must match exactly: an "Int"
// variable may not stand for "[Int]", although a single literal may.
bool CompatibleNullable(const TypeRef& var, const TypeRef& loc) {
  if (loc.IsList()) return var.IsList() && Compatible(*var.item, *loc.item);
  if (var.IsList()) return false;
  return var.name == loc.name;
}
// Used again for the items of lists, so "[BigId!]" may stand for "[BigId]" but not the other way
// round. A nullable variable is refused in a non-null position even if the request gave it a
// value.
bool Compatible(const TypeRef& var, const TypeRef& loc) {
  if (loc.nonNull && !var.nonNull) return false;
  return CompatibleNullable(var, loc);
}

// Converts a literal from the query text, where the parser has already fixed the kind. A number is
// never taken for a text scalar, so a Decimal has to be written in quotes.
json CoerceLiteralScalar(const Value& v, const std::string& type, const std::string& where) {
  // Declared to return json, though it always throws, so that each case can say `return bad()`.
  auto bad = [&]() -> json { Fail(where + ": \"" + type + "\" cannot represent the literal " + v.text + "."); };
  switch (v.kind) {
    case Value::Kind::Int:
      if (type == "Int" || type == "BigId" || type == "Float") {
        const bool negative = !v.text.empty() && v.text[0] == '-';
        if (type == "Float") return json(std::stod(v.text));
        if (type == "BigId") {
          if (negative) return bad();
          if (auto n = ParseU64(v.text)) return json(*n);
          return bad();
        }
        // ParseU64 takes no sign, so the minus is cut off here and put back after the range check.
        const auto digits = negative ? v.text.substr(1) : v.text;
        const auto n = ParseU64(digits);
        // The negative side reaches one further: -2147483648 passes, whereas 2147483648 is
        // refused.
        if (!n || *n > (negative ? 2147483648ULL : 2147483647ULL)) return bad();
        return json(negative ? -static_cast<std::int64_t>(*n) : static_cast<std::int64_t>(*n));
      }
      return bad();
    case Value::Kind::Float:
      if (type == "Float") return json(std::stod(v.text));
      return bad();
    // A quoted literal follows the same rules as a JSON string among the variables: "12" works for
    // BigId and "1.5" for Decimal, but "5" fails for Int.
    case Value::Kind::String: return CoerceScalarJson(json(v.text), type, where);
    case Value::Kind::Boolean:
      if (type == "Boolean") return json(v.text == "true");
      return bad();
    default: return bad();
  }
}

}  // namespace

// Peels the text from the outside in: "[BigId!]!" loses its "!" and becomes non-null, then the
// brackets go and "BigId!" is parsed as the item, giving a non-null BigId. The text must be well
// formed; spaces and unbalanced brackets are not checked.
TypeRef TypeOf(const std::string& text) {
  TypeRef t;
  std::string s = text;
  if (!s.empty() && s.back() == '!') {
    t.nonNull = true;
    s.pop_back();
  }
  if (!s.empty() && s.front() == '[') {
    t.item = std::make_shared<TypeRef>(TypeOf(s.substr(1, s.size() - 2)));
  } else {
    t.name = s;
  }
  return t;
}

// Walks the operation's definitions, not the given object, so extra variables in the request are
// ignored. Null stands for no variables at all.
Variables CoerceVariables(const graphql::Operation& op, const json& given) {
  Variables vars;
  // Only a pointer is kept, so the operation must outlive the returned Variables.
  vars.definitions = &op.variables;
  if (!given.is_null() && !given.is_object()) Fail("Variables must be given as a JSON object.");
  for (const auto& def : op.variables) {
    CheckInputType(def.type, def.name);
    const std::string where = "Variable \"$" + def.name + "\" got invalid value";
    if (given.is_object() && given.contains(def.name)) {
      // An optional variable that was not given gets no entry in `values`; CoerceArgument relies
      // on that to treat the argument as left out.
      vars.values[def.name] = CoerceJson(given[def.name], def.type, where);
    } else if (def.type.nonNull) {
      Fail("Variable \"$" + def.name + "\" of required type \"" + def.type.ToString() + "\" was not provided.");
    }
  }
  return vars;
}

// An empty optional means "as if not written", which happens when a nullable variable was not
// given; a json null means null was passed on purpose. Callers must keep the two apart.
std::optional<json> CoerceArgument(const Value& value, const TypeRef& type, const Variables& vars,
                                   const std::string& where) {
  if (value.kind == Value::Kind::Variable) {
    const graphql::VariableDefinition* def = nullptr;
    if (vars.definitions)
      for (const auto& d : *vars.definitions)
        if (d.name == value.text) def = &d;
    if (!def) Fail("Variable \"$" + value.text + "\" is not defined.");
    // Checked before looking for a value, so a misused variable is an error even when the request
    // leaves it out.
    if (!Compatible(def->type, type))
      Fail("Variable \"$" + value.text + "\" of type \"" + def->type.ToString() + "\" used in position expecting type \"" +
           type.ToString() + "\".");
    if (!vars.values.contains(value.text)) return std::nullopt;
    // Already converted by CoerceVariables, so it is not coerced again. The `contains` test above
    // is required: operator[] on a const json object must not be used with a missing key.
    return vars.values[value.text];
  }
  if (value.kind == Value::Kind::Null) {
    if (type.nonNull) Fail(where + ": expected value of type \"" + type.ToString() + "\", found null.");
    return json(nullptr);
  }
  if (type.IsList()) {
    json out = json::array();
    if (value.kind == Value::Kind::List) {
      for (const auto& item : value.list) {
        auto c = CoerceArgument(item, *type.item, vars, where);
        // A list cannot have a gap, so an item whose variable was not given becomes null: [$a, 2]
        // without a value for $a gives [null, 2].
        out.push_back(c ? *c : json(nullptr));
        if (!c && type.item->nonNull) Fail(where + ": a list item of type \"" + type.item->ToString() + "\" is null.");
      }
    } else {
      // Variables and null have returned further up, so only a real literal is wrapped here: `ids:
      // 5` becomes [5].
      auto c = CoerceArgument(value, *type.item, vars, where);
      if (!c) return std::nullopt;
      out.push_back(*c);
    }
    return out;
  }
  if (value.kind == Value::Kind::List) Fail(where + ": expected type \"" + type.ToString() + "\", found a list.");
  if (Enums().count(type.name)) {
    // In the query text an enum member is a bare word, so a quoted "W256" is refused here, while
    // CoerceJson expects exactly a string because JSON has no enum literals.
    if (value.kind != Value::Kind::Enum)
      Fail(where + ": enum \"" + type.name + "\" cannot represent non-enum value: " + value.text + ".");
    return CoerceEnum(type.name, value.text, where);
  }
  if (auto it = InputTypes().find(type.name); it != InputTypes().end()) {
    if (value.kind != Value::Kind::Object) Fail(where + ": expected type \"" + type.name + "\" to be an object.");
    json out = json::object();
    for (const auto& [key, x] : value.fields) {
      bool known = false;
      for (const auto& f : it->second) known = known || f.name == key;
      if (!known) Fail(where + ": field \"" + key + "\" is not defined by type \"" + type.name + "\".");
    }
    for (const auto& f : it->second) {
      const TypeRef ft = TypeOf(f.type);
      const Value* given = nullptr;
      // Runs through all fields without stopping, so if a name is written twice the last one
      // counts.
      for (const auto& [key, x] : value.fields)
        if (key == f.name) given = &x;
      std::optional<json> c;
      if (given) c = CoerceArgument(*given, ft, vars, where + "." + f.name);
      // Covers both a field that was not written and one whose variable was not given; an optional
      // field then stays out of the object.
      if (!c) {
        if (ft.nonNull) Fail(where + ": field \"" + f.name + "\" of required type \"" + f.type + "\" was not provided.");
        continue;
      }
      out[f.name] = *c;
    }
    return out;
  }
  if (value.kind == Value::Kind::Enum || value.kind == Value::Kind::Object)
    Fail(where + ": \"" + type.name + "\" cannot represent the value " + value.text + ".");
  return CoerceLiteralScalar(value, type.name, where);
}

// Builds the `args` object for a field from its declared names and type texts. An optional
// argument that was not given has no key, so code reading the result must test with `contains`
// before using it.
json CoerceArguments(const graphql::Selection& field, const std::string& parentType,
                     const std::vector<std::pair<std::string, std::string>>& declared, const Variables& vars) {
  json out = json::object();
  // Unknown names are reported first, ahead of missing or invalid arguments.
  for (const auto& [name, value] : field.arguments) {
    bool known = false;
    for (const auto& d : declared) known = known || d.first == name;
    if (!known) Fail("Unknown argument \"" + name + "\" on field \"" + parentType + "." + field.name + "\".");
  }
  for (const auto& [name, typeText] : declared) {
    const TypeRef type = TypeOf(typeText);
    const Value* given = nullptr;
    for (const auto& [n, v] : field.arguments)
      if (n == name) given = &v;
    std::optional<json> c;
    if (given) c = CoerceArgument(*given, type, vars, "Argument \"" + name + "\" of \"" + field.name + "\"");
    if (!c) {
      if (type.nonNull)
        Fail("Field \"" + field.name + "\" argument \"" + name + "\" of type \"" + typeText +
             "\" is required, but it was not provided.");
      continue;
    }
    out[name] = *c;
  }
  return out;
}

namespace {

// Fields whose values are records or lists of records although they may be null or empty
// here; every other null or empty list is a scalar (or a list of scalars).
bool IsCompositeField(const std::string& name) {
  static const std::set<std::string> composite = {
      "avatar", "invitationCode", "userGroup", "item", "tackle", "land", "itemSkill", "tackleSkill", "caught",
      "missed", "missedCurrentWhale", "ticket", "availableTicket", "pack", "shopItemBonus", "tackleBox", "skill",
      "summary", "itemMaster", "effectSummary", "topNews", "parentTackleA", "parentTackleB", "hits", "items",
      "skills", "hitRates", "ads", "yields", "parameters", "zavoTypeSummaries", "costs", "methodAvailabilities",
      "conditions", "deckSkills", "itemYields", "lands", "tackles", "shopItems", "rates", "deck", "balance",
      "energy",
      // account, community, rankings and whales
      "user", "topUser", "chatSticker", "prizeTargets", "targets", "prizes", "me", "contracts", "nextInviterBonuses",
      "referralShopItems", "materials", "recipe", "result", "shopItem", "fees"};
  return composite.count(name) > 0;
}

// Copies a value into the JSON type that keeps insertion order, which the answer uses so that
// fields appear in the order they were selected. An object copied whole here keeps the order in
// which its source iterates.
ojson ToOrdered(const json& v) {
  if (v.is_object()) {
    ojson o = ojson::object();
    for (const auto& [k, x] : v.items()) o[k] = ToOrdered(x);
    return o;
  }
  if (v.is_array()) {
    ojson a = ojson::array();
    for (const auto& x : v) a.push_back(ToOrdered(x));
    return a;
  }
  // Tested before the signed case, which is also true for unsigned numbers; otherwise ids above
  // the signed 64-bit maximum would come out negative.
  if (v.is_number_unsigned()) return ojson(v.get<std::uint64_t>());
  if (v.is_number_integer()) return ojson(v.get<std::int64_t>());
  if (v.is_number_float()) return ojson(v.get<double>());
  if (v.is_boolean()) return ojson(v.get<bool>());
  if (v.is_string()) return ojson(v.get<std::string>());
  if (v.is_binary()) return ojson::binary(v.get_binary());
  return ojson(nullptr);
}

// Used only for the type conditions of fragments: a name in this set that differs from the
// record's type just skips the fragment, while a name outside it is an error. A new record type
// that queries name in fragments must be added.
bool IsKnownObjectType(const std::string& name) {
  static const std::set<std::string> types = {
      "Advertisement", "Avatar", "Balance", "BuyShopItemResult", "CatchResult", "Cost", "Deck", "DeckHitRate",
      "DeckItem", "DeckSkill", "DeckSkillEffectSummary", "Energy", "GameFinishResult", "GameFinishResultHit",
      "GameHit", "GamePollResult", "GameSummary", "GameSummaryZavoTypeSummary", "InitializeResult", "InventoryStats",
      "InvitationCode", "Item", "ItemDeckSkill", "ItemMaster", "ItemSkill", "Land", "MarketInfo",
      "MissedCurrentWhale", "Myself", "NewsItem", "PrepareBuyingShopItemResult", "PrepareStartingGameResult",
      "SampleItem", "ShopItem", "SignInUpData", "SignInUpEmailData", "Tackle", "TackleBox", "TackleDeckSkill",
      "TackleSkill", "Ticket", "UsdRates", "UserTicket", "Versions", "Yield", "YieldParameter", "Query", "Mutation",
      "AppError", "BuyAndOpenShopItemResult",
      // the holdings' domains
      "PrepareIncreasingMaximumDeckItemsCountResult", "PrepareUpgradingTackleLevelResult",
      "PrepareBoostingTackleLevelUpgradeResult", "PrepareUnlockingTackleSkillResult", "UnlockTackleSkillResult",
      "PrepareRepairingTackleResult", "RepairTackleResult", "PrepareMintingTackleBoxResult", "TackleBoxRarityRate",
      "TackleBoxMintInfo",
      "TackleRarityRate", "HomeBanner", "ChatMessage", "CurrentWhale",
      "WhaleHistoryRecord", "User"};
  return types.count(name) > 0;
}

// Arguments of fields below the root: the width of an image.
const char* ImageSizeType(const std::string& type) {
  if (type == "Land") return "LandImageSize";
  if (type == "Avatar") return "AvatarImageSize";
  if (type == "ItemMaster" || type == "Ticket") return "ItemMasterImageSize";
  return nullptr;
}

// A field's value as answered: the model's own value (not copied), or, for an image's
// address with a size argument, that address with the size, kept in `sized`.
const json& FieldValue(const json& value, const graphql::Selection& field, const std::string& type,
                       const Variables& vars, json& sized) {
  if (field.arguments.empty()) return value;  // the only argument below the root (a size) is optional
  std::vector<std::pair<std::string, std::string>> declared;
  if (field.name == "imageUrl")
    if (const char* sizeType = ImageSizeType(type)) declared.emplace_back("size", sizeType);
  const json args = CoerceArguments(field, type, declared, vars);
  // The address stays as it is when the size is missing or null, or when the record has no
  // address. Otherwise "a.png" with W256 becomes "a.png?size=W256".
  if (!args.contains("size") || !args["size"].is_string() || !value.is_string()) return value;
  sized = value.get<std::string>() + "?size=" + args["size"].get<std::string>();
  return sized;
}

// Writes the selected fields of one record into `out`. Fragments recurse with the same `out`, so
// their fields land beside the others, in the order of the query.
void ProjectInto(const json& v, const graphql::SelectionSet& sel, const std::string& type,
                 const std::string& unionName, const Variables& vars, ojson& out) {
  for (const auto& s : sel) {
    if (s.isFragment) {
      if (!s.typeCondition.empty() && !IsKnownObjectType(s.typeCondition))
        Fail("Unknown type \"" + s.typeCondition + "\".");
      // The union name is dropped inside a fragment, because there the concrete type is settled
      // and its fields may be selected. A record without a type name matches no fragment that has
      // a condition.
      if (s.typeCondition.empty() || s.typeCondition == type) ProjectInto(v, s.selection, type, "", vars, out);
      continue;
    }
    const std::string& key = s.ResponseKey();
    if (s.name == "__typename") {
      if (!s.selection.empty() || !s.arguments.empty())
        Fail("Field \"__typename\" must not have a selection or arguments.");
      out[key] = type;
      continue;
    }
    const std::string& shown = unionName.empty() ? type : unionName;
    const auto found = v.find(s.name);
    // The record's own keys serve as the list of valid fields, so a resolver must include every
    // field that can be queried, as null if it has no value. Directly on a union, only
    // `__typename` and fragments are allowed.
    if (!unionName.empty() || found == v.end())
      Fail("Cannot query field \"" + s.name + "\" on type \"" + shown + "\".");
    // Declared here because FieldValue may return a reference to it, which has to stay valid until
    // the value is written below.
    json sized;
    const json& value = FieldValue(*found, s, type, vars, sized);
    // The value itself shows whether it needs a subselection, except that a null or an empty list
    // has no shape; the field's name decides then. So an empty `tackles` still requires a
    // selection, and a null missing from that name list must not have one.
    const bool composite = value.is_object() ||
                           (value.is_array() && !value.empty() && value.front().is_object()) ||
                           ((value.is_null() || (value.is_array() && value.empty())) && IsCompositeField(s.name));
    if (composite) {
      if (s.selection.empty())
        Fail("Field \"" + s.name + "\" of type \"" + shown + "\" must have a selection of subfields.");
      // No union name is passed on, so nested records are always read by their own `__typename`.
      out[key] = Project(value, s.selection, vars);
    } else {
      if (!s.selection.empty())
        Fail("Field \"" + s.name + "\" on type \"" + shown + "\" must not have a selection since it has no subfields.");
      out[key] = ToOrdered(value);
    }
  }
}

}  // namespace

// Takes a record, a list or null: a list is projected element by element, each with its own type,
// so a list of union results may mix types. Other values are copied, and their selection is not
// looked at.
ojson Project(const json& value, const graphql::SelectionSet& selection, const Variables& vars,
              const std::string& unionName) {
  if (value.is_null()) return nullptr;
  if (value.is_array()) {
    ojson a = ojson::array();
    // Works on the underlying vector so that its full size can be reserved before the elements are
    // added.
    auto& elements = a.get_ref<ojson::array_t&>();
    elements.reserve(value.size());
    for (const auto& e : value) elements.push_back(Project(e, selection, vars, unionName));
    return a;
  }
  if (!value.is_object()) return ToOrdered(value);
  ojson out = ojson::object();
  // An ordered object's members are a vector of pairs with constant keys, which a growing
  // vector copies: room for every selected field at once.
  out.get_ref<ojson::object_t&>().reserve(selection.size());
  const auto typeName = value.find("__typename");
  // Gives `type` something lasting to refer to when the record has no text under `__typename`;
  // both sides of the choice below are existing strings, so nothing is copied and no reference
  // dangles.
  static const std::string untyped;
  const std::string& type =
      typeName != value.end() && typeName->is_string() ? typeName->get_ref<const std::string&>() : untyped;
  ProjectInto(value, selection, type, unionName, vars, out);
  return out;
}

}  // namespace kiv::test::gameserver
