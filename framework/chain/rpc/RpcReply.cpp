/*
 * Parses the body without exceptions under a nesting bound, then sorts the outcome into an error
 * or a result. A non-null error wins over a result in the same reply.
 */
#include "framework/chain/rpc/RpcReply.h"

#include <nlohmann/json.hpp>

namespace kiv::chain {

namespace {
constexpr int kMaxDepth = 64;
}

RpcReply ReadRpcReply(std::string_view body) {
  int depth = 0;
  bool tooDeep = false;
  // The outermost container is reported at depth 0, so the 64th level has depth 63 and passes,
  // while the 65th has depth 64 and sets tooDeep.
  const nlohmann::json::parser_callback_t bound = [&](int d, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if (event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) {
      depth = d;
      if (d >= kMaxDepth) tooDeep = true;
    }
    return !tooDeep;
  };
  nlohmann::json reply = nlohmann::json::parse(body.begin(), body.end(), bound, false);
  (void)depth;
  // Tested first, because rejected nesting also leaves a discarded value, which the next check
  // would report as not being an object.
  if (tooDeep) throw std::runtime_error("The JSON-RPC reply is nested too deeply.");
  if (reply.is_discarded() || !reply.is_object()) throw std::runtime_error("The JSON-RPC reply is not a JSON object.");
  RpcReply out;
  const auto error = reply.find("error");
  // Some nodes send "error": null beside a result; that counts as success.
  if (error != reply.end() && !error->is_null()) {
    RpcError e;
    if (error->is_object()) {
      const auto code = error->find("code");
      if (code != error->end() && code->is_number_integer()) e.code = code->get<std::int64_t>();
      const auto message = error->find("message");
      if (message != error->end() && message->is_string()) e.message = message->get<std::string>();
      const auto data = error->find("data");
      if (data != error->end()) e.data = data->dump();
    } else {
      e.message = error->is_string() ? error->get<std::string>() : error->dump();
    }
    out.error = std::move(e);
    return out;
  }
  const auto result = reply.find("result");
  if (result == reply.end()) throw std::runtime_error("The JSON-RPC reply has neither a result nor an error.");
  // Kept as JSON text, so a string result such as "0x1" keeps its quotes.
  out.resultJson = result->dump();
  return out;
}

}  // namespace kiv::chain
