// The GraphQL reply decoder over arbitrary bytes, as a reply body from the network: the
// errors pass (messages, maintenance window, URL), the typed decoding of "data" into a
// record, the JSON form and the log dump. Failures must be the decoder's own exceptions;
// anything else (a crash, a sanitizer report, an escaping foreign exception, a huge
// allocation) is a finding.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "framework/data/GraphQLMessagePackResult.h"
#include "framework/data/GraphQLResponse.h"
#include "framework/data/KivGraphQL.h"
#include "framework/data/MessagePackData.h"
#include "framework/data/MessagePackDataHelper.h"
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
  try {
    const kiv::GraphQLMessagePackResult result = kiv::GraphQLMessagePackResult::Decode(body);
    for (const msgpack::object& error : result.Errors()) (void)kiv::MessagePackValueText(error);
    auto record = std::make_shared<const kiv::MessagePackData>(
        "fuzz", kiv::MessageType::GQL_DATA, std::make_shared<const kiv::GraphQLMessagePackResult>(result),
        nlohmann::ordered_json::object(), std::vector<std::uint8_t>(body.begin(), body.end()));
    (void)kiv::KivGraphQL::GetErrorMessage(record);
  } catch (const kiv::MessagePackDecodeException&) {
  } catch (const std::invalid_argument&) {  // a maintenance date that is not a date-time text
  }
  try {
    (void)kiv::MessagePackDataHelper::DeserializeFromDataField<FuzzRecord>(body);
  } catch (const kiv::MessagePackDecodeException&) {
  } catch (const msgpack::type_error&) {
  }
  (void)kiv::GraphQLResponse::DumpMessagePack(body);
  return 0;
}
