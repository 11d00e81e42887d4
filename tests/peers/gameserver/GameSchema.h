#pragma once
// What the local game server knows of the server's schema: the input types, enumerations
// and scalars that variables and arguments may have, how values are coerced to them, and
// the projection of a model value through a selection set. Heavy headers stay here, out of
// the server's public header.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/peers/gameserver/GraphQLDocument.h"

namespace kiv::test::gameserver {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

/// Reads a type written as GraphQL writes it ("Int!", "[DeckItemInput!]!").
[[nodiscard]] graphql::TypeRef TypeOf(const std::string& text);

/// The variables of one request: their declarations and their coerced values (a variable
/// that was not given has no entry).
struct Variables {
  const std::vector<graphql::VariableDefinition>* definitions = nullptr;
  json values = json::object();
};

/// Checks the declared variable types and coerces the request's variables to them, as a
/// server does: BigId over the unsigned 64-bit range, Int 32-bit, Decimal as text, DateTime
/// as an ISO 8601 text (coerced to milliseconds), enumerations by name, input objects
/// field by field. Throws graphql::GraphQLError naming the variable.
[[nodiscard]] Variables CoerceVariables(const graphql::Operation& op, const json& given);

/// Coerces an argument as written (a literal or a variable) to `type`; none when it names
/// a variable that was not given.
[[nodiscard]] std::optional<json> CoerceArgument(const graphql::Value& value, const graphql::TypeRef& type,
                                                 const Variables& vars, const std::string& where);

/// Coerces every argument of a field against its declared arguments (name -> type text):
/// an unknown argument or a missing required one is an error. Absent arguments are left
/// out of the result.
[[nodiscard]] json CoerceArguments(const graphql::Selection& field, const std::string& parentType,
                                   const std::vector<std::pair<std::string, std::string>>& declared,
                                   const Variables& vars);

/// Projects a model value (objects carry "__typename") through a selection: selected
/// fields only, under their aliases, inline fragments by type condition. `unionName` names
/// the union type when the value is a member of one (only `__typename` and fragments may
/// be selected on it then). Throws graphql::GraphQLError for a field the type lacks.
[[nodiscard]] ojson Project(const json& value, const graphql::SelectionSet& selection, const Variables& vars,
                            const std::string& unionName = "");

}  // namespace kiv::test::gameserver
