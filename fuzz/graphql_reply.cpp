// The GraphQL reply decoder over arbitrary bytes, as a reply body from the network: the
// errors pass (messages, maintenance window, URL), the typed decoding of "data" into a
// record, the JSON form and the log dump. The decoders report malformed input through
// their results; anything else (a crash, a sanitizer report, any escaping exception, a
// huge allocation) is a finding.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "framework/data/graphql/GraphQLMessagePackResult.h"
#include "framework/data/graphql/GraphQLResponse.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/messagepack/MessagePackData.h"
#include "framework/data/messagepack/MessagePackDataHelper.h"
#include "platform/engine/Engine.h"

namespace {

struct FuzzRecord {
  std::string id;
  std::int64_t count = 0;
  std::vector<std::int32_t> values;
  std::map<std::string, double> weights;
  bool flag = false;
  MSGPACK_DEFINE_MAP(id, count, values, weights, flag)
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static plat::Engine engine;  // log lines go to the engine, not to the terminal
  const std::span<const std::uint8_t> body(data, size);
  // The decoders report malformed input through their results; any exception that
  // escapes them is a finding, so nothing here catches.
  std::string error;
  if (const auto result = kiv::GraphQLMessagePackResult::TryDecode(body, error)) {
    for (const msgpack::object& element : result->Errors()) (void)kiv::MessagePackValueText(element);
    auto record = std::make_shared<const kiv::MessagePackData>(
        "fuzz", kiv::MessageType::GQL_DATA, std::make_shared<const kiv::GraphQLMessagePackResult>(*result),
        nlohmann::ordered_json::object(), std::vector<std::uint8_t>(body.begin(), body.end()));
    (void)kiv::KivGraphQL::GetErrorMessage(record);
  }
  (void)kiv::MessagePackDataHelper::TryDeserializeFromDataField<FuzzRecord>(body, error);
  (void)kiv::GraphQLResponse::DumpMessagePack(body);
  return 0;
}
