#pragma once
// What the fault proxy's log names a request by: the root field of a GraphQL request
// ("startGame"), the method of a JSON-RPC call ("eth_getBalance"; a batch's methods joined
// by commas), else "-".

#include <string>
#include <string_view>

namespace kiv::test {

std::string RequestLabel(std::string_view body);

/// The first root field of a GraphQL document (its alias skipped); empty when none.
std::string GraphQLRootField(std::string_view document);

}  // namespace kiv::test
