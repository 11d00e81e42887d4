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

}  // namespace

GraphQLMessagePackResult GraphQLMessagePackResult::Decode(std::span<const std::uint8_t> body,
                                                          const MessagePackBounds& bounds) {
  GraphQLMessagePackResult result;
  // The whole body is checked, but only the "errors" value is built as objects: the "data"
  // value is decoded later, straight into its record.
  if (body.empty()) throw MessagePackDecodeException("MessagePack: empty input");
  if (bounds.SkipValue(body, 0) != body.size()) throw MessagePackDecodeException("MessagePack: bytes after the value");
  const std::uint8_t head = body[0];
  const bool isMap = (head >= 0x80 && head <= 0x8f) || head == 0xde || head == 0xdf;
  if (!isMap) return result;

  std::span<const std::uint8_t> errorsField;
  std::size_t offset = 0;
  const std::uint32_t count = MessagePackBounds::ReadMapHeader(body, offset);
  std::string key;
  for (std::uint32_t i = 0; i < count && errorsField.empty(); ++i) {
    const bool isText = MessagePackBounds::TryReadString(body, offset, key);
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
  // Only a list's elements are errors: an "errors" of any other type (absent, nil, a map, a
  // text) is a reply without errors.
  if (errors != nullptr && errors->type == msgpack::type::ARRAY) {
    result.errors_.reserve(errors->via.array.size);
    for (std::uint32_t i = 0; i < errors->via.array.size; ++i) {
      const msgpack::object& element = errors->via.array.ptr[i];
      if (element.type == msgpack::type::MAP) {
        if (const msgpack::object* message = FindMessagePackKey(element, "message"))
          result.errorMessage_ = MessagePackValueText(*message);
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
              result.begin_ = std::move(begin);
              result.end_ = std::move(end);
            } else {
              result.begin_.reset();
              result.end_.reset();
              plat::Debug::LogWarning("GraphQL reply: the maintenance window's dates do not read; it is left empty");
            }
          }
          const msgpack::object* url = FindMessagePackKey(*extensions, "url");
          if (url != nullptr && url->type == msgpack::type::STR) result.url_ = MessagePackValueText(*url);
        }
      }
      result.errors_.push_back(element);
    }
  }
  result.byteData_.emplace(body.begin(), body.end());
  return result;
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
