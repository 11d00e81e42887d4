// The game-server protocol's record readers over arbitrary bytes: the first byte picks a
// result record by its place in nerolu::ResultRecords (every result record, in name order,
// so a seed's first byte moves when a result record is added before it), the rest is read
// as a MessagePack reply into it, as one MessagePack value, and as a JSON text. Failures
// must be the readers' own exceptions; whatever reads must write and read back to the same
// bytes. Anything else (a crash, a sanitizer report, an escaping foreign exception, a huge
// allocation) is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "framework/data/messagepack/MessagePackBounds.h"
#include "game/protocol/AllRecords.h"
#include "platform/engine/Engine.h"

namespace {

using Results = nerolu::ResultRecords;

template <class R>
void CheckRoundTrip(const std::shared_ptr<R>& record) {
  if (!record) return;
  const auto bytes = record->ToMessagePack();
  const auto again = R::FromMessagePack(bytes, {});
  if (!again || again->ToMessagePack() != bytes) std::abort();
}

template <class R>
void Exercise(std::span<const std::uint8_t> body) {
  const kiv::MessagePackBounds bounds;
  try {
    CheckRoundTrip(R::FromMessagePackDataField(body, bounds));
  } catch (const kiv::MessagePackDecodeException&) {
  }
  try {
    CheckRoundTrip(R::FromMessagePack(body, bounds));
  } catch (const kiv::MessagePackDecodeException&) {
  }
  try {
    CheckRoundTrip(R::ReadJsonText(std::string(body.begin(), body.end())));
  } catch (const nlohmann::json::exception&) {
  }
}

template <std::size_t... I>
void Dispatch(std::size_t index, std::span<const std::uint8_t> body, std::index_sequence<I...>) {
  ((index == I ? Exercise<std::tuple_element_t<I, Results>>(body) : void()), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static plat::Engine engine;  // decode failures log to the engine, not to the terminal
  if (size == 0) return 0;
  constexpr std::size_t count = std::tuple_size_v<Results>;
  Dispatch(data[0] % count, std::span<const std::uint8_t>(data + 1, size - 1), std::make_index_sequence<count>{});
  return 0;
}
