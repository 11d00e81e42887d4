/*
 * Turns a GraphQL reply in MessagePack into a result holding the server's errors and a copy of the
 * raw bytes. Decode first checks that the body is exactly one value, then walks the top-level map
 * by offsets to find "errors", and unpacks that part alone. From the unpacked errors it gathers a
 * message, a maintenance window and a url.
 */
#include "framework/data/GraphQLMessagePackResult.h"

namespace kiv {

namespace {

// Absent and nil both mean no date; any other value is turned into text and has to parse as a
// date.
std::optional<plat::DateTime> ReadDate(const msgpack::object& window, std::string_view key) {
  const msgpack::object* value = FindMessagePackKey(window, key);
  if (value == nullptr || value->type == msgpack::type::NIL) return std::nullopt;
  return plat::DateTime::Parse(MessagePackValueText(*value));
}

}  // namespace

GraphQLMessagePackResult GraphQLMessagePackResult::Decode(std::span<const std::uint8_t> body,
                                                          const MessagePackBounds& bounds) {
  GraphQLMessagePackResult result;
  // The whole body is checked, but only the "errors" value is built as objects: the "data"
  // value is decoded later, straight into its record.
  if (body.empty()) throw MessagePackDecodeException("MessagePack: empty input");
  if (bounds.SkipValue(body, 0) != body.size()) throw MessagePackDecodeException("MessagePack: bytes after the value");
  const std::uint8_t head = body[0];
  // MessagePack marks a map by its first byte: 0x80 to 0x8f carry the entry count in the low four
  // bits (0x82 has two entries), while 0xde and 0xdf are followed by a 16-bit or 32-bit count. Any
  // other reply returns without byte data, which GraphQLRequestDataApi reports as an exception.
  const bool isMap = (head >= 0x80 && head <= 0x8f) || head == 0xde || head == 0xdf;
  if (!isMap) return result;

  std::span<const std::uint8_t> errorsField;
  std::size_t offset = 0;
  const std::uint32_t count = MessagePackBounds::ReadMapHeader(body, offset);
  std::string key;
  // An encoded value takes at least one byte, so a non-empty errorsField means found, and the
  // first "errors" key wins over a duplicate.
  for (std::uint32_t i = 0; i < count && errorsField.empty(); ++i) {
    const bool isText = MessagePackBounds::TryReadString(body, offset, key);
    // A key that is not text is stepped over like a value, keeping the offset aligned on the next
    // entry.
    if (!isText) offset = bounds.SkipValue(body, offset);
    const std::size_t valueStart = offset;
    offset = bounds.SkipValue(body, offset);
    if (isText && key == "errors") errorsField = body.subspan(valueStart, offset - valueStart);
  }
  const msgpack::object* errors = nullptr;
  if (!errorsField.empty()) {
    result.root_ = std::make_shared<msgpack::object_handle>(bounds.Unpack(errorsField));
    errors = &result.root_->get();
  }
  if (errors != nullptr && errors->type == msgpack::type::ARRAY) {
    result.errors_.reserve(errors->via.array.size);
    for (std::uint32_t i = 0; i < errors->via.array.size; ++i) {
      const msgpack::object& element = errors->via.array.ptr[i];
      if (element.type == msgpack::type::MAP) {
        // Later errors overwrite earlier ones: messages "a" then "b" leave "b".
        if (const msgpack::object* message = FindMessagePackKey(element, "message"))
          result.errorMessage_ = MessagePackValueText(*message);
        const msgpack::object* extensions = FindMessagePackKey(element, "extensions");
        if (extensions != nullptr && extensions->type == msgpack::type::MAP) {
          const msgpack::object* window = FindMessagePackKey(*extensions, "app_maintenance");
          if (window != nullptr && window->type == msgpack::type::MAP) {
            result.begin_ = ReadDate(*window, "begin");
            result.end_ = ReadDate(*window, "end");
          }
          const msgpack::object* url = FindMessagePackKey(*extensions, "url");
          if (url != nullptr && url->type == msgpack::type::STR) result.url_ = MessagePackValueText(*url);
        }
      }
      // Copying a msgpack::object is shallow, so root_ must stay alive as long as these entries
      // are used.
      result.errors_.push_back(element);
    }
  }
  result.byteData_.emplace(body.begin(), body.end());
  return result;
}

}  // namespace kiv
