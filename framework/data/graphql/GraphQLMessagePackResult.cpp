#include "framework/data/graphql/GraphQLMessagePackResult.h"

#include "platform/engine/Application.h"

namespace kiv {

namespace {

// The date under `key`; none when it is absent or nil. `valid` turns false for a value
// that is not a date-time text.
std::optional<plat::DateTime> ReadDate(const msgpack::object& window, std::string_view key, bool& valid) {
  const msgpack::object* value = FindMessagePackKey(window, key);
  if (value == nullptr || value->type == msgpack::type::NIL) return std::nullopt;
  auto date = value->type == msgpack::type::STR ? plat::DateTime::TryParse(MessagePackValueText(*value))
                                                  : std::optional<plat::DateTime>();
  if (!date) valid = false;
  return date;
}

// The root map's key at `offset` when it is a string (moving `offset` past it); otherwise
// false with `offset` unchanged.
bool ReadKey(std::span<const std::uint8_t> body, std::size_t& offset, std::string_view& key) {
  const std::uint8_t b = body[offset];
  std::size_t header = 0;
  std::size_t length = 0;
  if (b >= 0xa0 && b <= 0xbf) {
    length = b & 0x1fu;
  } else if (b >= 0xd9 && b <= 0xdb) {
    header = std::size_t{1} << (b - 0xd9);
    if (header >= body.size() - offset) throw MessagePackDecodeException("MessagePack: truncated input");
    for (std::size_t i = 0; i < header; ++i) length = (length << 8) | body[offset + 1 + i];
  } else {
    return false;
  }
  const std::size_t start = offset + 1 + header;
  if (start > body.size() || length > body.size() - start)
    throw MessagePackDecodeException("MessagePack: truncated input");
  key = std::string_view(reinterpret_cast<const char*>(body.data() + start), length);
  offset = start + length;
  return true;
}

}  // namespace

GraphQLMessagePackResult GraphQLMessagePackResult::Decode(std::span<const std::uint8_t> body,
                                                          const MessagePackBounds& bounds) {
  GraphQLMessagePackResult result;
  if (result.DecodeErrors(body, bounds))
    result.byteData_ = ReplyBytes(std::make_shared<const std::vector<std::uint8_t>>(body.begin(), body.end()));
  return result;
}

GraphQLMessagePackResult GraphQLMessagePackResult::Decode(std::shared_ptr<const std::vector<std::uint8_t>> body,
                                                          const MessagePackBounds& bounds) {
  GraphQLMessagePackResult result;
  const std::span<const std::uint8_t> bytes = body ? std::span<const std::uint8_t>(*body) : std::span<const std::uint8_t>();
  if (result.DecodeErrors(bytes, bounds)) result.byteData_ = ReplyBytes(std::move(body));
  return result;
}

bool GraphQLMessagePackResult::DecodeErrors(std::span<const std::uint8_t> body, const MessagePackBounds& bounds) {
  // The whole body is checked in one pass over the root map's entries, but only the
  // "errors" value is built as objects: the "data" value is decoded later, straight into
  // its record.
  if (body.empty()) throw MessagePackDecodeException("MessagePack: empty input");
  if (body.size() > bounds.maxBytes) throw MessagePackDecodeException("MessagePack: input larger than the limit");
  const std::uint8_t head = body[0];
  const bool isMap = (head >= 0x80 && head <= 0x8f) || head == 0xde || head == 0xdf;
  if (!isMap) {
    if (bounds.SkipValue(body, 0) != body.size()) throw MessagePackDecodeException("MessagePack: bytes after the value");
    return false;
  }

  std::span<const std::uint8_t> errorsField;
  std::size_t offset = 0;
  const std::uint32_t count = MessagePackBounds::ReadMapHeader(body, offset);
  // As for any map: every entry takes two bytes at least, and a map with entries is a level.
  if (std::uint64_t{count} * 2 > body.size() - offset)
    throw MessagePackDecodeException("MessagePack: element count larger than the input");
  if (count > 0 && bounds.maxDepth <= 1) throw MessagePackDecodeException("MessagePack: nesting deeper than the limit");
  for (std::uint32_t i = 0; i < count; ++i) {
    if (offset >= body.size()) throw MessagePackDecodeException("MessagePack: truncated input");
    std::string_view key;
    const bool isText = ReadKey(body, offset, key);
    if (!isText) offset = bounds.SkipValue(body, offset, 2);
    const std::size_t valueStart = offset;
    offset = bounds.SkipValue(body, offset, 2);
    if (isText && errorsField.empty() && key == "errors") errorsField = body.subspan(valueStart, offset - valueStart);
  }
  if (offset != body.size()) throw MessagePackDecodeException("MessagePack: bytes after the value");
  const msgpack::object* errors = nullptr;
  // An empty list or nil, the "errors" of a reply that succeeded, needs no objects.
  const bool noErrors = errorsField.size() == 1 && (errorsField[0] == 0x90 || errorsField[0] == 0xc0);
  if (!errorsField.empty() && !noErrors) {
    root_ = std::make_shared<msgpack::object_handle>(bounds.Unpack(errorsField));
    errors = &root_->get();
  }
  // Only a list's elements are errors: an "errors" of any other type (absent, nil, a map, a
  // text) is a reply without errors.
  if (errors != nullptr && errors->type == msgpack::type::ARRAY) {
    errors_.reserve(errors->via.array.size);
    for (std::uint32_t i = 0; i < errors->via.array.size; ++i) {
      const msgpack::object& element = errors->via.array.ptr[i];
      if (element.type == msgpack::type::MAP) {
        if (const msgpack::object* message = FindMessagePackKey(element, "message"))
          errorMessage_ = MessagePackValueText(*message);
        const msgpack::object* extensions = FindMessagePackKey(element, "extensions");
        if (extensions != nullptr && extensions->type == msgpack::type::MAP) {
          const msgpack::object* window = FindMessagePackKey(*extensions, "app_maintenance");
          if (window != nullptr && window->type == msgpack::type::MAP) {
            // A window with a date that does not read is no window; the rest of the reply
            // (the server's message and URL) still reaches the user.
            bool valid = true;
            auto begin = ReadDate(*window, "begin", valid);
            auto end = ReadDate(*window, "end", valid);
            if (valid) {
              begin_ = std::move(begin);
              end_ = std::move(end);
            } else {
              begin_.reset();
              end_.reset();
              plat::Debug::LogWarning("GraphQL reply: the maintenance window's dates do not read; it is left empty");
            }
          }
          const msgpack::object* url = FindMessagePackKey(*extensions, "url");
          if (url != nullptr && url->type == msgpack::type::STR) url_ = MessagePackValueText(*url);
        }
      }
      errors_.push_back(element);
    }
  }
  return true;
}

std::optional<GraphQLMessagePackResult> GraphQLMessagePackResult::TryDecode(std::span<const std::uint8_t> body,
                                                                           std::string& error,
                                                                           const MessagePackBounds& bounds) {
  try {
    return Decode(body, bounds);
  } catch (const MessagePackDecodeException& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace kiv
