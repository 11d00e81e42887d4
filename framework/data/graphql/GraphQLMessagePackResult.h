#pragma once
// GraphQLMessagePackResult: the decoded body of a MessagePack reply of the game server:
// the "errors" array, the last error message, the maintenance window and the URL of the
// error extensions, and the body bytes for decoding the "data" field later
// (MessagePackDataHelper). GraphQLMessagePackError stands in for the body of a reply
// whose HTTP status was a failure.
//
//   auto result = GraphQLMessagePackResult::Decode(bytes);   // throws on malformed input
//   auto maybe = GraphQLMessagePackResult::TryDecode(bytes, error);   // or reports it
//   if (!result.Errors().empty()) Show(result.ErrorMessage());

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "framework/data/messagepack/MessagePackBounds.h"
#include "platform/time/DateTime.h"

namespace kiv {

/// A reply body that the reply record and its decoded result share, read as an optional
/// byte list: none when the body's root is not a map (and for a failure record).
class ReplyBytes {
 public:
  ReplyBytes() noexcept = default;
  explicit ReplyBytes(std::shared_ptr<const std::vector<std::uint8_t>> bytes) noexcept : bytes_(std::move(bytes)) {}

  [[nodiscard]] bool has_value() const noexcept { return bytes_ != nullptr; }
  explicit operator bool() const noexcept { return has_value(); }
  [[nodiscard]] const std::vector<std::uint8_t>& operator*() const noexcept { return *bytes_; }
  [[nodiscard]] const std::vector<std::uint8_t>* operator->() const noexcept { return bytes_.get(); }
  /// The shared body; null for none.
  [[nodiscard]] const std::shared_ptr<const std::vector<std::uint8_t>>& Shared() const noexcept { return bytes_; }

 private:
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
};

class GraphQLMessagePackResult {
 public:
  GraphQLMessagePackResult() = default;
  virtual ~GraphQLMessagePackResult() = default;
  GraphQLMessagePackResult(const GraphQLMessagePackResult&) = default;
  GraphQLMessagePackResult& operator=(const GraphQLMessagePackResult&) = default;
  GraphQLMessagePackResult(GraphQLMessagePackResult&&) noexcept = default;
  GraphQLMessagePackResult& operator=(GraphQLMessagePackResult&&) noexcept = default;

  /// Decodes a reply body under `bounds`. A root that is not a map gives no errors and no
  /// ByteData. Throws MessagePackDecodeException for malformed MessagePack and for an
  /// "errors" value that is neither a list nor nil. A maintenance window whose dates do
  /// not read is left empty (with a warning in the log); the rest of the reply stands.
  [[nodiscard]] static GraphQLMessagePackResult Decode(std::span<const std::uint8_t> body,
                                                       const MessagePackBounds& bounds = {});
  /// The same for a shared body, which becomes the ByteData uncopied (null is an empty body).
  [[nodiscard]] static GraphQLMessagePackResult Decode(std::shared_ptr<const std::vector<std::uint8_t>> body,
                                                       const MessagePackBounds& bounds = {});
  /// Decode that reports a malformed reply through its result: none, with the reason in
  /// `error`. Nothing but a fault of the program (an allocation failure) escapes it.
  [[nodiscard]] static std::optional<GraphQLMessagePackResult> TryDecode(std::span<const std::uint8_t> body,
                                                                         std::string& error,
                                                                         const MessagePackBounds& bounds = {});

  /// Every element of the reply's "errors" array, as decoded (valid while this record, or
  /// a copy of it, lives).
  [[nodiscard]] const std::vector<msgpack::object>& Errors() const noexcept { return errors_; }
  /// The whole body; none when the body's root is not a map (and for a failure record).
  /// Copies of a result share it.
  [[nodiscard]] const ReplyBytes& ByteData() const noexcept { return byteData_; }
  /// "message" of the last error element that has one; empty when none has.
  [[nodiscard]] const std::string& ErrorMessage() const noexcept { return errorMessage_; }
  /// The "begin" and "end" of the "app_maintenance" extension, when given and not nil.
  [[nodiscard]] const std::optional<plat::DateTime>& AppMaintenanceBegin() const noexcept { return begin_; }
  [[nodiscard]] const std::optional<plat::DateTime>& AppMaintenanceEnd() const noexcept { return end_; }
  /// "url" of the error extensions; empty when none is given.
  [[nodiscard]] const std::string& Url() const noexcept { return url_; }

 private:
  /// Everything but ByteData: checks the body and reads its "errors"; false when the root
  /// is not a map.
  [[nodiscard]] bool DecodeErrors(std::span<const std::uint8_t> body, const MessagePackBounds& bounds);

  std::shared_ptr<const msgpack::object_handle> root_;  // owns what errors_ point into
  std::vector<msgpack::object> errors_;
  ReplyBytes byteData_;
  std::string errorMessage_;
  std::optional<plat::DateTime> begin_;
  std::optional<plat::DateTime> end_;
  std::string url_;
};

/// The stand-in body of a reply whose status was a failure: no errors, no ByteData.
class GraphQLMessagePackError : public GraphQLMessagePackResult {
 public:
  GraphQLMessagePackError(std::string code, std::string message) : code_(std::move(code)), message_(std::move(message)) {}

  /// The HTTP status in decimal ("-1" when the request could not start).
  [[nodiscard]] const std::string& Code() const noexcept { return code_; }
  /// "Http returend " followed by the status.
  [[nodiscard]] const std::string& Message() const noexcept { return message_; }

 private:
  std::string code_;
  std::string message_;
};

}  // namespace kiv
