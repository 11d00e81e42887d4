#pragma once
// The "data" value of a MessagePack reply as a JSON tree, for records that read themselves
// from JSON (generated master-data models): such a record becomes a GraphQL result by
// reading this tree with its own JSON reader. Kept free of the MessagePack headers.

#include <cstdint>
#include <span>

#include <nlohmann/json_fwd.hpp>

namespace kiv {

struct MessagePackBounds;

/// The value under the key "data" of the reply's root map as JSON (maps become objects,
/// integers keep all 64 bits); JSON null when the map has no "data" key or its value is nil.
/// A reply that is not a map, or that is malformed or beyond the bounds, throws
/// MessagePackDecodeException.
[[nodiscard]] nlohmann::json MessagePackDataFieldAsJson(std::span<const std::uint8_t> reply,
                                                        const MessagePackBounds& bounds);

}  // namespace kiv
