/*
 * Keeps the record of one exchange with the server and turns it into log text. The variables are
 * taken in at construction, the sender restarts the stopwatch for each attempt, and ToString joins
 * the address, query, variables, headers, payload, a dump of the raw reply bytes and the times.
 * Variables, header values and payload pass through SecretRedactor, and the recursive MessagePack
 * dump asks it what may be shown.
 */
#include "framework/data/graphql/GraphQLResponse.h"

#include "framework/core/util/EnumStr.h"
#include "framework/data/json/JsonNumberText.h"
#include "framework/data/messagepack/MessagePackBounds.h"
#include "framework/data/log/SecretRedactor.h"
#include "platform/text/DateTimeFormatter.h"
#include "platform/text/Format.h"

namespace kiv {

namespace {

std::string Indent(int depth) { return std::string(static_cast<std::size_t>(depth) * 2, ' '); }

}  // namespace

// Members are initialised in the order of their declaration, so Parameter has to be declared
// before variables_: it reads the argument that variables_ then takes by move.
GraphQLResponse::GraphQLResponse(std::string query, nlohmann::ordered_json variables)
    : Query(std::move(query)),
      Parameter(JsonNumberText::DumpJson(SecretRedactor::RedactJson(variables), 2, true)),
      variables_(std::move(variables)) {}

// Measured with steady_clock, so a change of the system time does not distort the duration. A new
// start discards the earlier measurement.
void GraphQLResponse::StartStopwatch() {
  stopwatchStart_ = std::chrono::steady_clock::now();
  stopwatchElapsed_.reset();
  stopwatchRunning_ = true;
}

void GraphQLResponse::StopStopwatch() {
  if (!stopwatchRunning_) return;
  stopwatchElapsed_ = std::chrono::steady_clock::now() - stopwatchStart_;
  stopwatchRunning_ = false;
}

// Still growing while the stopwatch runs, fixed once it is stopped, and zero before the first
// start.
plat::TimeSpan GraphQLResponse::Elapsed() const {
  if (stopwatchRunning_) return plat::TimeSpan::FromChrono(std::chrono::steady_clock::now() - stopwatchStart_);
  return stopwatchElapsed_ ? plat::TimeSpan::FromChrono(*stopwatchElapsed_) : plat::TimeSpan::Zero();
}

std::string GraphQLResponse::GenHttpHeaderString() const {
  std::string out;
  for (const Header& header : HttpHeaders) {
    if (header.value.empty()) continue;
    out += "Key:" + header.key + " Value:" + SecretRedactor::RedactValue(header.key, header.value) + " \n";
  }
  return out;
}

std::string GraphQLResponse::ToString() const {
  std::string out;
  out += "===< Connect URL >=================== \n" + URL + "\n";
  out += "===< Query >=================== \n" + Query + "\n";
  out += "===< Variables >=============== \n" + JsonNumberText::DumpJson(SecretRedactor::ForLog(variables_), 2, true) +
         "\n";
  out += "===< Http Header >=================== \n" + GenHttpHeaderString() + "\n";
  out += "===< Send >=================== \n";
  // Without a reply record both this section and the dump below stay empty, so the text can be
  // built for a failed request too.
  if (MessagePackData) out += JsonNumberText::DumpJson(SecretRedactor::ForLog(MessagePackData->PayLoad()), 2, true);
  out += "\n";
  out += "===< Receive >================ \n";
  out += "Status:" + EnumStr<GraphQLResultType>::Get(ResultType) + " \n";
  out += "============================== \n";
  if (MessagePackData && !MessagePackData->OrgData().empty()) out += DumpMessagePack(MessagePackData->OrgData());
  out += "===< Time >================ \n";
  out += "Send:" + plat::FormatDateTime(SendTime, "yyyy/MM/dd HH:mm:ss:fff") + " \n";
  out += "Receive:" + plat::FormatDateTime(ReceiveTime, "yyyy/MM/dd HH:mm:ss:fff") + " \n";
  out += "Time:" + plat::FormatTimeSpan(Elapsed(), "c") + " \n";
  return out;
}

std::string GraphQLResponse::DumpMessagePack(std::span<const std::uint8_t> bytes) {
  try {
    // The handle owns the unpacked tree and has to live until the walk is done. A failure in
    // either step gives only the error line; partial text is dropped.
    const msgpack::object_handle handle = MessagePackBounds{}.Unpack(bytes);
    std::string out;
    DumpRecursive(handle.get(), 0, out);
    return out;
  } catch (const std::exception& e) {
    return std::string("[MessagePack dump error] ") + e.what() + "\n";
  }
}

// isKey keeps text keys readable while values are hidden. With values off, {"id": 7} at depth 0
// gives "Map(1) {", then the key line String: "id" and an Integer line with the placeholder, both
// indented by two spaces, then the closing brace.
void GraphQLResponse::DumpRecursive(const msgpack::object& value, int depth, std::string& out, bool isKey) {
  const std::string indent = Indent(depth);
  // Map keys are structure; values are shown only when the logs show values.
  const bool values = SecretRedactor::LogValues();
  static const std::string kHidden = "<value>";
  switch (value.type) {
    case msgpack::type::POSITIVE_INTEGER:
      out += indent + "Integer: " + (values ? std::to_string(static_cast<std::int64_t>(value.via.u64)) : kHidden) + "\n";
      return;
    case msgpack::type::NEGATIVE_INTEGER:
      out += indent + "Integer: " + (values ? std::to_string(value.via.i64) : kHidden) + "\n";
      return;
    case msgpack::type::NIL:
      out += indent + "Nil\n";
      return;
    case msgpack::type::BOOLEAN:
      out += indent + "Bool: " + (values ? (value.via.boolean ? "True" : "False") : kHidden) + "\n";
      return;
    // msgpack-cxx stores a 32-bit float widened to double, so both types read f64.
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64:
      out += indent + "Float: " + (values ? plat::ToString(value.via.f64) : kHidden) + "\n";
      return;
    case msgpack::type::STR:
      out += indent + "String: \"" + (values || isKey ? std::string(value.via.str.ptr, value.via.str.size) : kHidden) +
             "\"\n";
      return;
    case msgpack::type::BIN:
      out += indent + "Binary: " + std::to_string(value.via.bin.size) + " bytes";
      return;
    case msgpack::type::ARRAY:
      out += indent + "Array(" + std::to_string(value.via.array.size) + ") [\n";
      for (std::uint32_t i = 0; i < value.via.array.size; ++i) DumpRecursive(value.via.array.ptr[i], depth + 1, out);
      out += indent + "]\n";
      return;
    case msgpack::type::MAP:
      out += indent + "Map(" + std::to_string(value.via.map.size) + ") {\n";
      for (std::uint32_t i = 0; i < value.via.map.size; ++i) {
        const msgpack::object_kv& kv = value.via.map.ptr[i];
        DumpRecursive(kv.key, depth + 1, out, true);
        // The type test comes first because via.str is valid only for text keys. A secret entry
        // becomes one masked line even when values are shown, and a map or array under it is not
        // walked. Nil stays visible.
        if (kv.key.type == msgpack::type::STR &&
            SecretRedactor::IsSecretName(std::string_view(kv.key.via.str.ptr, kv.key.via.str.size)) &&
            kv.val.type != msgpack::type::NIL)
          out += Indent(depth + 1) + "String: \"" + SecretRedactor::Mask + "\"\n";
        else
          DumpRecursive(kv.val, depth + 1, out);
      }
      out += indent + "}\n";
      return;
    case msgpack::type::EXT:
      return;
  }
}

}  // namespace kiv
