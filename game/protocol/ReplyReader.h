#pragma once
// ReadDataField: the record under the key "data" of a MessagePack reply's root map, read in
// one pass over the bytes by the record's generated reader (other root keys are skipped).
// For the generated implementation files only.

#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string_view>

#include "framework/data/MessagePackBounds.h"
#include "framework/data/MessagePackDataHelper.h"
#include "game/protocol/WireFormat.h"
#include "platform/engine/Application.h"

namespace nerolu {

template <class R>
[[nodiscard]] std::shared_ptr<R> ReadDataField(std::span<const std::uint8_t> reply, const kiv::MessagePackBounds& bounds,
                                               std::string_view typeName) {
  try {
    WireReader r(reply, bounds);
    r.Enter();
    const std::uint32_t count = r.MapHeader();
    std::shared_ptr<R> result;
    for (std::uint32_t i = 0; i < count; ++i) {
      std::string_view key;
      if (r.Key(key) && key == "data") {
        Read(r, result);  // a later "data" wins, as for any repeated key
      } else {
        r.Skip();
      }
    }
    return result;
  } catch (const std::exception&) {
    plat::Debug::LogError("[MessagePack Error] Failed to deserialize type: " + std::string(typeName));
    kiv::MessagePackDataHelper::PrintFormattedJsonFromMsgPack(reply, bounds);
    throw;
  }
}

}  // namespace nerolu
