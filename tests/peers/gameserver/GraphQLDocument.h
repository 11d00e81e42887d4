#pragma once
// The subset of GraphQL documents that the game client sends, parsed into a small tree:
// one operation (query or mutation) with variable definitions, fields with aliases and
// arguments (variables, literals, enum values, lists, input objects) and nested selections,
// inline fragments with a type condition, and `__typename`. Every other construct
// (fragment definitions and spreads, directives, default values, subscriptions, several
// operations) is refused with a GraphQLError that names it.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kiv::test::graphql {

/// A GraphQL error: the text goes to the reply's "message".
class GraphQLError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ObjectField;

/// An argument value as written in the document.
struct Value {
  enum class Kind { Null, Int, Float, String, Boolean, Enum, List, Object, Variable };
  Kind kind = Kind::Null;
  /// The literal's text (digits for numbers, the decoded text for strings, the name for
  /// enum values and variables, "true"/"false" for booleans).
  std::string text;
  std::vector<Value> list;
  std::vector<ObjectField> fields;  // of an input object, in document order
};

struct ObjectField {
  std::string name;
  Value value;
};

/// A type reference: a named type, a list of a type, either of them non-null.
struct TypeRef {
  std::string name;               // empty for a list
  std::shared_ptr<TypeRef> item;  // the item type of a list
  bool nonNull = false;

  [[nodiscard]] bool IsList() const { return item != nullptr; }
  /// The type as GraphQL writes it: "Int!", "[DeckItemInput!]!".
  [[nodiscard]] std::string ToString() const;
};

struct Selection;
using SelectionSet = std::vector<Selection>;

/// A field (with its alias, arguments and sub-selection) or an inline fragment.
struct Selection {
  bool isFragment = false;
  // Field
  std::string alias;  // empty when there is none
  std::string name;
  std::vector<std::pair<std::string, Value>> arguments;
  // Inline fragment: its type condition (empty for none)
  std::string typeCondition;
  SelectionSet selection;

  /// The key of the field in the reply: its alias, or its name.
  [[nodiscard]] const std::string& ResponseKey() const { return alias.empty() ? name : alias; }
};

struct VariableDefinition {
  std::string name;  // without the dollar sign
  TypeRef type;
};

struct Operation {
  std::string type;  // "query" or "mutation"
  std::string name;  // may be empty
  std::vector<VariableDefinition> variables;
  SelectionSet selection;
};

/// Parses a document that holds exactly one operation; throws GraphQLError.
[[nodiscard]] Operation Parse(const std::string& document);

}  // namespace kiv::test::graphql
